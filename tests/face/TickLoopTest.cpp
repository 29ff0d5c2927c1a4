#include "face/TickLoop.h"
#include "face/FaceRenderer.h"
#include "face/OffscreenClock.h"
#include "face/ScenePainter.h"
#include "face/SecondTimer.h"
#include "face/TickView.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {
// A clock window that records what the tick asked of it.
struct FakeView : TickView {
    TClock* clock = nullptr;
    QRect frame{100, 100, 60, 60};
    std::optional<QRect> stopwatch;
    TDateTime stopwatchTime = 0;
    bool onTop = false, showInForce = true, showSeconds = true;
    int shown = 0, shaped = 0, repaints = 0;
    std::vector<bool> layers;
    QStringList told;
    std::function<void()> whileTelling;

    bool ShowInForce() const override { return showInForce; }
    bool AlwaysOnTop() const override { return onTop; }
    bool ShowSeconds() const override { return showSeconds; }
    std::optional<QRect> StopwatchGeometry() const override { return stopwatch; }
    TDateTime StopwatchTime() const override { return stopwatchTime; }
    QRect ClockGeometry() const override { return frame; }
    void MoveClock(QPoint p) override { frame.moveTopLeft(p); }
    void ShowDrawArea() override { ++shown; }
    void ApplyLayer(bool on) override { layers.push_back(on); }
    void ShapeForm() override {
        ++shaped;
        frame.setSize(QSize(clock->Size, clock->Size));
    }
    qreal ratio = 1; // the desktop's scale
    QSize DrawAreaSize() const override { return (QSizeF(frame.size()) * ratio).toSize(); }
    bool Shown() const override { return showInForce; }
    void Repaint() override { ++repaints; }
    void Tell(const QString& m) override {
        told << m;
        if (whileTelling)
            whileTelling();
    }
};

class TickLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        fClock = DefaultClock();
        fClock.Size = 60;
        fView.clock = &fClock;
        fLoop.Now = [this] {
            return fNow;
        };
    }
    void at(int h, int m, int s) { fNow = QDateTime(QDate(2026, 12, 12), QTime(h, m, s)); }
    QImage face(double inner, double outer) {
        QImage image(60, 60, QImage::Format_RGB32);
        FaceRenderer().Redraw(inner, outer, image, fClock);
        return image;
    }
    int shownBitmap() const { return fLoop.Scene().face == &fLoop.bm[0] ? 0 : 1; }

    TClock fClock;
    FakeView fView;
    TickLoop fLoop{fView, fClock};
    QDateTime fNow;
};
} // namespace

TEST_F(TickLoopTest, FirstTickDrawsEverythingAndLaterTicksMoveOnlyTheMarker) {
    at(10, 10, 30);
    fLoop.UpdateClock(); // before the first tick: nothing
    EXPECT_EQ(fLoop.FaceState(), TickLoop::NothingDrawn);
    EXPECT_EQ(fView.shaped, 0);
    EXPECT_EQ(fLoop.InitialisedMark(), -1);

    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shown, 1);
    EXPECT_EQ(fView.layers, std::vector<bool>{false});
    EXPECT_EQ(fView.shaped, 1);
    EXPECT_EQ(fLoop.FaceState(), 10);
    EXPECT_EQ(fLoop.InitialisedMark(), 0);
    // Bitmap 0 shows minute 10, bitmap 1 waits with minute 11; both with the hour of 10:11.
    const TickAngles t(QTime(10, 10, 30));
    EXPECT_EQ(shownBitmap(), 0);
    EXPECT_EQ(fLoop.bm[0], face(t.HourAlfa, t.MinAlfaMy));
    EXPECT_EQ(fLoop.bm[1], face(t.HourAlfa, t.MinAlfaNext));
    // The first tick leaves the marker in the middle and the first label in place.
    EXPECT_EQ(fLoop.Scene().marker.centre, QPointF(0, 0));
    EXPECT_EQ(fLoop.Scene().marker.radius, 5);
    EXPECT_EQ(fLoop.Scene().readout.text, "12:34:56 AM");

    at(10, 10, 31);
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shaped, 1);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:10:31 AM");
    EXPECT_NEAR(fLoop.Scene().marker.centre.y(), -55, 1e-9); // half past: 6 o'clock
    EXPECT_EQ(shownBitmap(), 0);
}

// A full redraw asked for before the first tick (T pressed at once) leaves that tick to show the
// face and create the marker and read-out.
// Moved to a monitor of another scale, the clock renders its faces again for the new pixels, once,
// at the next tick; a hidden clock renders no face at a new minute until it is shown again.
TEST_F(TickLoopTest, FacesFollowTheScaleAndAHiddenClockRendersNone) {
    at(10, 10, 30);
    fLoop.Timer1Timer();
    ASSERT_EQ(fView.shaped, 1);
    fView.ratio = 2;
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shaped, 2);
    EXPECT_EQ(fLoop.bm[0].size(), QSize(120, 120));
    EXPECT_EQ(fLoop.bm[1].size(), QSize(120, 120));
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shaped, 2) << "redrawn at every tick";

    fView.ratio = 1;
    fLoop.Timer1Timer();
    fView.showInForce = false;
    const qint64 before[] = {fLoop.bm[0].cacheKey(), fLoop.bm[1].cacheKey()};
    at(10, 11, 0);
    fLoop.Timer1Timer();
    at(10, 12, 0);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.bm[0].cacheKey(), before[0]) << "a face rendered while hidden";
    EXPECT_EQ(fLoop.bm[1].cacheKey(), before[1]) << "a face rendered while hidden";

    // Shown again, before any tick: the face of this very minute, and the next one prepared.
    fView.showInForce = true;
    at(10, 12, 1);
    fLoop.CatchUpFaces();
    const int i = shownBitmap();
    const TickAngles now(QTime(10, 12, 1));
    EXPECT_EQ(fLoop.bm[i], face(now.HourAlfa, now.MinAlfaMy));
    EXPECT_EQ(fLoop.bm[1 - i], face(now.HourAlfa, now.MinAlfaNext));

    // Moved to a monitor of another scale while hidden: shown again, it has faces for it before
    // its next tick.
    fView.showInForce = false;
    fView.ratio = 2;
    at(10, 12, 2);
    fLoop.Timer1Timer();
    fView.showInForce = true;
    fLoop.CatchUpFaces();
    EXPECT_EQ(fLoop.bm[0].size(), QSize(120, 120));
    EXPECT_EQ(fLoop.bm[1].size(), QSize(120, 120));
}

TEST_F(TickLoopTest, ARedrawAskedBeforeTheFirstTickStillShowsTheFace) {
    at(10, 10, 30);
    fLoop.RequestFullRedraw();
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shown, 1);
    EXPECT_EQ(fLoop.FaceState(), 10);
    EXPECT_TRUE(fLoop.Scene().readout.created);
    EXPECT_TRUE(fLoop.Scene().marker.created);
}

// The read-out shows seconds when asked to, and always while the stopwatch runs.
TEST_F(TickLoopTest, TheStopwatchForcesSecondsOnTheReadout) {
    struct Case {
        bool showSeconds, stopwatch;
        const char* text;
    } cases[] = {
        {false, false, "10:10 AM"}, {false, true, "12:02:05 AM"}, {true, false, "10:10:01 AM"}};
    for (const Case& c : cases) {
        FakeView view;
        view.clock = &fClock;
        TickLoop loop(view, fClock);
        loop.Now = [this] {
            return fNow;
        };
        view.showSeconds = c.showSeconds;
        at(10, 10, 0);
        loop.Timer1Timer();
        if (c.stopwatch) {
            view.stopwatch = QRect(300, 500, 201, 80);
            view.stopwatchTime = DateTime::FromDateAndTime(QDate(1899, 12, 30), QTime(0, 2, 5));
        }
        at(10, 10, 1);
        loop.Timer1Timer();
        EXPECT_EQ(loop.Scene().readout.text, c.text) << c.showSeconds << c.stopwatch;
    }
}

// The read-out's texts for the rest of the minute are made when the minute or the pattern
// changes, the one shown among them, so that they can be laid out together.
TEST_F(TickLoopTest, TheRestOfTheMinutesTextsAreMadeAhead) {
    at(10, 10, 56);
    fLoop.Timer1Timer();
    at(10, 10, 57);
    fLoop.Timer1Timer();
    const QStringList ahead = fLoop.Scene().readout.ahead;
    EXPECT_EQ(ahead, (QStringList{"10:10:57 AM", "10:10:58 AM", "10:10:59 AM"}));
    at(10, 10, 58);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.Scene().readout.ahead, ahead);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:10:58 AM");
    at(10, 10, 59);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.Scene().readout.text, "10:10:59 AM");
    at(10, 10, 40); // set back
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.Scene().readout.ahead.size(), 20);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:10:40 AM");
    at(10, 10, 52); // a jump forward within the minute
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.Scene().readout.ahead.size(), 20);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:10:52 AM");
    at(10, 11, 0);
    fLoop.Timer1Timer();
    const QStringList minute = fLoop.Scene().readout.ahead;
    ASSERT_EQ(minute.size(), 60);
    EXPECT_EQ(minute.front(), "10:11:00 AM");
    EXPECT_EQ(minute.back(), "10:11:59 AM");
    fView.showSeconds = false;
    at(10, 11, 1);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.Scene().readout.ahead, QStringList(59, "10:11 AM"));
    EXPECT_EQ(fLoop.Scene().readout.text, "10:11 AM");
}

TEST_F(TickLoopTest, MinuteChangesSwapTheBitmapsAndJumpsUseTheNewParity) {
    at(10, 10, 58);
    fLoop.Timer1Timer();
    const QImage preparedForEleven = fLoop.bm[1];
    at(10, 11, 0);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.FaceState(), 11);
    EXPECT_EQ(shownBitmap(), 1);
    EXPECT_EQ(fLoop.bm[1], preparedForEleven); // shown as prepared, not rendered again
    const TickAngles eleven(QTime(10, 11));
    EXPECT_EQ(fLoop.bm[0], face(eleven.HourAlfa, eleven.MinAlfaNext));

    // The system time jumps ahead: the bitmap of the new minute's parity shows until the next
    // change, and the next minute is rendered at once.
    at(10, 14, 5);
    fLoop.Timer1Timer();
    EXPECT_EQ(fLoop.FaceState(), 14);
    EXPECT_EQ(shownBitmap(), 0);
    const TickAngles fourteen(QTime(10, 14));
    EXPECT_EQ(fLoop.bm[1], face(fourteen.HourAlfa, fourteen.MinAlfaNext));
    EXPECT_EQ(fView.shaped, 1);
}

TEST_F(TickLoopTest, RedrawRequestsAndAppearance) {
    at(10, 10, 0);
    fLoop.Timer1Timer();
    fClock.Size = 80;
    fClock.OuterBand.Edge = fClock.InnerBand.Edge = 70; // marker radius 0
    fClock.SecStyle = 3;
    fClock.Digit.Position = 0;
    fView.onTop = true;
    fLoop.UpdateClock(); // at once
    EXPECT_EQ(fView.shaped, 2);
    EXPECT_EQ(fLoop.bm[0].size(), QSize(80, 80));
    EXPECT_EQ(fLoop.bm[1].size(), QSize(80, 80));
    EXPECT_EQ(fLoop.Scene().marker.radius, 0);
    EXPECT_FALSE(fLoop.Scene().marker.visible);
    EXPECT_FALSE(fLoop.Scene().readout.visible);
    EXPECT_EQ(fView.layers, (std::vector<bool>{false, true}));

    // Deferred to the next tick; while hidden the layer is left alone but the shape applies.
    fView.showInForce = false;
    fLoop.RequestFullRedraw();
    EXPECT_EQ(fView.shaped, 2);
    at(10, 10, 1);
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.shaped, 3);
    EXPECT_EQ(fView.layers.size(), 2u);
}

TEST_F(TickLoopTest, AMissingTextureIsToldOnceWhileTicksGoOn) {
    fClock.TexStyle.setText("/nowhere/missing.bmp");
    at(10, 10, 0);
    // The box stays up for three seconds and a minute change: the ticks keep coming.
    fView.whileTelling = [&] {
        for (int s : {1, 2, 3}) {
            at(10, 10, s);
            fLoop.Timer1Timer();
        }
        at(10, 11, 0);
        fLoop.Timer1Timer();
    };
    fLoop.Timer1Timer();
    EXPECT_EQ(fView.told, QStringList{"Texture file not found."});
    // The tick that opened the box did not put its older minute back.
    EXPECT_EQ(fLoop.FaceState(), 11);
    EXPECT_EQ(shownBitmap(), 1);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:11:00 AM");

    // Every full redraw tells again, once.
    fView.whileTelling = nullptr;
    fLoop.UpdateClock();
    EXPECT_EQ(fView.told.size(), 2);
}

TEST_F(TickLoopTest, ALongAlarmNeverBringsBackAnOlderMinute) {
    at(10, 10, 0);
    fLoop.Timer1Timer();
    int rings = 0;
    fLoop.findDueAlarm = [&](TDateTime) {
        return rings == 0 ? 4 : -1;
    };
    fLoop.ringAlarm = [&](int index, TDateTime, bool) {
        if (index < 0)
            return;
        ++rings;
        // The presentation stays open for three minutes; the clock ticks on inside it.
        for (QTime t : {QTime(10, 11, 0), QTime(10, 12, 0), QTime(10, 13, 2)}) {
            at(10, t.minute(), t.second());
            fLoop.Timer1Timer();
        }
    };
    at(10, 10, 2);
    fLoop.Timer1Timer();
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(fLoop.FaceState(), 13);
    EXPECT_EQ(shownBitmap(), 1);
    EXPECT_EQ(fLoop.Scene().readout.text, "10:13:02 AM");
    const TickAngles thirteen(QTime(10, 13));
    EXPECT_EQ(fLoop.bm[0], face(thirteen.HourAlfa, thirteen.MinAlfaNext));
}

TEST_F(TickLoopTest, TheStopwatchLeadsTheTimeAndTheWindow) {
    at(10, 10, 0);
    fLoop.Timer1Timer();
    int polled = 0;
    TDateTime polledAt = 0;
    fLoop.findDueAlarm = [&](TDateTime now) {
        ++polled;
        polledAt = now;
        return -1;
    };
    fView.stopwatch = QRect(300, 500, 201, 80);
    fView.stopwatchTime = DateTime::FromDateAndTime(QDate(1899, 12, 30), QTime(0, 2, 5));
    at(10, 10, 1);
    fLoop.Timer1Timer();
    // Above the stopwatch, centred: 300 - Round(30 - 100.5) = 370.
    EXPECT_EQ(fView.frame.topLeft(), QPoint(370, 440));
    // The face and read-out show the elapsed time, seconds included; alarms use the real time.
    EXPECT_EQ(fLoop.Scene().readout.text, "12:02:05 AM");
    EXPECT_EQ(fLoop.FaceState(), 2);
    EXPECT_EQ(polled, 1);
    EXPECT_EQ(DateTime::ToQTime(polledAt), QTime(10, 10, 1));

    // While a sound plays the schedule is not asked.
    fLoop.presenting = [] {
        return true;
    };
    fLoop.Timer1Timer();
    EXPECT_EQ(polled, 1);
}

// The picture kept up to date by painting only what changed equals one painted afresh.
TEST(OffscreenClock, RepaintingOnlyWhatChangedShowsTheWholeScene) {
    TClock clock = DefaultClock();
    clock.Size = 200;
    clock.SecStyle = 8;
    clock.Digit.Position = 3;
    clock.TexStyle.setText("16");
    OffscreenClock view(clock);
    QTime time(9, 58, 50);
    view.Tick().Now = [&] {
        return QDateTime(QDate(2026, 12, 12), time);
    };
    for (int i = 0; i < 150; ++i) {
        view.Tick().Timer1Timer();
        QImage fresh(200, 200, QImage::Format_RGB32);
        QPainter painter(&fresh);
        ScenePainter().Paint(painter, fresh.size(), view.Tick().Scene());
        painter.end();
        ASSERT_EQ(view.Picture(), fresh) << time.toString().toStdString();
        time = time.addSecs(i % 7 == 0 ? 61 : 1); // minute changes and jumps too
    }
}

// The tick lands just after each turn of the second, whenever it was started; a fast test clock
// ticks at its own interval.
TEST(SecondTimer, TicksJustAfterEachTurnOfTheSecond) {
    static_assert(SecondTimer::Margin > 0, "a tick before the turn shows the old second");
    for (const qint64 now : {0LL, 1LL, 250LL, 997LL, 999LL, 1000LL, -1LL, 1765620000123LL}) {
        const int delay = SecondTimer::Delay(now);
        EXPECT_GT(delay, 0) << now;
        EXPECT_LE(delay, 1000 + SecondTimer::Margin) << now;
        EXPECT_EQ(((now + delay) % 1000 + 1000) % 1000, SecondTimer::Margin) << now;
    }

    // The next tick is armed before this one runs, so that a box it opens cannot hold up the
    // ones after it; it is armed from the time of the tick.
    SecondTimer timer;
    qint64 now = 997;
    timer.Now = [&] {
        return now;
    };
    timer.start();
    now = 1002;
    bool armed = false;
    QObject::connect(&timer, &SecondTimer::timeout, [&] { armed = timer.isActive(); });
    QSignalSpy ticks(&timer, &SecondTimer::timeout);
    ASSERT_TRUE(ticks.wait(2000));
    EXPECT_TRUE(armed) << "the next tick was not armed before this one ran";
    EXPECT_GT(timer.remainingTime(), 900);

    timer.setInterval(50);
    EXPECT_LE(timer.remainingTime(), 50);
}
