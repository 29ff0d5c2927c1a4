#include "IniFile.h"

#include "AtomicFile.h"
#include "IoError.h"
#include "common/BrevalonError.h"
#include "common/IntParse.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {
// Views, not copies: every lookup runs over every line.
bool isHeader(QStringView line) {
    const QStringView t = line.trimmed();
    return t.startsWith(u'[') && t.contains(u']');
}

QStringView headerName(QStringView line) {
    const QStringView t = line.trimmed();
    return t.mid(1, t.indexOf(u']') - 1).trimmed();
}

QStringView keyOf(QStringView line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QStringView() : line.left(eq).trimmed();
}
} // namespace

IniFile::IniFile(const QString& path)
    : fPath(path) {
    if (path.isEmpty())
        return; // held in memory only
    const QFileInfo info(path);
    if (!info.exists())
        return; // made by the first write
    // Not a file (a folder, a pipe that would block the start), not readable, or read only in
    // part: never written over.
    QFile file(path);
    fUnreadable = true;
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return;
    fUnreadable = false;
    parse(bytes);
}

IniFile IniFile::FromBytes(const QByteArray& bytes) {
    IniFile ini{QString()};
    ini.parse(bytes);
    return ini;
}

QByteArray IniFile::ToBytes() const {
    QString text;
    qsizetype size = 0;
    for (const QStringView line : fLines)
        size += line.size() + fNewline.size();
    text.reserve(size);
    for (const QStringView line : fLines)
        text.append(line).append(fNewline);
    return text.toLocal8Bit();
}

void IniFile::parse(const QByteArray& bytes) {
    fText = QString::fromLocal8Bit(bytes);
    if (fText.contains(QStringLiteral("\r\n")))
        fNewline = QStringLiteral("\r\n");
    const QStringView text(fText);
    fLines.reserve(std::size_t(text.count(u'\n')) + 1);
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        const qsizetype next = end < 0 ? text.size() : end + 1;
        if (end < 0)
            end = text.size();
        QStringView line = text.mid(start, end - start);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (isHeader(line))
            fHeaders.push_back(qsizetype(fLines.size()));
        fLines.push_back(line);
        start = next;
    }
}

qsizetype IniFile::findSection(const QString& section) const {
    for (const qsizetype header : fHeaders)
        if (headerName(fLines[std::size_t(header)]).compare(section, Qt::CaseInsensitive) == 0)
            return header;
    return -1;
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    const auto next = std::upper_bound(fHeaders.cbegin(), fHeaders.cend(), header);
    return next == fHeaders.cend() ? qsizetype(fLines.size()) : *next;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const {
    const auto begin = fLines.cbegin() + header + 1;
    const auto end = fLines.cbegin() + sectionEnd(header);
    const auto found = std::find_if(begin, end, [&](QStringView line) {
        const QStringView name = keyOf(line);
        return !name.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0;
    });
    return found == end ? -1 : qsizetype(found - fLines.cbegin());
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const qsizetype header = findSection(section);
    const qsizetype at = header < 0 ? -1 : findKey(header, key);
    if (at < 0)
        return def;
    const QStringView line = fLines[std::size_t(at)];
    QStringView value = line.mid(line.indexOf(u'=') + 1).trimmed();
    // A value in matching quotes is read without them.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value.toString();
}

qint32 IniFile::ReadInteger(const QString& section, const QString& key, qint32 def) const {
    QString text = ReadString(section, key, QString());
    // "x" alone is no hexadecimal mark here, only "0x" and "$".
    if (text.startsWith(u'x', Qt::CaseInsensitive))
        return def;
    qint32 value = def;
    return TryStrToInt(text, value) ? value : def;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Kept only where a failed save must be undone; views are cheap to keep.
    const std::vector<QStringView> before = fPath.isEmpty() ? std::vector<QStringView>() : fLines;
    const auto written = [this](QString line) {
        fWritten.push_back(std::move(line));
        return QStringView(fWritten.back());
    };
    const std::vector<qsizetype> headersBefore =
        fPath.isEmpty() ? std::vector<qsizetype>() : fHeaders;
    qsizetype header = findSection(section);
    if (header < 0) {
        fLines.push_back(written(QStringLiteral("[%1]").arg(section)));
        header = qsizetype(fLines.size()) - 1;
        fHeaders.push_back(header);
    }
    if (const qsizetype at = findKey(header, key); at >= 0) {
        fLines[std::size_t(at)] = written(keyOf(fLines[std::size_t(at)]).toString() + u'=' + value);
    } else {
        // After the section's last line that is not blank.
        qsizetype end = sectionEnd(header);
        while (end > header + 1 && fLines[std::size_t(end - 1)].trimmed().isEmpty())
            --end;
        fLines.insert(fLines.begin() + end, written(key + u'=' + value));
        for (qsizetype& later : fHeaders)
            if (later >= end)
                ++later;
    }
    try {
        save();
    } catch (...) {
        fLines = before;
        fHeaders = headersBefore;
        throw;
    }
}

void IniFile::WriteInteger(const QString& section, const QString& key, qint32 value) {
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::save() const {
    if (fPath.isEmpty())
        return; // held in memory only
    // Read as empty, so a write would put defaults in place of settings nobody saw.
    if (fUnreadable)
        IoError::throwOpenForRead(fPath);
    WriteFileAtomically(fPath, [this](QIODevice& device) {
        // A short write leaves its error on the file, which the atomic write reports in the
        // user's words ("Disk full") with the file's path, as every other save does.
        device.write(ToBytes());
    });
}
