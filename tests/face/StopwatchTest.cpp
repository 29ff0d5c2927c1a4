#include "face/StopwatchWindow.h"

#include <QPixmap>
#include <QTest>
#include <QTime>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
QTime shown(const TfrmTimer& timer) {
    return DateTime::ToQTime(timer.TimePass());
}
void events(TfrmTimer& timer, int n) {
    for (int i = 0; i < n; ++i)
        timer.Timer1Timer();
}
} // namespace

TEST(Stopwatch, TheButtonsCountPauseAndStop) {
    TfrmTimer timer;
    int redraws = 0;
    timer.RequestFullRedraw = [&] {
        ++redraws;
    };
    EXPECT_EQ(timer.windowTitle(), "  Timer");
    timer.show();
    EXPECT_FALSE(timer.Timer1.isActive()) << "opens stopped";

    timer.tbRun->click();
    EXPECT_TRUE(timer.Timer1.isActive());
    EXPECT_EQ(redraws, 1);
    events(timer, 65);
    EXPECT_EQ(shown(timer), QTime(0, 1, 5));

    // Paused: the timer runs on but adds nothing; Start resumes from the value.
    timer.tbPause->click();
    events(timer, 10);
    EXPECT_EQ(shown(timer), QTime(0, 1, 5));
    timer.tbRun->click();
    EXPECT_FALSE(timer.tbPause->isChecked());
    events(timer, 1);
    EXPECT_EQ(shown(timer), QTime(0, 1, 6));

    // Stop keeps the value; the next Start begins at zero.
    timer.tbStop->click();
    EXPECT_FALSE(timer.Timer1.isActive());
    EXPECT_EQ(shown(timer), QTime(0, 1, 6));
    timer.tbRun->click();
    EXPECT_EQ(shown(timer), QTime(0, 0, 0));

    // Closed while running, then opened again: stopped at zero.
    events(timer, 3);
    timer.hide();
    EXPECT_TRUE(timer.Timer1.isActive()) << "closing does not stop it";
    timer.show();
    EXPECT_FALSE(timer.Timer1.isActive());
    EXPECT_EQ(timer.TimePass(), 0);
}

// Minimised and restored is no new opening: the count runs on.
TEST(Stopwatch, ARestoreFromMinimisedKeepsTheCount) {
    TfrmTimer timer;
    timer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&timer));
    timer.tbRun->click();
    events(timer, 5);
    timer.showMinimized();
    QTest::qWait(50);
    timer.showNormal();
    QTest::qWait(50);
    EXPECT_TRUE(timer.Timer1.isActive());
    EXPECT_EQ(shown(timer), QTime(0, 0, 5));

    // Closed while minimised, then opened: afresh.
    timer.showMinimized();
    QTest::qWait(50);
    timer.hide();
    timer.show();
    EXPECT_FALSE(timer.Timer1.isActive());
    EXPECT_EQ(timer.TimePass(), 0);
}

TEST(Stopwatch, LongRunsWrapRoundTheDay) {
    TfrmTimer timer;
    timer.tbRun->click();
    events(timer, 12 * 3600);
    EXPECT_EQ(shown(timer), QTime(12, 0, 0));
    events(timer, 12 * 3600);
    EXPECT_EQ(shown(timer), QTime(0, 0, 0));
    EXPECT_EQ(timer.TimePass(), 1.0) << "exactly one day, nothing lost to rounding";
}

// The buttons' pictures are drawn for the screen's scale, not a small picture blown up.
TEST(Stopwatch, ThePicturesAreDrawnForTheScreensScale) {
    TfrmTimer timer;
    for (QToolButton* b : {timer.tbRun, timer.tbPause, timer.tbStop})
        for (const qreal ratio : {1.0, 1.5, 2.0}) {
            const QPixmap picture = b->icon().pixmap(QSize(24, 24), ratio);
            EXPECT_EQ(picture.size(), QSize(24, 24) * ratio) << ratio;
            EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), ratio);
        }
}
