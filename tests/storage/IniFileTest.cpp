/*
 * Tests the settings-file reader and writer against files written byte for byte in a temporary
 * directory. Reads match section and key names without regard to case. They decode plain,
 * hexadecimal and dollar-prefixed numbers, and fall back to the caller's default. Writes change a
 * key in place or append it to the end of its section, keeping comments and unknown keys. The last
 * two tests check that a path that cannot be read (a folder, a pipe or another user's file) reads
 * as empty and throws on write instead of being overwritten.
 */
#include "storage/IniFile.h"
#include "common/BrevalonError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {
class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fDir.isValid()); }
    QString write(const QByteArray& text) {
        QFile file(fPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return fPath;
    }
    QByteArray contents() const {
        QFile file(fPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir fDir;
    QString fPath = fDir.path() + "/brevalon.ini";
};
} // namespace

TEST_F(IniFileTest, ReadsWithoutRegardToCaseAndDecodesNumbers) {
    // Surrounding spaces are trimmed, as the Skin value shows, while double quotes keep the spaces
    // inside them.
    write("; kept\r\n[Default]\r\nSkin = Natural\\Sun.clk \r\nDIGFRM=7\r\nHex1=0x1F\r\nHex2=$ff\r\n"
          "Bad=12abc\r\nBare=x10\r\nQuoted=\"  spaced  "
          "\"\r\nOff=0\r\nOn=-3\r\n[size]\r\nkeepit=1\r\n");
    const IniFile ini(fPath);
    struct Case {
        const char* section;
        const char* key;
        qint32 integer; // with -99 as the default
    } integers[] = {
        {"default", "DigFrm", 7},   {"Default", "hex1", 31},  {"Default", "Hex2", 255},
        {"Default", "Bad", -99},    {"Default", "Bare", -99}, {"Default", "Missing", -99},
        {"Nowhere", "DigFrm", -99}, {"SIZE", "KeepIt", 1},
    };
    // "12abc" and "x10" are not whole numbers, so they give the default just like a missing key.
    for (const Case& c : integers)
        EXPECT_EQ(ini.ReadInteger(c.section, c.key, -99), c.integer) << c.section << "/" << c.key;
    EXPECT_EQ(ini.ReadString("DEFAULT", "skin", ""), "Natural\\Sun.clk");
    EXPECT_EQ(ini.ReadString("Default", "Quoted", ""), "  spaced  ");
    EXPECT_EQ(ini.ReadString("Default", "Missing", "fallback"), "fallback");
    // "0" reads as false and any other number, even -3, as true.
    EXPECT_FALSE(ini.ReadBool("Default", "Off", true));
    EXPECT_TRUE(ini.ReadBool("Default", "On", false));
    EXPECT_TRUE(ini.ReadBool("Default", "Bad", true)) << "not a number: the default";
}

TEST_F(IniFileTest, WritesKeepTheOrderAndAppendToTheirSection) {
    write("; a comment\n[Default]\nSkin=a.clk\nUnknown=kept\n\n[Position]\nLeft=1\n");
    IniFile ini(fPath);
    // The existing key keeps its spelling Skin and only its value changes. DigFrm goes after
    // Unknown, before the blank line. The section Size, absent before, is appended at the end
    // under the caller's spelling.
    ini.WriteString("default", "SKIN", "b.clk");
    ini.WriteInteger("Default", "DigFrm", 1);
    ini.WriteBool("Size", "KeepIt", true);
    ini.WriteInteger("position", "Top", -5);
    EXPECT_EQ(contents(), "; a comment\n[Default]\nSkin=b.clk\nUnknown=kept\nDigFrm=1\n\n"
                          "[Position]\nLeft=1\nTop=-5\n[Size]\nKeepIt=1\n");
    EXPECT_EQ(IniFile(fPath).ReadInteger("Position", "Top", 0), -5);
}

TEST_F(IniFileTest, ANewFileIsMadeAndAFailedWriteChangesNothing) {
    IniFile fresh(fPath);
    fresh.WriteString("Default", "Skin", "x");
    EXPECT_EQ(contents(), "[Default]\nSkin=x\n");

    // A folder or a pipe in the file's place: read as empty without waiting for a writer, and
    // never replaced.
    const QString folder = fDir.path() + "/folder.ini";
    QDir().mkpath(folder);
    const QString pipe = fDir.path() + "/pipe.ini";
    // A named pipe would make an ordinary open wait for a writer.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& blocked : {folder, pipe}) {
        IniFile ini(blocked);
        EXPECT_TRUE(ini.Unreadable());
        EXPECT_THROW(ini.WriteString("Default", "Skin", "y"), BrevalonError);
        EXPECT_EQ(ini.ReadString("Default", "Skin", "none"), "none") << "the failed key is kept";
        // Even after the throw, the folder is still a folder and the pipe is still not a regular
        // file.
        EXPECT_TRUE(QFileInfo(blocked).isDir() || !QFileInfo(blocked).isFile()) << "replaced";
    }
}

// A settings file this user may not read (another user's, kept by them): it reads as empty, but
// no write may put those empty settings in its place, even where the folder would allow it.
TEST_F(IniFileTest, AFileThatCannotBeReadIsNeverReplaced) {
    write("[Default]\nSkin=theirs.clk\n");
    // Writable but not readable for the other user: only the unread content stops the write.
    QFile::setPermissions(fPath, QFileDevice::WriteOwner | QFileDevice::WriteOther);
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QFile::setPermissions(fDir.path(), everyone);
    // EXPECT_EXIT runs this in a child process, so dropping privileges and calling _Exit do not
    // touch the test runner; exit code 6 means the file was read after all, 4 that the write went
    // through.
    const auto writeAsAnotherUser = [&] {
        // Permissions do not bind the superuser: write as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            std::_Exit(5);
        IniFile ini(fPath);
        if (ini.ReadString("Default", "Skin", "none") != "none")
            std::_Exit(6);
        try {
            ini.WriteString("Default", "Skin", "mine.clk");
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
            std::_Exit(0);
        }
        std::_Exit(4);
    };
    EXPECT_EXIT(writeAsAnotherUser(), ::testing::ExitedWithCode(0), "failed: File access denied");
    // The owner gets read access back so contents() can show the file untouched.
    QFile::setPermissions(fPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(contents(), "[Default]\nSkin=theirs.clk\n");
}
