#include "app/ClockWindow.h"
#include "alarms/AlarmEditor.h"
#include "alarms/AlarmRecord.h"
#include "app/BrevalonApplication.h"
#include "common/BrevalonError.h"
#include "options/OptionsDialog.h"
#include "widgets/ErrorReport.h"

#include "support/ScopedEnv.h"
#include "support/ScopedPresenter.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

// Until its first tick the window shows the built-in face picture over its whole design size.
TEST(ClockWindow, BeforeTheFirstTickShowsTheBuiltInFace) {
    TfrmZizAza window;
    EXPECT_EQ(window.size(), QSize(314, 289));
    EXPECT_EQ(window.windowTitle(), "ZizAza");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.Tick().FaceState(), TickLoop::NothingDrawn);
    // Red 0x51, green 0x4B, blue 0x40: a dark warm grey, where the picture does not reach.
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x51, 0x4B, 0x40));

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(BREVALON_SOURCE_DIR "/resources/face.jpg")
                                .scaled(314, 289, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), expected.size());
    double difference = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            difference += std::abs(qGray(shot.pixel(x, y)) - qGray(expected.pixel(x, y)));
    EXPECT_LT(difference / (314 * 289), 4.0);
}

namespace {
// The clock with its options over an application-data folder that can be blocked: while a file
// stands where the folder must be made, every save fails.
struct ClosingClock {
    QTemporaryDir root;
    QString blocked = root.path() + "/file-in-the-way";
    std::optional<ScopedEnv> appData;
    QStringList told;
    ScopedPresenter presenter{[this](const QString& text, const QString&) {
        told << text;
    }};
    TfrmZizAza window;
    TfrmOptions options;

    ClosingClock() {
        QFile(blocked).open(QIODevice::WriteOnly);
        block(true);
        window.SetPeers(nullptr, &options);
        window.Started();
        options.Alarm().tbNewAlarmClick();
        options.Alarm().EndEdit();
        window.show();
    }
    ~ClosingClock() {
        ErrorReport::SetSaveFailurePresenter({});
        Alarms.clear();
    }
    void block(bool on) {
        appData.emplace("APPDATA", QFile::encodeName(on ? blocked : root.path()));
    }
    // The size of the alarms file saved, -1 for none.
    qint64 saved() const {
        const QFileInfo file(root.path() + "/Brevalon Clock/Alarms.cfg");
        return file.exists() ? file.size() : -1;
    }
};
} // namespace

// A close whose save fails asks: Retry (after making room), Exit without saving, or Cancel,
// which keeps the clock; it never leaves the user without a way out.
TEST(ClockWindow, AFailedSaveAtCloseOffersRetryExitWithoutSavingAndCancel) {
    using Answer = ErrorReport::SaveFailureAnswer;
    const struct {
        const char* name;
        Answer answer;
        bool closes;
        qint64 saved;
    } cases[] = {
        {"retry", Answer::Retry, true, 672},
        {"exit without saving", Answer::ExitWithoutSaving, true, -1},
        {"cancel", Answer::Cancel, false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingClock clock;
        ASSERT_EQ(Alarms.size(), 1u);
        int asked = 0;
        ErrorReport::SetSaveFailurePresenter([&](const BrevalonError&) {
            // Retry is answered after the user made room, so the second try succeeds.
            if (++asked == 1 && c.answer == Answer::Retry)
                clock.block(false);
            return c.answer;
        });
        EXPECT_EQ(clock.window.close(), c.closes);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(clock.window.isVisible(), !c.closes);
        EXPECT_EQ(clock.saved(), c.saved);
        if (!c.closes) {
            // The clock stays as it was: a later close with room saves everything.
            clock.block(false);
            EXPECT_TRUE(clock.window.close());
            EXPECT_EQ(clock.saved(), 672);
        }
    }
}

// A close that nobody can answer (a signal, the session manager's quit at logout) tries once and
// ends; it never opens a box.
TEST(ClockWindow, AnUnattendedCloseTriesOnceAndNeverAsks) {
    for (const bool bySession : {false, true}) {
        SCOPED_TRACE(bySession ? "the session's quit" : "a signal");
        ClosingClock clock;
        ErrorReport::SetSaveFailurePresenter(
            [](const BrevalonError&) -> ErrorReport::SaveFailureAnswer {
                ADD_FAILURE() << "asked during an unattended close";
                return ErrorReport::SaveFailureAnswer::Cancel;
            });
        if (bySession) {
            auto* app = qobject_cast<BrevalonApplication*>(qApp);
            ASSERT_NE(app, nullptr);
            const QMetaObject::Connection wired =
                QObject::connect(app, &BrevalonApplication::quitRequested, &clock.window,
                                 &TfrmZizAza::CloseUnattended);
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(app, &quit);
            QObject::disconnect(wired);
        } else {
            clock.window.CloseUnattended();
        }
        EXPECT_FALSE(clock.window.isVisible());
        EXPECT_TRUE(clock.told.isEmpty());
        EXPECT_EQ(clock.saved(), -1);
    }
}

// A signal while the user is asked: the question gives way, one more try, and the end.
TEST(ClockWindow, ASignalWhileTheFailedSaveIsAskedAboutEndsTheClose) {
    ClosingClock clock;
    int asked = 0;
    ErrorReport::SetSaveFailurePresenter([&](const BrevalonError&) {
        ++asked;
        clock.window.CloseUnattended(); // the box would be dismissed; the presenter returns
        return ErrorReport::SaveFailureAnswer::Cancel;
    });
    EXPECT_TRUE(clock.window.close()) << "the clock stayed after the signal";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(clock.saved(), -1);
}

// Before the settings are loaded nothing is saved over them, whoever asks.
TEST(ClockWindow, ACloseBeforeTheStartEndedSavesNothing) {
    QTemporaryDir root;
    ScopedEnv appData("APPDATA", QFile::encodeName(root.path()));
    TfrmZizAza window;
    TfrmOptions options;
    window.SetPeers(nullptr, &options);
    window.SaveForSession([] { return false; });
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/Brevalon Clock/brevalon.ini"));
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/Brevalon Clock/Alarms.cfg"));
}

// The session manager's request saves but does not end the run: a cancelled logout leaves a
// clock whose later changes are saved at its real end.
TEST(ClockWindow, ASaveForTheSessionKeepsTheClockRunningAndSavingLater) {
    {
        ClosingClock clock;
        clock.block(false);
        clock.window.SaveForSession([] { return false; });
        EXPECT_EQ(clock.saved(), 672);
        EXPECT_TRUE(clock.window.isVisible());

        clock.options.Alarm().tbNewAlarmClick();
        clock.options.Alarm().EndEdit();
        EXPECT_TRUE(clock.window.close());
        EXPECT_EQ(clock.saved(), 2 * 672) << "the change after the session's save was lost";
    }
    // A failure while the session manager forbids talking goes to stderr, not to a box.
    ClosingClock blocked;
    bool asked = false;
    blocked.window.SaveForSession([&] { return asked = true, false; });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(blocked.told.isEmpty());
}
