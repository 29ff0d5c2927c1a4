#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {
// The virtual screen cut into two monitors side by side, the primary on the left, for the life
// of the object; `unplugRight` takes the right one away as a user unplugging it would.
struct TwoMonitors {
    TwoMonitors() {
        // Whatever a run that died half-way left behind goes first.
        for (const char* name : {"R", "L"})
            Desktop::run("xrandr", {"--delmonitor", name});
        Desktop::run("xrandr", {"--setmonitor", "L", "800/200x1200/300+0+0", "screen"});
        Desktop::run("xrandr", {"--setmonitor", "R", "800/200x1200/300+800+0", "none"});
        QThread::msleep(300);
    }
    ~TwoMonitors() {
        unplugRight();
        Desktop::run("xrandr", {"--delmonitor", "L"});
        QThread::msleep(300);
    }
    void unplugRight() {
        Desktop::run("xrandr", {"--delmonitor", "R"});
        QThread::msleep(300);
    }
};

void writeSettings(const PortableCopy& copy, QPoint at) {
    QFile settings(copy.folder() + "/brevalon.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[Position]\nKeepIt=1\nLeft=%1\nTop=%2\n[Size]\nKeepIt=1\n"
                                  "LastOne=200\n")
                       .arg(at.x())
                       .arg(at.y())
                       .toUtf8());
}
} // namespace

// A clock kept on the second monitor starts there, and its keys place it on that monitor's
// work area; once that monitor is gone, the next start brings it back onto the primary.
TEST(Monitors, AClockOnTheSecondMonitorStaysThereUntilItIsUnplugged) {
    TwoMonitors monitors;
    PortableCopy copy;
    copy.setStartSkin(DefaultClock());
    writeSettings(copy, {1000, 300});
    {
        ClockProcess clock(copy);
        const QString window = clock.waitForWindow();
        ASSERT_FALSE(window.isEmpty()) << clock.output().toStdString();
        EXPECT_TRUE(Desktop::waitUntil([&] {
            return Desktop::geometry(window) == QRect(1000, 300, 200, 200);
        })) << "moved off the monitor it was kept on: "
            << Desktop::geometry(window).x();
        // Page Up: the top right corner of the monitor that holds it.
        ASSERT_TRUE(Desktop::pressUntil(
            window, "Prior",
            [&] { return Desktop::geometry(window).topLeft() == QPoint(1400, 0); }))
            << Desktop::geometry(window).x() << "," << Desktop::geometry(window).y();
        ASSERT_EQ(clock.closeAndWait(window), 0) << clock.output().toStdString();
    }
    QFile settings(copy.folder() + "/brevalon.ini");
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings.readAll().contains("Left=1400\nTop=0\n"));

    monitors.unplugRight();
    ClockProcess clock(copy);
    const QString window = clock.waitForWindow();
    ASSERT_FALSE(window.isEmpty()) << clock.output().toStdString();
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(window).x() == 400; }))
        << "left where no one can reach it: " << Desktop::geometry(window).x();
}
