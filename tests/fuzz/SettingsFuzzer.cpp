// Feeds arbitrary bytes to the settings file reader as a settings file, reads the keys the clock
// reads, then writes keys and checks that each reads back as written and that the file
// written reads the same again: any file a user or a crash left must neither crash the clock
// nor make it lose what it saves.
#include "storage/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir dir;
    const QString path = dir.filePath("brevalon.ini");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    IniFile ini(path);
    (void)ini.ReadString("Default", "Skin", "default.clk");
    (void)ini.ReadInteger("Position", "Left", 0);
    (void)ini.ReadBool("Size", "KeepIt", true);
    (void)ini.ReadString("Default", "DigFrmAMPM", "h:mm:ss AM/PM");

    // A section and value taken from the input itself, cut to what a line can hold.
    const QString section = QString::fromLatin1(reinterpret_cast<const char*>(data),
                                                qsizetype(std::min<std::size_t>(size, 8)))
                                .remove(u'[')
                                .remove(u']')
                                .remove(u'\n')
                                .remove(u'\r')
                                .remove(u'=')
                                .trimmed();
    if (section.isEmpty())
        return 0;
    ini.WriteString(section, "Skin", "Natural/Oak.clk");
    ini.WriteInteger("Position", "Left", 1234);
    check(ini.ReadString(section, "Skin", {}) == "Natural/Oak.clk");
    check(ini.ReadInteger("Position", "Left", 0) == 1234);

    IniFile again(path);
    check(again.ReadString(section, "Skin", {}) == "Natural/Oak.clk");
    check(again.ReadInteger("Position", "Left", 0) == 1234);
    return 0;
}
