// Feeds arbitrary bytes to the settings file reader as a settings file, reads the keys the clock
// reads, then writes keys and checks that each reads back as written and that the bytes
// written read the same again: any file a user or a crash left must neither crash the clock
// nor make it lose what it saves. Everything stays in memory, so the parser gets the time.
#include "storage/IniFile.h"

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
    IniFile ini = IniFile::FromBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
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

    const IniFile again = IniFile::FromBytes(ini.ToBytes());
    check(again.ReadString(section, "Skin", {}) == "Natural/Oak.clk");
    check(again.ReadInteger("Position", "Left", 0) == 1234);
    return 0;
}
