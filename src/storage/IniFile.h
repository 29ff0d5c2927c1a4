#pragma once

#include <QString>
#include <QStringView>

#include <deque>
#include <vector>

// A settings file of sections and "key=value" lines. Section and key names match without regard
// to letter case; the file keeps its order, its comments and its unknown keys, and a new key
// goes to the end of its section. Every write goes to the disk at once, atomically.
class IniFile {
public:
    // Reads `path` when it exists; a missing file reads as empty and is made by the first write.
    // One that exists but cannot be read also reads as empty, and every write to it throws.
    explicit IniFile(const QString& path);
    // Its lines look into its own text: moved, never copied.
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    // The same from bytes held in memory, with no file behind them: writes stay in memory.
    static IniFile FromBytes(const QByteArray& bytes);
    // The file's bytes as the next write puts them on the disk.
    QByteArray ToBytes() const;

    QString FileName() const { return fPath; }
    // The file exists but could not be read: it reads as empty and is never written.
    bool Unreadable() const { return fUnreadable; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal, or hexadecimal after "0x" or "$"; anything else reads as `def`.
    qint32 ReadInteger(const QString& section, const QString& key, qint32 def) const;
    // Any whole number but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    // Throw when the file cannot be written; the file on disk then stays as it was.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint32 value);
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    // The line index of the section's header, or -1.
    qsizetype findSection(const QString& section) const;
    // The line index of the key within the section starting after `header`, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    qsizetype sectionEnd(qsizetype header) const;
    void parse(const QByteArray& bytes);
    void save() const;

    QString fPath;
    // The text as read, and each line as a view of it, or of a line written since: a file is
    // read without a copy per line, which every start and every fuzzer input pays for.
    QString fText;
    std::deque<QString> fWritten;
    std::vector<QStringView> fLines;
    // The section headers' line indices, in order: lookups skip the lines in between.
    std::vector<qsizetype> fHeaders;
    QString fNewline = QStringLiteral("\n");
    bool fUnreadable = false;
};
