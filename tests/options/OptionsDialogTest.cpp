#include "options/OptionsDialog.h"
#include "alarms/AlarmEditor.h"
#include "alarms/AlarmRecord.h"
#include "common/BrevalonError.h"
#include "face/ClockRecord.h"
#include "face/DigitalReadout.h"
#include "face/PatternBrush.h"
#include "face/SkinThumbnail.h"
#include "options/SkinDesignPage.h"
#include "platform/Platform.h"
#include "widgets/ColorButton.h"
#include "widgets/ErrorReport.h"
#include "widgets/SpinEdit.h"

#include "support/ScopedEnv.h"
#include "support/ScopedPresenter.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <climits>

namespace {
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        Clock = DefaultClock();
        Alarms.clear();
    }
    // Loads `skin` as the live one and fills the dialog from it, as opening a skin does.
    void load(const TClock& skin) {
        Clock = skin;
        fDialog.Clock2Visual();
    }

    QTemporaryDir fRoot;
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    TfrmOptions fDialog;
    SkinDesignPage& d = fDialog.Design();
};
} // namespace

TEST_F(OptionsDialogTest, LoadedValuesShowClampedAndTheNextChangeWritesWhatShows) {
    TClock skin = DefaultClock();
    skin.SqrShape = 0;
    skin.Rounded = 1;
    skin.Size = 1200;
    skin.Trans = 80;
    skin.DigitSec = 1;
    skin.TexStyle.setText("7");
    skin.StayOnTop = 1;
    QSignalSpy edited(&fDialog, &TfrmOptions::clockEdited);
    load(skin);
    EXPECT_EQ(edited.count(), 0) << "filling the controls copies nothing back";
    EXPECT_EQ(d.rgShape->checkedId(), 0) << "Circular";
    EXPECT_EQ(d.seSize->Value(), 1000);
    EXPECT_EQ(d.seTransparency->Value(), 50);
    EXPECT_FALSE(d.chkDigSec->isChecked());
    EXPECT_EQ(Clock.Size, 1200);
    EXPECT_EQ(Clock.Trans, 80);

    d.chkDigSec->click();
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(Clock.Rounded, 0);
    EXPECT_EQ(Clock.Size, 1000);
    EXPECT_EQ(Clock.Trans, 50);
    EXPECT_EQ(Clock.DigitSec, 0);
    EXPECT_EQ(Clock.TexStyle.text(), "7") << "the texture belongs to its own chooser";
    EXPECT_EQ(Clock.StayOnTop, 1);
}

TEST_F(OptionsDialogTest, EveryControlReachesTheSkin) {
    load(DefaultClock());
    struct Case {
        const char* what;
        std::function<void()> edit;
        std::function<bool()> written;
    } cases[] = {
        {"size", [&] { d.seSize->SetValue(321); },
         [] {
             return Clock.Size == 321;
         }},
        {"ticks width", [&] { d.seTicsWidth->SetValue(7); },
         [] {
             return Clock.TicsWidth == 7;
         }},
        {"hours middle", [&] { d.seHourMdC->SetValue(33); },
         [] {
             return Clock.InnerBand.MidColor == 33;
         }},
        {"minutes middle", [&] { d.seMinMdC->SetValue(66); },
         [] {
             return Clock.OuterBand.MidColor == 66;
         }},
        {"read-out size", [&] { d.seDigSize->SetValue(44); },
         [] {
             return Clock.Digit.Size == 44;
         }},
        {"seconds style", [&] { d.cbSecStyle->setCurrentIndex(8); },
         [] {
             return Clock.SecStyle == 8;
         }},
        {"read-out position", [&] { d.cbDigPosition->setCurrentIndex(0); },
         [] {
             return Clock.Digit.Position == 0;
         }},
        {"square", [&] { d.rgShape->button(1)->click(); },
         [] {
             return Clock.SqrShape == 1 && Clock.Rounded == 0;
         }},
        {"rounded", [&] { d.rgShape->button(2)->click(); },
         [] {
             return Clock.SqrShape == 1 && Clock.Rounded == 1;
         }},
        {"typed beyond the bounds",
         [&] {
             d.seTicsWidth->findChild<QLineEdit*>()->clear();
             QTest::keyClicks(d.seTicsWidth->findChild<QLineEdit*>(), "45");
         },
         [] {
             return Clock.TicsWidth == 45;
         }},
        {"typed size beyond the bounds",
         [&] {
             d.seSize->findChild<QLineEdit*>()->clear();
             QTest::keyClicks(d.seSize->findChild<QLineEdit*>(), "4000");
         },
         [] {
             return Clock.Size == 1000;
         }},
    };
    for (const Case& c : cases) {
        c.edit();
        EXPECT_TRUE(c.written()) << c.what;
    }
}

TEST_F(OptionsDialogTest, ColourButtonsOpenTheChooserAtTheirColour) {
    load(DefaultClock());
    std::optional<QColor> answer = QColor(200, 10, 20);
    QColor offered;
    fDialog.ChooseColor = [&](const QColor& initial) {
        offered = initial;
        return answer;
    };
    d.bbTicsColor->SetColor(Color::RGB(1, 2, 3));
    d.bbTicsColor->click();
    EXPECT_EQ(offered, QColor(1, 2, 3));
    EXPECT_EQ(Clock.TicsColor, Color::RGB(200, 10, 20));
    EXPECT_EQ(d.bbTicsColor->icon().pixmap(28, 15).toImage().pixelColor(10, 7),
              QColor(200, 10, 20));

    answer.reset(); // cancelled
    d.bbSecColor->SetColor(Color::RGB(9, 9, 9));
    d.bbSecColor->click();
    EXPECT_EQ(Clock.SecColor, Color::RGB(9, 9, 9));
}

TEST_F(OptionsDialogTest, TheTicksRingEdgesBoundEachOther) {
    load(DefaultClock());
    d.seInnerEdge->SetValue(60);
    EXPECT_EQ(d.seOuterEdge->MinValue(), 59);
    TClock narrow = DefaultClock();
    narrow.InnerBand.Edge = 30;
    load(narrow);
    d.seOuterEdge->SetValue(40);
    EXPECT_EQ(d.seInnerEdge->MaxValue(), 41);
    EXPECT_EQ(d.seInnerEdge->MinValue(), 5);
    EXPECT_EQ(d.seOuterEdge->MaxValue(), 95);

    // A skin loaded after a narrow one keeps its stored edges.
    TClock wide = DefaultClock();
    wide.InnerBand.Edge = 80;
    wide.OuterBand.Edge = 90;
    load(wide);
    EXPECT_EQ(d.seInnerEdge->Value(), 80);
    EXPECT_EQ(d.seOuterEdge->Value(), 90);
    TClock crossed = DefaultClock();
    crossed.InnerBand.Edge = 70;
    crossed.OuterBand.Edge = 30;
    load(crossed);
    EXPECT_EQ(d.seInnerEdge->Value(), 70);
    EXPECT_EQ(d.seOuterEdge->Value(), 30) << "shown as stored";
    for (TSpinEdit* edge : {d.seInnerEdge, d.seOuterEdge}) {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(edge, &out); // passing through the field
    }
    EXPECT_EQ(d.seInnerEdge->Value(), 70);
    EXPECT_EQ(d.seOuterEdge->Value(), 30);
    EXPECT_EQ(Clock.InnerBand.Edge, 70);
    EXPECT_EQ(Clock.OuterBand.Edge, 30);
    d.seTicsWidth->SetValue(7);
    ASSERT_EQ(Clock.TicsWidth, 7) << "an edit was written";
    EXPECT_EQ(Clock.InnerBand.Edge, 70);
    EXPECT_EQ(Clock.OuterBand.Edge, 30);

    // Typed values at the int's limits bound the other edge there, without wrapping round.
    d.seOuterEdge->findChild<QLineEdit*>()->setText(QString::number(INT_MAX));
    EXPECT_EQ(d.seInnerEdge->MaxValue(), INT_MAX);
    d.seInnerEdge->findChild<QLineEdit*>()->setText(QString::number(INT_MIN));
    EXPECT_EQ(d.seOuterEdge->MinValue(), INT_MIN);
}

// A skin whose font this system lacks shows the family drawn in its place, and keeps its own
// font through other edits; a font the user picks is written.
TEST_F(OptionsDialogTest, TheReadoutFontIsWrittenOnlyWhenPicked) {
    QComboBox* fonts = d.cbFontNames;
    ASSERT_GE(fonts->count(), 2);
    for (const char* missing : {"Nope Sans", "Arial"}) {
        TClock listed = DefaultClock();
        listed.Digit.FontName.setText(fonts->itemText(fonts->count() - 1));
        load(listed);
        TClock skin = DefaultClock();
        skin.Digit.FontName.setText(missing);
        if (fonts->findText(missing) >= 0)
            continue; // this system has it: nothing stands in
        load(skin);
        EXPECT_EQ(fonts->currentText(), ReadoutFamily(skin)) << missing;
        d.seTicsWidth->SetValue(7);
        ASSERT_EQ(Clock.TicsWidth, 7);
        EXPECT_EQ(Clock.Digit.FontName.text(), missing) << "kept through another edit";
    }
    const QString kept = Clock.Digit.FontName.text();
    fonts->setCurrentIndex(0); // the program moving the list is no pick
    d.seTicsWidth->SetValue(8);
    EXPECT_EQ(Clock.Digit.FontName.text(), kept);
    fonts->setFocus();
    QTest::keyClick(fonts, Qt::Key_Down); // a pick with the keyboard
    ASSERT_EQ(fonts->currentIndex(), 1);
    EXPECT_EQ(Clock.Digit.FontName.text(), fonts->currentText().left(30));
}

// Every tab the help pages name in bold is one the alarm editor or the dialog shows.
TEST_F(OptionsDialogTest, TheHelpNamesTheTabsAsTheyAreCaptioned) {
    QStringList tabs;
    for (const QTabWidget* pages : fDialog.findChildren<QTabWidget*>())
        for (int i = 0; i < pages->count(); ++i)
            tabs << pages->tabText(i).trimmed();
    static const QRegularExpression named(
        QStringLiteral("font-weight:[6-9]00;\">([^<]+)</span> tab"));
    int seen = 0;
    for (const QTextBrowser* page : fDialog.findChildren<QTextBrowser*>()) {
        auto found = named.globalMatch(page->toHtml());
        while (found.hasNext()) {
            const QString name = found.next().captured(1);
            EXPECT_TRUE(tabs.contains(name)) << name.toStdString();
            ++seen;
        }
    }
    EXPECT_GE(seen, 1);
}

TEST_F(OptionsDialogTest, OkSavesAndClosesEscOnlyCloses) {
    load(DefaultClock());
    const QString alarmsFile = fRoot.path() + "/Brevalon Clock/Alarms.cfg";
    for (const bool ok : {false, true}) {
        fDialog.show();
        d.seSize->SetValue(ok ? 300 : 280);
        if (ok)
            fDialog.bbDone->click();
        else
            QTest::keyClick(&fDialog, Qt::Key_Escape);
        EXPECT_FALSE(fDialog.isVisible());
        EXPECT_EQ(Clock.Size, ok ? 300 : 280) << "the edit stays in force";
        EXPECT_EQ(QFileInfo::exists(alarmsFile), ok) << "only OK writes";
    }
    // The shape selector applies like OK but neither saves nor closes.
    QFile::remove(alarmsFile);
    fDialog.show();
    d.rgShape->button(1)->click();
    EXPECT_TRUE(fDialog.isVisible());
    EXPECT_FALSE(QFileInfo::exists(alarmsFile));

    QSignalSpy closing(&fDialog, &TfrmOptions::closeClockRequested);
    fDialog.bbClose->click();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(alarmsFile)) << "Close the clock saves through OK first";
}

TEST_F(OptionsDialogTest, SaveSkinAsWritesTheSkinAndMakesItTheOneInUse) {
    load(DefaultClock());
    QStringList told;
    ScopedPresenter presenter([&](const QString& text, const QString&) { told << text; });
    QString answer;
    QString offered;
    fDialog.AskSkinFileName = [&](const QString& file) {
        offered = file;
        return answer;
    };
    const QString before = fDialog.Skin().GetSettingFile();

    // Cancelled: nothing is written, though the controls were applied first.
    d.seSize->SetValue(222);
    fDialog.sbSaveSettingsClick();
    EXPECT_EQ(offered, before) << "the question starts from the skin in use";
    EXPECT_EQ(fDialog.Skin().GetSettingFile(), before);

    // The folder is gone: the failure is told and the skin in use stays.
    answer = fRoot.path() + "/no/such/folder/Mine.clk";
    fDialog.sbSaveSettingsClick();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(fDialog.Skin().GetSettingFile(), before);

    // With the clock hidden in the tray its thumbnail is drawn off screen.
    QWidget hiddenClock;
    fDialog.SetClockWindow(&hiddenClock);
    answer = fRoot.path() + "/Mine.clk";
    fDialog.sbSaveSettingsClick();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(fDialog.Skin().GetSettingFile(), answer);
    const QImage thumbnail(fRoot.path() + "/Mine.jpg");
    ASSERT_EQ(thumbnail.size(), QSize(300, 300)) << "a thumbnail beside the skin";
    const QImage expected = SkinThumbnail::Render(Clock).convertToFormat(QImage::Format_RGB32);
    double difference = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 300; ++x) {
            const QRgb p = thumbnail.pixel(x, y), q = expected.pixel(x, y);
            difference += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                          std::abs(qBlue(p) - qBlue(q));
        }
    EXPECT_LT(difference / (3 * 300 * 300), 4) << "the skin's face, as a JPEG keeps it";
    EXPECT_FALSE(hiddenClock.isVisible());
    EXPECT_EQ(fDialog.stActiveSkin->text(), "Mine");
    Clock = DefaultClock();
    d.chkKeepSize->setChecked(false);
    fDialog.Skin().SetSettingFile(answer);
    EXPECT_EQ(Clock.Size, 222) << "the saved skin reads back with the edit";
}

TEST_F(OptionsDialogTest, TheShapeSelectorEndsAnAlarmEdit) {
    load(DefaultClock());
    TfrAlarm& alarms = fDialog.Alarm();
    fDialog.show();
    alarms.tbNewAlarmClick();
    ASSERT_EQ(alarms.EditedAlarm, 0);
    d.rgShape->button(1)->click();
    EXPECT_FALSE(alarms.tbEditSelected->isChecked());
    EXPECT_EQ(alarms.EditedAlarm, -1);
    EXPECT_EQ(Alarms[0].Name.text(), "New Alarm");
    EXPECT_TRUE(fDialog.isVisible());
    EXPECT_FALSE(QFileInfo::exists(fRoot.path() + "/Brevalon Clock/Alarms.cfg"));
}

// Alarms that cannot be saved do not cost the settings: both saves are tried, and the first
// failure is the one told.
TEST_F(OptionsDialogTest, AFailedAlarmsSaveStillSavesTheSettings) {
    int settingsSaved = 0;
    fDialog.SaveSettings = [&] {
        ++settingsSaved;
    };
    Alarms.push_back(Alarms.empty() ? TAlarm{} : Alarms.front()); // the list no longer matches
    try {
        fDialog.SaveAll();
        ADD_FAILURE() << "the alarms save did not fail";
    } catch (const BrevalonError& error) {
        EXPECT_EQ(error.text(), "Error: A8DD8161");
    }
    EXPECT_EQ(settingsSaved, 1);
    Alarms.clear();
}

// At the dialog's own size, and with a larger font (the dialog may grow then), every control of
// the design page shows whole without scrolling, "Save skin as..." included.
TEST_F(OptionsDialogTest, TheDesignPageFitsWithoutScrolling) {
    for (const int pixels : {12, 16}) {
        SCOPED_TRACE(pixels);
        TfrmOptions dialog;
        QFont font = dialog.font();
        font.setPixelSize(pixels);
        dialog.setFont(font);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        if (pixels == 12) {
            EXPECT_EQ(dialog.size(), QSize(394, 657));
        }
        QCoreApplication::processEvents();
        SkinDesignPage& page = dialog.Design();
        const QRect shown = page.visibleRegion().boundingRect();
        for (QWidget* control : page.findChildren<QWidget*>()) {
            if (!control->isVisibleTo(&page))
                continue;
            const QRect area(control->mapTo(&page, QPoint(0, 0)), control->size());
            EXPECT_TRUE(shown.contains(area))
                << control->metaObject()->className() << " " << control->objectName().toStdString()
                << " at " << area.y();
        }
        const QRect save(page.sbSaveSettings->mapTo(&page, QPoint(0, 0)),
                         page.sbSaveSettings->size());
        EXPECT_TRUE(shown.contains(save))
            << "Save skin as... at " << save.y() << " of " << shown.height();
        dialog.grab().save(QStringLiteral(BREVALON_BIN_DIR "/../design-page-%1px.png").arg(pixels));
    }
    // Opened on the alarms page (from the tray, the clock hidden): the design page, never laid
    // out yet, does not make the dialog grow.
    TfrmOptions onAlarms;
    onAlarms.ShowPage(2);
    onAlarms.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&onAlarms));
    EXPECT_EQ(onAlarms.size(), QSize(394, 657));
}

// The Texture button's zigzag stays sharp on a scaled desktop: every pattern pixel is a block of
// fully black or fully clear screen pixels, never a blend of the two.
TEST_F(OptionsDialogTest, TheTextureButtonsPatternIsSharpAtEveryScale) {
    TfrmOptions dialog;
    QImage pattern;
    GetPatternBrush(5, pattern);
    pattern = pattern.convertToFormat(QImage::Format_ARGB32);
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage icon = dialog.Design()
                                .bbPattern->icon()
                                .pixmap(pattern.size(), ratio)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), pattern.size() * ratio);
        int wrong = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x) {
                const QRgb got = icon.pixel(x, y);
                const QRgb want = pattern.pixel(x * pattern.width() / icon.width(),
                                                y * pattern.height() / icon.height());
                // A clear pixel's colour does not show.
                wrong += qAlpha(got) != qAlpha(want) || (qAlpha(want) != 0 && got != want);
            }
        EXPECT_EQ(wrong, 0);
    }
}

// "Start with the desktop" shows what the file system holds whenever the dialog opens, and a
// click writes or removes the login entry.
TEST_F(OptionsDialogTest, StartWithTheDesktopFollowsTheFileSystem) {
    QTemporaryDir config;
    ScopedEnv home("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    const QString entry = config.path() + "/autostart/brevalon.desktop";
    QCheckBox* box = d.chkStartWithDesktop;
    fDialog.show();
    EXPECT_FALSE(box->isChecked());
    box->click();
    EXPECT_TRUE(QFile::exists(entry));
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_FALSE(box->isChecked());

    // Made elsewhere (the desktop's settings) while the dialog was closed.
    fDialog.hide();
    Platform::SetStartWithDesktop(true, QCoreApplication::applicationFilePath());
    fDialog.show();
    EXPECT_TRUE(box->isChecked());
}
