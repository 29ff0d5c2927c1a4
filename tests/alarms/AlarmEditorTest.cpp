/*
 * Tests the alarm editor frame TfrAlarm against a real Alarms.cfg written under a temporary
 * APPDATA. Its clock, file choosers, confirmation and error presenter are replaced by lambdas that
 * record what they are asked. The cases run from start-up loading through browsing, editing, new
 * alarms, choosers, deleting and test presentation, to alarms that ring and vanish while the
 * editor has a window open. Init fills the global Alarms vector, which outlives the frame, so each
 * test empties it at the end.
 */
#include "AlarmTestSupport.h"

#include "alarms/AlarmEditor.h"
#include "alarms/AlarmModePages.h"
#include "alarms/AlarmShowGroup.h"
#include "alarms/AlarmStore.h"
#include "alarms/PresentationWindow.h"
#include "storage/DataLocations.h"
#include "widgets/ErrorReport.h"
#include "widgets/SpinEdit.h"

#include "support/ScopedEnv.h"
#include "support/ScopedPresenter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <ctime>

namespace {
// A fixed clock for the frame, so next ring dates and expiry stay repeatable.
const QDateTime Noon(QDate(2026, 12, 12), QTime(12, 0));
} // namespace

TEST(AlarmEditor, StartUpLoadsTellsAboutAMissedAlarmAndDropsExpiredOnes) {
    QTemporaryDir root;
    // The frame reads and writes Alarms.cfg under "Brevalon Clock" in APPDATA, which here is the
    // temporary folder.
    ScopedEnv appData("APPDATA", QFile::encodeName(root.path()));
    QDir().mkpath(root.path() + "/Brevalon Clock");

    // At noon, a daily 00:00 alarm has been missed, a once alarm of 2020 has expired and is
    // flagged for deletion, and the once alarm of tomorrow must stay.
    TAlarm missed = MakeAlarm(1, QTime(0, 0));
    missed.Name.setText("Early");
    TAlarm expired = MakeAlarm(0, QTime(9, 0));
    expired.OnceDate = Day(2020, 3, 1);
    expired.DeleteAfterExpiration = 1;
    TAlarm tomorrow = MakeAlarm(0, QTime(9, 0));
    tomorrow.OnceDate = Day(2026, 12, 13);
    tomorrow.DeleteAfterExpiration = 1;
    {
        QFile file(root.path() + "/Brevalon Clock/Alarms.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        WriteAlarms(file, {missed, expired, tomorrow});
    }

    QStringList told;
    {
        // The presenter collects texts only within this scope, and the frame is destroyed before
        // the checks.
        ScopedPresenter presenter([&](const QString& text, const QString&) { told << text; });
        TfrAlarm frame;
        frame.Now = [] {
            return Noon;
        };
        frame.Init();
    }

    // Times are written with a space after the colon.
    EXPECT_EQ(told, QStringList{"Alarm \"Early\" should've rung earlier (at 12: 00 am) today."});
    ASSERT_EQ(Alarms.size(), 2u);
    EXPECT_EQ(Alarms[1].OnceDate, tomorrow.OnceDate);
    EXPECT_EQ(Alarms[0].LastDayRung, 0) << "the notice books nothing";
    // Alarms is global, so it is emptied for the next test.
    Alarms.clear();
}

namespace {
// The frame over a file of three alarms, at noon on 12 Dec 2026, with every question answered
// by the test.
class AlarmEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir().mkpath(fRoot.path() + "/Brevalon Clock");
        // The C locale fixes month names such as "Dec" in the expected texts.
        QLocale::setDefault(QLocale::c());

        // Every third week from Monday 2 Nov 2026 reaches the week of 14 Dec, so with weekday flag
        // 2 the list shows 15 Dec.
        TAlarm weekly = MakeAlarm(2, QTime(19, 5));
        weekly.Name.setText("Gym");
        weekly.WeeklyEvery = 3;
        weekly.WeeklyStartDate = Day(2026, 11, 2);
        weekly.WeeklyWeekdays.Set(2, true);
        weekly.SoundFile.setText("/sounds/gong.wav");
        weekly.SoundOn = 1;
        weekly.AudioPic = 1;
        // Dated the day before noon, so the list shows <Expired>. Being disabled, it also leaves
        // its row box unchecked.
        TAlarm yesterday = MakeAlarm(0, QTime(7, 0));
        yesterday.Name.setText("Dentist");
        yesterday.OnceDate = Day(2026, 12, 11);
        yesterday.Enabled = 0;
        // 6:30 has passed at noon, so the next ring is 13 Dec.
        TAlarm daily = MakeAlarm(1, QTime(6, 30));
        daily.Name.setText("Wake");
        daily.DailyStartDate = Day(2026, 1, 1);
        daily.DocFile.setText("/home/me/plan.txt");
        fStored = {weekly, yesterday, daily};
        QFile file(fRoot.path() + "/Brevalon Clock/Alarms.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        WriteAlarms(file, fStored);
        file.close();

        // Replaced for every test and reset to the boxes in TearDown.
        ErrorReport::SetPresenter([this](const QString& text, const QString&) { fTold << text; });
        f.Now = [] {
            return Noon;
        };
        // All three choosers share answer: they log the folder offered and return fChosen, where
        // nullopt stands for cancelling.
        f.AskPicture = [this](const QString& folder) {
            return answer(folder);
        };
        f.AskSound = f.AskPicture;
        f.AskDocument = f.AskPicture;
        // Logs each question and answers with fYes.
        f.Confirm = [this](const QString& question) {
            fAsked << question;
            return fYes;
        };
        f.Init();
    }
    void TearDown() override {
        ErrorReport::SetPresenter({});
        QLocale::setDefault(QLocale::system());
        Alarms.clear();
    }

    std::optional<QString> answer(const QString& folder) {
        fAsked << folder;
        return fChosen;
    }
    QStringList row(int i) const {
        const QTreeWidgetItem* item = f.lvAlarms->topLevelItem(i);
        return {item->text(0), item->text(1), item->text(2), item->text(3)};
    }
    void select(int i) { f.lvAlarms->setCurrentItem(f.lvAlarms->topLevelItem(i)); }
    void startEditing(int i) {
        select(i);
        f.tbEditSelected->click();
        ASSERT_EQ(f.EditedAlarm, i);
    }

    QTemporaryDir fRoot;
    // Declared after fRoot and before f, so the folder exists and APPDATA points at it before the
    // frame is built.
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    std::vector<TAlarm> fStored;
    TfrAlarm f;
    // Bound to children of f, which is initialised first because it is declared above.
    AlarmShowGroup& show = *f.gbAlarmFiles;
    AlarmModePages& pages = *f.pcAlarmMode;
    QStringList fTold;
    QStringList fAsked;
    std::optional<QString> fChosen;
    bool fYes = true;
};
} // namespace

TEST_F(AlarmEditorTest, TheListShowsEveryAlarmInFileOrder) {
    ASSERT_EQ(f.lvAlarms->topLevelItemCount(), 3);
    // The columns are name, mode, time and next ring date.
    EXPECT_EQ(row(0), (QStringList{"Gym", "Weekly", "19: 05", "15 Dec 2026"}));
    EXPECT_EQ(row(1), (QStringList{"Dentist", "Once", "7: 00", "<Expired>"}));
    EXPECT_EQ(row(2), (QStringList{"Wake", "Daily", "6: 30", "13 Dec 2026"}));
    for (int i : {0, 1, 2})
        EXPECT_EQ(f.lvAlarms->topLevelItem(i)->checkState(0) == Qt::Checked,
                  fStored[std::size_t(i)].Enabled != 0);
    EXPECT_TRUE(f.lvAlarms->selectedItems().isEmpty());

    // AM/PM changes both the list and the display format of the pickers.
    f.SetAMPM(true);
    EXPECT_EQ(row(0)[2], "7: 05 pm");
    EXPECT_EQ(pages.TimePickerWeekly->displayFormat(), "h: mm AP");
    f.SetAMPM(false);
    EXPECT_EQ(row(0)[2], "19: 05");
    EXPECT_EQ(pages.TimePickerWeekly->displayFormat(), "H: mm");

    // Browsing previews the selected alarm without unlocking the fields.
    select(0);
    // Page index 2 matches the weekly mode of alarm 0.
    EXPECT_EQ(pages.currentIndex(), 2);
    EXPECT_EQ(pages.seEveryNweeks->Value(), 3);
    EXPECT_EQ(show.bbSoundFile->text(), "gong.wav");
    EXPECT_FALSE(pages.isEnabled());
    EXPECT_FALSE(show.isEnabled());
    EXPECT_TRUE(show.imgLock->isVisibleTo(&f));
}

TEST_F(AlarmEditorTest, EditingWritesTheFrontPageBackAndLeavesTheOthers) {
    // Booked today so that the reset to 0 on EndEdit is visible.
    Alarms[0].LastDayRung = Day(2026, 12, 12);
    const TAlarm before = Alarms[0];
    startEditing(0);
    EXPECT_EQ(f.tbEditSelected->text(), " End Editing");
    EXPECT_FALSE(f.lvAlarms->isEnabled());
    EXPECT_FALSE(f.tbNewAlarm->isEnabled());
    EXPECT_TRUE(show.isEnabled());
    EXPECT_FALSE(show.imgLock->isVisibleTo(&f));

    // Switching to the daily page makes EndEdit write mode 1 from it, leaving the weekly fields as
    // they were.
    pages.setCurrentIndex(1);
    pages.seEveryNdays->SetValue(4);
    pages.TimePickerDaily->setTime(QTime(7, 45));
    // Fifteen characters, cut to twelve on EndEdit.
    show.eName->setText("Fifteen chars!!");
    show.pcShow->setCurrentIndex(1);
    QTest::keyClicks(show.eHTML, "http://example.org");
    show.cbStaysOn->setCurrentIndex(4);
    // At 7:40 the new time of 7:45 is still ahead today.
    f.Now = [] {
        return QDateTime(QDate(2026, 12, 12), QTime(7, 40));
    };
    f.EndEdit();

    const TAlarm& after = Alarms[0];
    EXPECT_EQ(f.tbEditSelected->text(), " Edit Selected");
    EXPECT_EQ(f.EditedAlarm, -1);
    EXPECT_EQ(after.AlarmMode, 1);
    EXPECT_EQ(after.DailyEvery, 4);
    EXPECT_EQ(DateTime::ToQTime(after.AlarmTime), QTime(7, 45));
    EXPECT_EQ(after.LastDayRung, 0) << "an edited alarm may ring again today";
    EXPECT_EQ(after.WeeklyEvery, before.WeeklyEvery);
    EXPECT_EQ(after.WeeklyStartDate, before.WeeklyStartDate);
    EXPECT_EQ(QByteArray(after.WeeklyWeekdays.Flags, 7),
              QByteArray(before.WeeklyWeekdays.Flags, 7));
    EXPECT_EQ(after.Name.text(), "Fifteen char");
    EXPECT_EQ(after.DocFile.text(), "http://example.org") << "a typed scheme is kept, not doubled";
    EXPECT_EQ(after.AudioPic, 0);
    EXPECT_EQ(after.SoundLength, 10);
    EXPECT_EQ(row(0), (QStringList{"Fifteen char", "Daily", "7: 45", "12 Dec 2026"}))
        << "rings again at 07:45 today";
    EXPECT_TRUE(f.lvAlarms->isEnabled());

    // Filling the web field for a local document does not make it a web address.
    startEditing(2);
    // The DocFile of Wake is a local path, so the local choice is preselected.
    EXPECT_TRUE(show.rbLocal->isChecked());
    f.EndEdit();
    EXPECT_EQ(Alarms[2].DocFile.text(), "/home/me/plan.txt");
}

TEST_F(AlarmEditorTest, ANewAlarmStartsFromTheSelectedOne) {
    select(0);
    // The new alarm is appended at index 3 and opened for editing at once.
    f.tbNewAlarmClick();
    ASSERT_EQ(Alarms.size(), 4u);
    EXPECT_EQ(f.EditedAlarm, 3);
    EXPECT_TRUE(f.tbEditSelected->isChecked());
    const TAlarm& made = Alarms[3];
    EXPECT_EQ(made.Name.text(), "New Alarm");
    EXPECT_EQ(made.AlarmMode, 0);
    EXPECT_EQ(made.WeeklyEvery, 3) << "copied from the selected alarm";
    EXPECT_EQ(made.SoundFile.text(), "");
    EXPECT_EQ(pages.currentIndex(), 0);
    EXPECT_TRUE(pages.rbOnceOther->isChecked());
    // The once date picker starts two days after Noon.
    EXPECT_EQ(pages.DatePickerOnce->date(), QDate(2026, 12, 14));
    EXPECT_EQ(show.eName->text(), "New Alarm");
    EXPECT_EQ(row(3), (QStringList{"", "", "", ""})) << "blank until the edit ends";

    f.EndEdit();
    EXPECT_EQ(row(3), (QStringList{"New Alarm", "Once", "12: 00", "14 Dec 2026"}));
    f.Save();
    QFile file(fRoot.path() + "/Brevalon Clock/Alarms.cfg");
    // The file holds 672 bytes per alarm, so four alarms make 2688.
    EXPECT_EQ(file.size(), 4 * 672);
}

TEST_F(AlarmEditorTest, ChoosersWriteTheEditedAlarmAndCancellingClears) {
    f.bbVisualFileClick();
    EXPECT_TRUE(fAsked.isEmpty()) << "no chooser while nothing is edited";

    startEditing(0);
    // A 200-character path is stored cut to its first 180 characters.
    const QString longName = QString(200, 'p');
    fChosen = fRoot.path() + "/Brevalon Clock/Pics/" + longName;
    f.bbVisualFileClick();
    // The picture chooser starts in the Pics folder given by QueryPath.
    EXPECT_EQ(fAsked.last(), QueryPath("Pics"));
    EXPECT_EQ(Alarms[0].VisualFile.text(), fChosen->left(180));
    // No answer counts as cancelling, which clears both the path and the caption.
    fChosen.reset();
    f.bbVisualFileClick();
    EXPECT_EQ(Alarms[0].VisualFile.text(), "");
    EXPECT_EQ(show.bbVisualFile->text(), "");

    fChosen = "/sounds/bell.wav";
    f.bbSoundFileClick();
    EXPECT_EQ(Alarms[0].SoundFile.text(), "/sounds/bell.wav");
    // The caption shows only the file name.
    EXPECT_EQ(show.bbSoundFile->text(), "bell.wav");

    // A document that is gone: the chooser starts at home.
    fChosen = "/docs/agenda.pdf";
    f.bbDocFileClick();
    EXPECT_EQ(fAsked.last(), QDir::homePath() + "/");
    EXPECT_TRUE(show.rbLocal->isChecked());
    // A desktop theme puts its accelerator mark into button captions: the path is not the caption.
    show.bbDocFile->setText("/docs/&agenda.pdf");
    f.EndEdit();
    EXPECT_EQ(Alarms[0].DocFile.text(), "/docs/agenda.pdf");
}

TEST_F(AlarmEditorTest, DeletingAsksFirst) {
    fTold.clear();
    // With nothing selected, a notice is shown and no question is asked.
    f.tbDeleteAlarmClick();
    EXPECT_EQ(fTold, QStringList{"No alarm selected"});

    select(1);
    // Refusing keeps all three alarms.
    fYes = false;
    f.tbDeleteAlarmClick();
    EXPECT_EQ(fAsked, QStringList{"Delete \"Dentist\" alarm ?"});
    EXPECT_EQ(Alarms.size(), 3u);

    fYes = true;
    f.tbDeleteAlarmClick();
    ASSERT_EQ(Alarms.size(), 2u);
    EXPECT_EQ(f.lvAlarms->topLevelItemCount(), 2);
    EXPECT_EQ(row(1)[0], "Wake");
    // No row stays selected after the deletion.
    EXPECT_TRUE(f.lvAlarms->selectedItems().isEmpty());
}

TEST_F(AlarmEditorTest, TheRowBoxSwitchesTheAlarmAtOnce) {
    const TDateTime wakeTime = At(2026, 12, 12, QTime(6, 30, 2));
    // Wake is the alarm due at 6:30:02; unchecking its row disables it without an edit.
    ASSERT_EQ(f.dueAlarm(false, wakeTime, -1), 2);
    f.lvAlarms->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Alarms[2].Enabled, 0);
    EXPECT_EQ(f.dueAlarm(false, wakeTime, -1), -1);
}

TEST_F(AlarmEditorTest, TestingPresentsTheEditedAlarmWithoutBookingIt) {
    TfrmShowPic presenter;
    QList<QUrl> opened;
    // Hooked so that the web address is recorded instead of opened.
    presenter.OpenUrl = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    f.SetPresenter(&presenter);
    // With AudioPic 0, the presentation opens DocFile as a URL.
    Alarms[0].AudioPic = 0;
    Alarms[0].DocFile.setText("http://example.org/today");
    Alarms[0].LastDayRung = Day(2026, 12, 1);
    startEditing(0);
    show.btnAlarmTest->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://example.org/today")});
    // Testing leaves both the booking and the alarm list untouched.
    EXPECT_EQ(Alarms[0].LastDayRung, Day(2026, 12, 1));
    EXPECT_EQ(Alarms.size(), 3u);
}

// The clock ticks inside every window the editor opens, so a once alarm flagged "delete after
// playing" can ring and vanish meanwhile, shifting the alarms after it. Whatever the window
// gives back lands on the alarm it was asked for, or nowhere.
TEST_F(AlarmEditorTest, AnAlarmDeletedByRingingInsideAWindowShiftsNothingOntoAnother) {
    // Each case resets Dentist to enabled and delete-after-playing, so ringing it removes it and
    // moves Wake from index 2 to 1.
    const auto ringTheDentist = [this] {
        ASSERT_EQ(Alarms[1].Name.text(), "Dentist");
        f.ringAlarm(1); // no presenter: it ends at once, is booked and deleted
        ASSERT_EQ(Alarms.size(), 2u);
    };
    struct Case {
        const char* window;
        bool editing;
        std::function<void()> open;
        std::function<void()> check;
    } cases[] = {
        {"picture chooser", true,
         [&] {
             f.AskPicture = [&](const QString&) {
                 ringTheDentist();
                 return std::optional<QString>("/pics/sun.png");
             };
             f.bbVisualFileClick();
         },
         [&] {
             EXPECT_EQ(Alarms[1].VisualFile.text(), "/pics/sun.png");
         }},
        {"sound chooser", true,
         [&] {
             f.AskSound = [&](const QString&) {
                 ringTheDentist();
                 return std::optional<QString>("/sounds/bell.wav");
             };
             f.bbSoundFileClick();
         },
         [&] {
             EXPECT_EQ(Alarms[1].SoundFile.text(), "/sounds/bell.wav");
         }},
        {"document chooser", true,
         [&] {
             f.AskDocument = [&](const QString&) {
                 ringTheDentist();
                 return std::optional<QString>("/home/me/other.txt");
             };
             f.bbDocFileClick();
         },
         [&] {
             EXPECT_EQ(Alarms[1].DocFile.text(), "/home/me/other.txt");
         }},
        {"error box", true,
         [&] {
             // The error box rings Dentist while the edit of Wake is open.
             ErrorReport::SetPresenter([&](const QString&, const QString&) { ringTheDentist(); });
             ErrorReport::Show("Texture file not found.", "/t/oak.bmp");
             ErrorReport::SetPresenter(
                 [this](const QString& text, const QString&) { fTold << text; });
         },
         [] {
         }},
        {"delete confirmation", false,
         [&] {
             f.Confirm = [&](const QString&) {
                 ringTheDentist();
                 return true;
             };
             f.tbDeleteAlarmClick();
         },
         [&] {
             ASSERT_EQ(Alarms.size(), 1u) << "the alarm asked about was not deleted";
             EXPECT_EQ(Alarms[0].Name.text(), "Gym");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Each case rewrites the file and reloads it, so earlier cases leave nothing behind.
        std::vector<TAlarm> stored = fStored;
        stored[1].Enabled = 1;
        stored[1].DeleteAfterPlaying = 1;
        QFile file(fRoot.path() + "/Brevalon Clock/Alarms.cfg");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        WriteAlarms(file, stored);
        file.close();
        f.Init();
        if (c.editing) {
            // The edit of Wake carries an unsaved name, which must land on Wake at its new index.
            startEditing(2);
            f.gbAlarmFiles->eName->setText("Wake later");
        } else {
            // Here Wake is only selected. The confirmation rings Dentist, and the deletion must
            // still take Wake, leaving Gym alone.
            select(2);
        }
        c.open();
        if (c.editing) {
            EXPECT_EQ(f.EditedAlarm, 1) << "the edit no longer follows its alarm";
            f.EndEdit();
            ASSERT_EQ(Alarms.size(), 2u);
            EXPECT_EQ(Alarms[1].Name.text(), "Wake later") << "the edit was dropped or misplaced";
            EXPECT_EQ(Alarms[0].Name.text(), "Gym");
            EXPECT_EQ(Alarms[0].DocFile.text(), fStored[0].DocFile.text()) << "written to another";
        }
        c.check();
    }
}

// On the day the clocks go forward a time in the skipped hour is a time of day like any other:
// the pickers hold no date that could shift or refuse it.
TEST_F(AlarmEditorTest, ATimeInTheSkippedHourIsKeptOnTheDayTheClocksChange) {
    // On 28 Mar 2027 Berlin clocks jump from 2:00 to 3:00, so 2:30 does not exist locally. tzset
    // makes the C library read the new TZ.
    ScopedEnv zone("TZ", QByteArray("Europe/Berlin"));
    tzset();
    f.Now = [] {
        return QDateTime(QDate(2027, 3, 28), QTime(12, 0));
    };
    f.InitVisual(); // the pickers start from that day
    startEditing(2);
    pages.setCurrentIndex(1);
    pages.TimePickerDaily->setTime(QTime(2, 30));
    EXPECT_EQ(pages.TimePickerDaily->time(), QTime(2, 30));
    f.EndEdit();
    EXPECT_EQ(DateTime::ToQTime(Alarms[2].AlarmTime), QTime(2, 30));
    EXPECT_EQ(DateTime::ToQDate(Alarms[2].AlarmTime), QDate(2027, 3, 28));
}
