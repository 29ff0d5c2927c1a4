/*
 * Checks how a skin file of one fixed-size record is read into and written from the live skin and
 * a working copy. Each test writes raw record bytes into a temporary application-data folder, then
 * loads them with SetSettingFile, which changes the global Clock and announces the change by
 * signal, or with OpenClock, which fills fSkin.wClock and leaves Clock alone. SaveClock writes
 * Clock back, either to a named path or to the file it was loaded from. On load, a zero mid colour
 * becomes 50, a font that is not installed becomes Arial, and a bare texture name gets the
 * Textures folder prepended; on save, that folder is taken off again. Failures come out as
 * BrevalonError, whose text and detail the tests check.
 */
#include "face/SkinFile.h"
#include "common/BrevalonError.h"
#include "face/ClockStream.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// These tests treat 444 bytes as one stored record, so comparing this slice with a file's contents
// compares every stored byte.
QByteArray bytesOf(const TClock& c) {
    return QByteArray(reinterpret_cast<const char*>(&c), 444);
}

// A data folder of its own in the application-data place; the test program's folder has none.
class SkinFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        fData = fRoot.path() + "/Brevalon Clock/";
        QDir().mkpath(fData + "Skins");
        QDir().mkpath(fData + "Textures");
        // Points APPDATA at the temporary root so that the skin code looks for Skins and Textures
        // under fData and nowhere else.
        fAppData.emplace("APPDATA", QFile::encodeName(fRoot.path()));
        Clock = DefaultClock();
        // Only this family counts as installed, so the font correction does not depend on the
        // fonts of the machine running the tests.
        fSkin.setFontCheck([](const QString& family) {
            return family.compare("Liberation Sans", Qt::CaseInsensitive) == 0;
        });
    }
    // Restores APPDATA as each test ends; the next SetUp points it at its own fresh folder.
    void TearDown() override { fAppData.reset(); }

    // The QFile closes when this function returns, so the bytes are on disk before the caller
    // opens the path.
    QString write(const QString& name, const QByteArray& bytes) {
        QFile file(fRoot.path() + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QString writeSkin(const QString& name, const TClock& c) { return write(name, bytesOf(c)); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QString textures() const { return fData + "Textures/"; }

    QTemporaryDir fRoot;
    QString fData;
    std::optional<ScopedEnv> fAppData;
    SkinFile fSkin;
};

// A skin whose every byte that no rule touches is noise, padding and bytes after texts included.
TClock noisySkin(quint32 seed) {
    TClock c;
    QRandomGenerator random(seed);
    // Fills the whole struct, padding and the unused ends of the text fields included, so a round
    // trip that rebuilt the record from its fields instead of copying it would show.
    random.fillRange(reinterpret_cast<quint32*>(&c), sizeof c / 4);
    // Non-zero mid colours, an accepted font and a fill number are all values that the load
    // corrections keep, so the loaded bytes can equal the written ones.
    c.InnerBand.MidColor = 33;
    c.OuterBand.MidColor = 71;
    c.Digit.FontName.Length = 0;
    c.Digit.FontName.setText("Liberation Sans");
    c.TexStyle.Length = 0;
    c.TexStyle.setText("12");
    return c;
}
} // namespace

TEST_F(SkinFileTest, RoundTripsEveryByte) {
    const QString path = writeSkin("noisy.clk", noisySkin(7));
    // Loading straight into the live skin must leave every byte as the file had it.
    fSkin.SetSettingFile(path);
    EXPECT_EQ(bytesOf(Clock), read(path));

    const QString copy = fRoot.path() + "/copy.clk";
    fSkin.SaveClock(copy);
    EXPECT_EQ(read(copy), read(path));

    // With no name the skin goes back where it came from.
    Clock.Size = 321;
    // An empty name saves to the file last loaded, which the following line reads back.
    fSkin.SaveClock(QString());
    EXPECT_EQ(read(path), bytesOf(Clock));
}

TEST_F(SkinFileTest, LoadCorrections) {
    struct Case {
        const char* what;
        std::function<void(TClock&)> stored;
        std::function<void(const TClock&)> check;
    };
    const QString tex = textures();
    const Case cases[] = {
        {"mid colours of 0 mean 50",
         [](TClock& c) { c.InnerBand.MidColor = c.OuterBand.MidColor = 0; },
         [](const TClock& c) {
             EXPECT_EQ(c.InnerBand.MidColor, 50);
             EXPECT_EQ(c.OuterBand.MidColor, 50);
         }},
        {"other mid colours stay, even out of range",
         [](TClock& c) { c.InnerBand.MidColor = -4, c.OuterBand.MidColor = 120; },
         [](const TClock& c) {
             EXPECT_EQ(c.InnerBand.MidColor, -4);
             EXPECT_EQ(c.OuterBand.MidColor, 120);
         }},
        {"a missing font becomes Arial", [](TClock& c) { c.Digit.FontName.setText("Nope Sans"); },
         [](const TClock& c) {
             EXPECT_EQ(c.Digit.FontName.text(), "Arial");
         }},
        {"an installed font in other letter case stays",
         [](TClock& c) { c.Digit.FontName.setText("LIBERATION sans"); },
         [](const TClock& c) {
             EXPECT_EQ(c.Digit.FontName.text(), "LIBERATION sans");
         }},
        {"a fill number stays", [](TClock& c) { c.TexStyle.setText("3"); },
         [](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), "3");
         }},
        {"a hexadecimal number stays", [](TClock& c) { c.TexStyle.setText(" $1F"); },
         [](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), " $1F");
         }},
        {"a full path stays", [](TClock& c) { c.TexStyle.setText("/pictures/wood.bmp"); },
         [](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), "/pictures/wood.bmp");
         }},
        {"a bare name moves into Textures", [](TClock& c) { c.TexStyle.setText("wood.bmp"); },
         [tex](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), tex + "wood.bmp");
         }},
        {"a name that starts with digits is a name", [](TClock& c) { c.TexStyle.setText("12b"); },
         [tex](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), tex + "12b");
         }},
        {"an empty entry becomes the Textures folder", [](TClock& c) { c.TexStyle.setText(""); },
         [tex](const TClock& c) {
             EXPECT_EQ(c.TexStyle.text(), tex);
         }},
        {"a long bare name is cut to the field",
         [](TClock& c) { c.TexStyle.setText(QString(118, u'w')); },
         [tex](const TClock& c) {
             // 120 is the field's capacity here: the Textures path plus 118 characters is longer,
             // so the stored text keeps only its first 120.
             EXPECT_EQ(c.TexStyle.Length, 120);
             EXPECT_EQ(c.TexStyle.text(), (tex + QString(118, u'w')).left(120));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TClock stored = DefaultClock();
        stored.Digit.FontName.setText("Liberation Sans");
        c.stored(stored);
        // OpenClock corrects only the working copy wClock; the final check of each case holds
        // Clock to the defaults that SetUp gave it.
        ASSERT_TRUE(fSkin.OpenClock(writeSkin("case.clk", stored)));
        c.check(fSkin.wClock);
        EXPECT_EQ(bytesOf(Clock), bytesOf(DefaultClock())); // opening alone leaves the live skin
    }
}

TEST_F(SkinFileTest, PermanentSizeKeepsTheWindowSize) {
    TClock stored = DefaultClock();
    stored.Size = 500;
    const QString path = writeSkin("big.clk", stored);
    Clock.Size = 300;

    // With KeepSize set, the loaded skin takes every field but Size, so the window keeps its
    // current 300.
    fSkin.KeepSize = true;
    fSkin.SetSettingFile(path);
    EXPECT_EQ(Clock.Size, 300);

    fSkin.KeepSize = false;
    fSkin.SetSettingFile(path);
    EXPECT_EQ(Clock.Size, 500);
}

TEST_F(SkinFileTest, LongerFilesLoadFromTheFirstRecordShorterOnesFail) {
    TClock stored = noisySkin(3);
    stored.Size = 777;
    // Bytes after the first record, here 556 of them, are ignored.
    const QString longer = write("long.clk", bytesOf(stored) + QByteArray(556, 'x'));
    // One byte short of a record is enough to refuse the file.
    const QString shorter = write("short-443-bytes.clk", bytesOf(stored).left(443));

    fSkin.SetSettingFile(longer);
    EXPECT_EQ(Clock.Size, 777);

    const TClock before = Clock;
    QSignalSpy changed(&fSkin, &SkinFile::liveSkinChanged);
    QSignalSpy named(&fSkin, &SkinFile::activeSkinNameChanged);
    try {
        fSkin.SetSettingFile(shorter);
        FAIL() << "a 443-byte skin loaded";
    } catch (const BrevalonError& e) {
        EXPECT_EQ(e.text(), "Read beyond end of file");
        EXPECT_EQ(e.detail(), shorter);
    }
    // A refused file changes neither the live skin, nor the remembered file name, nor emits either
    // signal.
    EXPECT_EQ(bytesOf(Clock), bytesOf(before));
    EXPECT_EQ(fSkin.GetSettingFile(), longer);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(named.count(), 0);
}

TEST_F(SkinFileTest, AMissingSkinFallsBackSilentlyAndKeepsItsName) {
    // Before any load, the remembered skin is the default one in the Skins folder.
    EXPECT_EQ(fSkin.GetSettingFile(), fData + "Skins/default.clk");

    // No fallback either: the built-in skin stays, and the skin is still named and redrawn.
    QSignalSpy changed(&fSkin, &SkinFile::liveSkinChanged);
    QSignalSpy named(&fSkin, &SkinFile::activeSkinNameChanged);
    // The base name dropped only its last suffix, ".clk", so "My Skin.v2" is the name announced.
    const QString wanted = fRoot.path() + "/gone/My Skin.v2.clk";
    EXPECT_FALSE(fSkin.OpenClock(wanted));
    // With the file and the fallback both missing, the skin still counts as switched: one change
    // signal and one name signal, though the fields stay at their defaults.
    fSkin.SetSettingFile(wanted);
    EXPECT_EQ(bytesOf(Clock), bytesOf(DefaultClock()));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(named.count(), 1);
    EXPECT_EQ(named.at(0).at(0).toString(), "My Skin.v2");

    TClock fallback = DefaultClock();
    fallback.Size = 123;
    // This path under the root is the same file as fData + "Skins/default.clk", the fallback the
    // next load reads in place of the missing skin.
    writeSkin("Brevalon Clock/Skins/default.clk", fallback);
    fSkin.SetSettingFile(wanted);
    EXPECT_EQ(Clock.Size, 123);
    EXPECT_EQ(fSkin.GetSettingFile(), wanted);

    // An empty name selects the fallback itself, under its own name.
    fSkin.SetSettingFile(QString());
    EXPECT_EQ(named.last().at(0).toString(), "default") << "no name: the fallback is in use";
    EXPECT_EQ(fSkin.GetSettingFile(), fData + "Skins/default.clk");
}

TEST_F(SkinFileTest, NothingLoadsWhileLocked) {
    TClock stored = DefaultClock();
    stored.Size = 640;
    const QString path = writeSkin("locked.clk", stored);
    QSignalSpy changed(&fSkin, &SkinFile::liveSkinChanged);
    // While Locked is set, SetSettingFile changes nothing: the size stays at the 400 that the
    // defaults from SetUp give, and the remembered file stays the default one.
    fSkin.Locked = true;
    fSkin.SetSettingFile(path);
    EXPECT_EQ(Clock.Size, 400);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(fSkin.GetSettingFile(), fData + "Skins/default.clk");
}

TEST_F(SkinFileTest, GarbageInEveryFieldLoads) {
    // An empty check makes the font correction ask the system's installed fonts.
    fSkin.setFontCheck({}); // the real font list
    for (quint32 seed = 0; seed < 200; ++seed) {
        TClock garbage;
        // 111 words of 4 bytes fill exactly the 444 stored bytes with random values; each must
        // open and save again without an exception.
        QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(&garbage), 111);
        ASSERT_TRUE(fSkin.OpenClock(writeSkin("garbage.clk", garbage)));
        fSkin.SaveClock(fRoot.path() + "/garbage-out.clk");
    }
}

TEST_F(SkinFileTest, SavingStoresTexturesOfTheProgramByTheirBareName) {
    // A texture inside the program's own Textures folder is stored by its bare name, and Clock
    // itself is changed to that name too.
    Clock.TexStyle.setText(textures() + "wood.bmp");
    const QString path = fRoot.path() + "/saved.clk";
    fSkin.SaveClock(path);
    EXPECT_EQ(Clock.TexStyle.text(), "wood.bmp");
    TClock saved;
    std::memcpy(&saved, read(path).constData(), 444);
    EXPECT_EQ(saved.TexStyle.text(), "wood.bmp");

    // A folder that is merely named Textures elsewhere is not the program's, so its full path is
    // stored.
    Clock.TexStyle.setText("/elsewhere/Textures/wood.bmp");
    fSkin.SaveClock(path);
    std::memcpy(&saved, read(path).constData(), 444);
    EXPECT_EQ(saved.TexStyle.text(), "/elsewhere/Textures/wood.bmp");
}

TEST_F(SkinFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const QString path = writeSkin("kept.clk", noisySkin(11));
    const QByteArray old = read(path);
    Clock.Size = 999;
    // A file-size limit below one record makes every write of a new file fail part-way.
    const auto saveWithASmallLimit = [&] {
        // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
        // process; both settings apply only in the death test's child process.
        std::signal(SIGXFSZ, SIG_IGN);
        // 100 bytes is below the 444 of one record, so any new file is cut off part-way.
        const rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            fSkin.SaveClock(path);
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
            // Exit 0 only if the save threw and the old file is unchanged; 3 means the old file
            // was damaged, and 4 that the save did not throw.
            std::_Exit(read(path) == old ? 0 : 3);
        }
        std::_Exit(4);
    };
    EXPECT_EXIT(saveWithASmallLimit(), ::testing::ExitedWithCode(0), "failed: ");
    EXPECT_EQ(read(path), old);
    EXPECT_EQ(QDir(fRoot.path()).entryList(QDir::Files).size(), 1) << "no temporary left behind";

    try {
        fSkin.SaveClock(fRoot.path() + "/no/such/folder/skin.clk");
        FAIL() << "saving into a missing folder succeeded";
    } catch (const BrevalonError& e) {
        EXPECT_EQ(e.text(), "Path not found");
    }
}

TEST_F(SkinFileTest, AnUnreadableSkinIsAccessDenied) {
    const QString path = writeSkin("secret.clk", DefaultClock());
    // Write-only for its owner, so opening it for reading is refused.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // Others keep only execute on the folder: the user switched to in the child can reach the file
    // by its path, and its permissions then deny the read.
    QFile::setPermissions(fRoot.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner | QFileDevice::ExeOther);
    const auto openAsAnotherUser = [&] {
        // Permissions do not bind the superuser: read as nobody.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            std::_Exit(5);
        // Exit 0 only when OpenClock throws; its text must match the death test's expected output.
        try {
            fSkin.OpenClock(path);
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
            std::_Exit(0);
        }
        std::_Exit(4);
    };
    EXPECT_EXIT(openAsAnotherUser(), ::testing::ExitedWithCode(0), "failed: File access denied");
}

TEST(SkinFileFonts, TheInstalledFontListDecides) {
    // No font check is set, so this test follows the fonts installed where it runs and expects
    // Liberation Sans to be among them, kept in the letter case it was stored in.
    SkinFile skin;
    QTemporaryDir dir;
    TClock stored = DefaultClock();
    const std::pair<const char*, const char*> cases[] = {
        {"liberation sans", "liberation sans"},
        {"Definitely Not A Font", "Arial"},
    };
    for (const auto& [font, expected] : cases) {
        stored.Digit.FontName.setText(font);
        QFile file(dir.filePath("font.clk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytesOf(stored));
        file.close();
        ASSERT_TRUE(skin.OpenClock(file.fileName()));
        EXPECT_EQ(skin.wClock.Digit.FontName.text(), expected);
    }
}
