#include "AlarmStore.h"

#include "common/BrevalonError.h"
#include "storage/AtomicFile.h"
#include "storage/DataLocations.h"
#include "storage/IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <utility>

std::vector<TAlarm> Alarms;

void ReadAlarms(QIODevice& device, std::vector<TAlarm>& alarms) {
    TAlarm record;
    for (;;) {
        const qint64 n = device.read(reinterpret_cast<char*>(&record), sizeof record);
        if (n < 0)
            throw BrevalonError(device.errorString());
        if (n < qint64(sizeof record))
            return; // the end, or a part of a record, which is ignored
        alarms.push_back(record);
    }
}

void WriteAlarms(QIODevice& device, const std::vector<TAlarm>& alarms) {
    for (const TAlarm& alarm : alarms) {
        if (device.write(reinterpret_cast<const char*>(&alarm), sizeof alarm) !=
            qint64(sizeof alarm))
            throw BrevalonError(IoError::DiskFull);
    }
}

AlarmStore::AlarmStore(std::vector<TAlarm>& alarms)
    : RowCount([&alarms] { return int(alarms.size()); })
    , RowChecked([&alarms](int row) { return alarms[std::size_t(row)].Enabled != 0; })
    , fAlarms(alarms) {}

QString AlarmStore::FilePath() {
    // Nowhere yet: the user's own data folder, rather than losing the alarms.
    return DataFileForSaving(QStringLiteral("Alarms.cfg"));
}

void AlarmStore::Open() {
    fAlarms.clear();
    fUnreadFile.clear();
    fMovedAside.clear();
    const QString path = QueryFile(QStringLiteral("Alarms.cfg"));
    if (path.isEmpty())
        return;
    QFile file(path);
    // Remembered until a read succeeds: saving would put an empty or partial list in its place.
    fUnreadFile = path;
    if (!file.open(QIODevice::ReadOnly))
        IoError::throwOpenForRead(path);
    ReadAlarms(file, fAlarms);
    fUnreadFile.clear();
}

void AlarmStore::Save() {
    if (RowCount() != int(fAlarms.size()))
        throw BrevalonError(QStringLiteral("Error: A8DD8161"));
    // Kept untouched, as the user chose at start: the alarms of this run are not saved.
    if (!fUnreadFile.isEmpty() && fUnreadFile == FilePath())
        return;
    for (std::size_t i = 0; i < fAlarms.size(); ++i)
        fAlarms[i].Enabled = RowChecked(int(i)) ? 1 : 0;
    // A file moved aside leaves its place to the alarms read, wherever the lookup would go now.
    const QString path = fMovedAside.isEmpty() ? FilePath() : fMovedAside;
    QDir().mkpath(QFileInfo(path).path());
    WriteFileAtomically(path, [this](QIODevice& device) { WriteAlarms(device, fAlarms); });
}

QString AlarmStore::AsideName(const QString& file, const QDate& today) {
    const QString base = file + QStringLiteral(".damaged-") + today.toString(Qt::ISODate);
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString AlarmStore::MoveUnreadAside(const QDate& today) {
    const QString aside = AsideName(fUnreadFile, today);
    if (!QFile::rename(fUnreadFile, aside))
        throw BrevalonError(QStringLiteral("The alarms file could not be moved aside"),
                            fUnreadFile);
    fMovedAside = std::exchange(fUnreadFile, QString());
    return aside;
}

void AlarmStore::DeleteAlarm(int ItemIdx) {
    if (ItemIdx >= 0 && ItemIdx < int(fAlarms.size()))
        fAlarms.erase(fAlarms.begin() + ItemIdx);
    RebuildList();
}
