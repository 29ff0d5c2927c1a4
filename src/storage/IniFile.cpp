#include "IniFile.h"

#include "AtomicFile.h"
#include "common/BrevalonError.h"
#include "common/IntParse.h"

#include <QFile>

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
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        parse(file.readAll());
}

IniFile IniFile::FromBytes(const QByteArray& bytes) {
    IniFile ini{QString()};
    ini.parse(bytes);
    return ini;
}

QByteArray IniFile::ToBytes() const {
    return (fLines.join(fNewline) + fNewline).toLocal8Bit();
}

void IniFile::parse(const QByteArray& bytes) {
    const QString text = QString::fromLocal8Bit(bytes);
    if (text.contains(QStringLiteral("\r\n")))
        fNewline = QStringLiteral("\r\n");
    fLines = text.split(u'\n');
    for (QString& line : fLines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // The split leaves an empty piece after the last line break.
    if (!fLines.isEmpty() && fLines.last().isEmpty())
        fLines.removeLast();
}

qsizetype IniFile::findSection(const QString& section) const {
    const auto found = std::find_if(fLines.cbegin(), fLines.cend(), [&](const QString& line) {
        return isHeader(line) && headerName(line).compare(section, Qt::CaseInsensitive) == 0;
    });
    return found == fLines.cend() ? -1 : found - fLines.cbegin();
}

qsizetype IniFile::sectionEnd(qsizetype header) const {
    const auto end = std::find_if(fLines.cbegin() + header + 1, fLines.cend(), isHeader);
    return end - fLines.cbegin();
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const {
    const auto begin = fLines.cbegin() + header + 1;
    const auto end = fLines.cbegin() + sectionEnd(header);
    const auto found = std::find_if(begin, end, [&](const QString& line) {
        const QStringView name = keyOf(line);
        return !name.isEmpty() && name.compare(key, Qt::CaseInsensitive) == 0;
    });
    return found == end ? -1 : found - fLines.cbegin();
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    const qsizetype header = findSection(section);
    const qsizetype at = header < 0 ? -1 : findKey(header, key);
    if (at < 0)
        return def;
    QString value = fLines[at].mid(fLines[at].indexOf(u'=') + 1).trimmed();
    // A value in matching quotes is read without them.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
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
    const QStringList before = fLines;
    qsizetype header = findSection(section);
    if (header < 0) {
        fLines << QStringLiteral("[%1]").arg(section);
        header = fLines.size() - 1;
    }
    const QString line = key + u'=' + value;
    if (const qsizetype at = findKey(header, key); at >= 0) {
        fLines[at] = keyOf(fLines[at]).toString() + u'=' + value;
    } else {
        // After the section's last line that is not blank.
        qsizetype end = sectionEnd(header);
        while (end > header + 1 && fLines[end - 1].trimmed().isEmpty())
            --end;
        fLines.insert(end, line);
    }
    try {
        save();
    } catch (...) {
        fLines = before;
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
    WriteFileAtomically(fPath, [this](QIODevice& device) {
        // A short write leaves its error on the file, which the atomic write reports in the
        // user's words ("Disk full") with the file's path, as every other save does.
        device.write(ToBytes());
    });
}
