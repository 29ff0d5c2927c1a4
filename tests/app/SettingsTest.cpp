/*
 * Tests the pure StartSettings helpers on their own, then ClockSettings loading and saving
 * brevalon.ini against a real clock window and options dialog. The fixture points APPDATA at a
 * temporary folder, writes a Sun.clk skin there and links the window to the dialog. Load fills the
 * dialog's controls, the window's position and the global Clock, so TearDown puts Clock back to
 * its default. Most tests check both what Load sets and the exact text Save writes back.
 */
#include "alarms/AlarmEditor.h"
#include "alarms/AlarmModePages.h"
#include "app/ClockSettings.h"
#include "app/ClockWindow.h"
#include "app/StartSettings.h"
#include "face/ClockRecord.h"
#include "options/OptionsDialog.h"
#include "options/SkinDesignPage.h"

#include "support/ScopedEnv.h"
#include "support/ScopedPresenter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace StartSettings;

namespace {
// Makes the parent folders and an empty file, and returns the path so it can be used inside an
// expression.
QString touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}
} // namespace

TEST(StartSettings, TheStartSkin) {
    QTemporaryDir root;
    const QString skins = root.path() + "/Skins/";
    for (const char* name : {"one", "two", "three"})
        touch(skins + "Natural/" + name + ".clk");
    QDir().mkpath(skins + "Empty");
    // The picker given to ChooseStartSkin: it checks it is offered the three skins of Natural and
    // always answers 1, which the first case expects to give three.clk.
    const auto second = [](int count) {
        EXPECT_EQ(count, 3);
        return 1;
    };
    // found says whether the gallery is in the list; stored is the saved skin path. The cases show
    // a random pick only when random is on, the gallery is found and it holds skins; otherwise the
    // stored path is taken relative to the skins folder, and an absolute one is kept as it stands.
    struct Case {
        const char* what;
        QString gallery;
        bool random, found;
        QString stored, chosen;
    } cases[] = {
        {"random from the gallery", "Natural", true, true, "Mine\\x.clk",
         skins + "Natural/three.clk"},
        {"random off", "Natural", false, true, "Natural/one.clk", skins + "Natural/one.clk"},
        {"gallery not in the list", "Natural", true, false, "a.clk", skins + "a.clk"},
        {"gallery without skins", "Empty", true, true, "a.clk", skins + "a.clk"},
        {"no such folder", "Gone", true, true, "a.clk", skins + "a.clk"},
        {"an absolute path as it stands", "", false, false, "/home/me/my.clk", "/home/me/my.clk"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseStartSkin(skins, c.gallery, c.random, c.found, c.stored, second), c.chosen)
            << c.what;
}

TEST(StartSettings, PositionNameAndSwitch) {
    // x 5000 lies beyond 1920, so it goes to half the width, 960. y 2000 lies beyond 1081, so it
    // goes to 540, since 540.5 rounds half to even. A point exactly at the size is kept.
    EXPECT_EQ(CorrectedPosition({5000, 20}, {1920, 1080}), QPoint(960, 20));
    EXPECT_EQ(CorrectedPosition({-300, 2000}, {1921, 1081}), QPoint(-300, 540)) << "half to even";
    EXPECT_EQ(CorrectedPosition({1920, 1080}, {1920, 1080}), QPoint(1920, 1080));

    // Two monitors side by side, the primary on the left: a clock on either stays; one whose
    // monitor is gone comes back onto the primary.
    const QRect primary(0, 0, 1920, 1080), right(1920, 0, 1280, 1024), left(-1280, 0, 1280, 1024);
    struct Case {
        QPoint stored;
        QList<QRect> monitors;
        QPoint placed;
    } cases[] = {
        {{2500, 300}, {primary, right}, {2500, 300}},
        {{2500, 300}, {primary}, {960, 300}}, // beyond the right edge: the rule
        {{-900, 300}, {left, primary}, {-900, 300}},
        {{-900, 300}, {primary}, {960, 540}},    // shows nowhere: the middle
        {{-100, -300}, {primary}, {-100, -300}}, // partly on screen: as stored
        {{100, 1050}, {primary, right}, {100, 1050}},
    };
    // A point on any listed monitor stays; with only the primary, an x beyond its right edge goes
    // to its half width as in CorrectedPosition, a clock shown nowhere goes to the primary's
    // middle, and one partly on screen stays.
    for (const Case& c : cases)
        EXPECT_EQ(PositionOnMonitors(c.stored, 400, c.monitors, primary), c.placed)
            << c.stored.x() << "," << c.stored.y();
    // A path under the skins folder is stored relative to it even when the case differs, as with
    // SKINS against Skins; one outside it, or with no skins folder, is stored whole.
    EXPECT_EQ(StoredSkinPath("/opt/B/SKINS/Natural/Sun.clk", "/opt/B/Skins/"), "Natural/Sun.clk");
    EXPECT_EQ(StoredSkinPath("/elsewhere/Sun.clk", "/opt/B/Skins/"), "/elsewhere/Sun.clk");
    EXPECT_EQ(StoredSkinPath("/x/Sun.clk", ""), "/x/Sun.clk");
    // Any argument equal to -hide, in any case, hides the start; -hidden or a bare hide does not.
    EXPECT_TRUE(StartsHidden({"-x", "-HIDE"}));
    EXPECT_TRUE(StartsHidden({"-Hide"}));
    EXPECT_FALSE(StartsHidden({"-hidden", "hide"}));
}

namespace {
// The clock window and the options dialog over a data folder of their own.
class ClockSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir().mkpath(fData + "Skins/Natural");
        // The skin file is a TClock written byte for byte, and its Size of 250 lets a test tell
        // whether a load took the skin's own size instead of 400.
        TClock sun = DefaultClock();
        sun.Size = 250;
        QFile skin(fData + "Skins/Natural/Sun.clk");
        ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
        skin.write(reinterpret_cast<const char*>(&sun), sizeof sun);
        skin.close();
        window.SetPeers(nullptr, &options);
    }
    // Load changes the global Clock, so each test starts from the default again.
    void TearDown() override { Clock = DefaultClock(); }
    void writeIni(const QByteArray& text) {
        QFile file(fData + "brevalon.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ini() const {
        QFile file(fData + "brevalon.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir fRoot;
    // Points APPDATA at the temporary folder, so FileName resolves under fRoot/Brevalon Clock/.
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    QString fData = fRoot.path() + "/Brevalon Clock/";
    TfrmZizAza window;
    TfrmOptions options;
    // Members are built in declaration order, so options exists before this reference to its
    // design page is taken.
    SkinDesignPage& d = options.Design();
};
} // namespace

TEST_F(ClockSettingsTest, NoFileMeansDefaultsAndTheFirstSaveMakesIt) {
    ClockSettings settings;
    EXPECT_EQ(settings.FileName(), fData + "brevalon.ini");
    settings.Load(window, options, {});
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    EXPECT_EQ(Clock.Size, 400);
    EXPECT_TRUE(d.chkLastPos->isChecked());
    EXPECT_TRUE(d.chkKeepSize->isChecked());
    EXPECT_FALSE(d.chkStayOnTop->isChecked());
    EXPECT_EQ(d.rgDigFormat->checkedId(), 0);
    EXPECT_TRUE(window.ShowInForce());

    window.move(30, 40);
    settings.Save(window, options);
    // Exact text: fixed sections and key order, default.clk as the default skin name, and with
    // KeepIt=1 the window's current position 30,40 is written.
    EXPECT_EQ(ini(), "[Default]\nSkin=default.clk\nOnTop=0\nDigFrm=0\nRandomSkin=0\n"
                     "RandomSkinGallery=\n[Position]\nKeepIt=1\nLeft=30\nTop=40\n"
                     "[Size]\nKeepIt=1\nLastOne=400\n");
}

TEST_F(ClockSettingsTest, StoredValuesComeBackAndGoOutAgain) {
    // Lower-case [default] and skin are read and written back in that spelling. DigFrm=7 reads as
    // the 24-hour choice and is saved as 1. The unknown gallery nowhere selects none and is saved
    // empty. With KeepIt=0 the stored Left and Top are written again despite move(1,2), and an
    // unkept size writes LastOne=0.
    writeIni("[default]\nskin=Natural/Sun.clk\nDigFrm=7\nOnTop=1\nDigFrm24=HH.mm\n"
             "RandomSkin=1\nRandomSkinGallery=nowhere\n[Position]\nKeepIt=0\nLeft=5000\nTop=-300\n"
             "[Size]\nKeepIt=0\nLastOne=333\n");
    ClockSettings settings;
    settings.Load(window, options, {"-x", "-HIDE"});
    EXPECT_EQ(options.Skin().GetSettingFile(), fData + "Skins/Natural/Sun.clk");
    EXPECT_EQ(Clock.Size, 400) << "at start the size is never the skin's own";
    EXPECT_EQ(d.rgDigFormat->checkedId(), 1) << "7 reads as 24";
    EXPECT_EQ(window.Tick().DigFrm24, "HH.mm");
    EXPECT_TRUE(d.chkStayOnTop->isChecked());
    EXPECT_FALSE(d.chkKeepSize->isChecked());
    EXPECT_EQ(d.cbRandomSkinGallery->currentIndex(), -1) << "an unknown gallery selects none";
    const int width = QGuiApplication::primaryScreen()->geometry().width();
    // The width must be even and below 5000, so Left=5000 lies beyond it and its half is exact.
    ASSERT_TRUE(width < 5000 && width % 2 == 0);
    EXPECT_EQ(window.pos(), QPoint(width / 2, -300)) << "beyond the right edge: to the middle";
    EXPECT_FALSE(window.ShowInForce()) << "-HIDE";

    window.move(1, 2);
    settings.Save(window, options);
    EXPECT_EQ(ini(), "[default]\nskin=Natural/Sun.clk\nDigFrm=1\nOnTop=1\nDigFrm24=HH.mm\n"
                     "RandomSkin=1\nRandomSkinGallery=\n[Position]\nKeepIt=0\nLeft=5000\nTop=-300\n"
                     "[Size]\nKeepIt=0\nLastOne=0\n")
        << "position kept as stored, size not kept";
}

// No format chosen (a negative DigFrm): the read-out shows no text, the alarm editor its 24-hour
// times, and the choice is written back as it was.
TEST_F(ClockSettingsTest, NoReadoutFormatMeansAnEmptyReadout) {
    writeIni("[Default]\nDigFrm=-1\n");
    ClockSettings settings;
    settings.Load(window, options, {});
    EXPECT_EQ(d.rgDigFormat->checkedId(), -1);
    EXPECT_EQ(window.DigitalFormat(), -1);
    window.Tick().Timer1Timer();
    window.Tick().Timer1Timer();
    EXPECT_EQ(window.Tick().Scene().readout.text, "");
    EXPECT_EQ(options.Alarm().pcAlarmMode->TimePickerOnce->displayFormat(), "H: mm");
    settings.Save(window, options);
    EXPECT_TRUE(ini().contains("DigFrm=-1\n"));
}

// A start-up skin that cannot be read is told and the clock starts all the same: on the default
// skin, or on the built-in one when that cannot be read either.
TEST_F(ClockSettingsTest, ASkinThatCannotBeReadAtStartIsToldAndTheClockStartsOnTheDefault) {
    // 100 bytes that every case expects to fail to read as a skin.
    const QByteArray damaged(100, '\x07');
    TClock own = DefaultClock();
    own.Size = 321;
    own.SecColor = 0x123456;
    const QByteArray good(reinterpret_cast<const char*>(&own), sizeof own);
    const struct {
        const char* name;
        const char* ini;
        QByteArray defaultSkin; // Skins/default.clk; none when empty
        int told;
        // The good default skin has SecColor 0x123456, so starting on it can be told from starting
        // on the built-in clock.
        std::int32_t secColor; // of the skin the clock starts on
    } cases[] = {
        {"named skin", "[Default]\nSkin=Natural/Broken.clk\n", good, 1, own.SecColor},
        {"random pick", "[Default]\nRandomSkin=1\nRandomSkinGallery=Natural\n", good, 1,
         own.SecColor},
        {"default skin damaged too", "[Default]\nSkin=Natural/Broken.clk\n", damaged, 2,
         DefaultClock().SecColor},
        {"no default skin", "[Default]\nSkin=Natural/Broken.clk\n", {}, 1, DefaultClock().SecColor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clock = DefaultClock();
        // With Sun.clk gone, Broken.clk is the only skin in Natural, so a random pick can only
        // land on it.
        QFile::remove(fData + "Skins/Natural/Sun.clk");
        QFile broken(fData + "Skins/Natural/Broken.clk");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write(damaged);
        broken.close();
        // Removed each round and written again only when the case gives bytes, so the no-default
        // case really has none.
        QFile::remove(fData + "Skins/default.clk");
        if (!c.defaultSkin.isEmpty()) {
            QFile fallback(fData + "Skins/default.clk");
            ASSERT_TRUE(fallback.open(QIODevice::WriteOnly));
            fallback.write(c.defaultSkin);
        }
        writeIni(c.ini);

        QStringList told;
        {
            ScopedPresenter presenter(
                [&](const QString& text, const QString& detail) { told << text + " | " + detail; });
            ClockSettings settings;
            // Always the first skin, Broken.clk.
            settings.Pick = [](int) {
                return 0;
            };
            settings.Load(window, options, {});
        }
        // One message for Broken.clk, and a second when default.clk is damaged too; the first
        // message's detail names the broken file.
        ASSERT_EQ(told.size(), c.told) << told.join('\n').toStdString();
        EXPECT_TRUE(told[0].endsWith("Natural/Broken.clk")) << "the box names the file";
        // In every case the setting becomes default.clk, even when that file is missing or damaged
        // and the built-in clock is used.
        EXPECT_EQ(options.Skin().GetSettingFile(), fData + "Skins/default.clk");
        EXPECT_EQ(Clock.SecColor, c.secColor);
    }
}

// Hand-edited sizes are drawn no larger than a screen can show; the dialog keeps its own range.
TEST_F(ClockSettingsTest, AHugeKeptSizeDrawsABoundedClock) {
    // 2147483647 is the largest int; both sizes must draw a square of MaxClockSize.
    for (const char* size : {"20000", "2147483647"}) {
        SCOPED_TRACE(size);
        writeIni(QByteArray("[Size]\nKeepIt=1\nLastOne=") + size + "\n");
        ClockSettings settings;
        settings.Load(window, options, {});
        window.ShapeForm();
        EXPECT_EQ(window.DrawAreaSize(), QSize(MaxClockSize, MaxClockSize));
    }
}

// A portable copy with no settings yet and no application-data folder: the first save makes
// the folder, as the alarms save does.
TEST_F(ClockSettingsTest, TheFirstSaveMakesTheFolderOfTheSettings) {
    const QString path = fRoot.path() + "/not/yet/made/brevalon.ini";
    // None of the folders in this path exist yet, so Save must create them before writing.
    ClockSettings settings(path);
    settings.Load(window, options, {});
    settings.Save(window, options);
    EXPECT_TRUE(QFileInfo(path).isFile());
}
