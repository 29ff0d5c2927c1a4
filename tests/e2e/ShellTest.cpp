#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {
// The tray hosts that serve this test desktop: those whose display is ours.
QList<pid_t> trayHostsOfThisDisplay() {
    QList<pid_t> found;
    const QByteArray display = "DISPLAY=" + qgetenv("DISPLAY");
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(entry.toInt(&number));
        QFile comm("/proc/" + entry + "/comm");
        if (!number || !comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "trayer")
            continue;
        QFile environ("/proc/" + entry + "/environ");
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(display))
            found << pid;
    }
    return found;
}

// The clock after its first tick, with its tray icon.
struct RunningClock {
    PortableCopy copy;
    std::optional<ClockProcess> process;
    QString window;

    explicit RunningClock(const TClock& skin = DefaultClock()) {
        copy.setStartSkin(skin);
        process.emplace(copy);
        window = process->waitForWindow();
        Desktop::waitUntil(
            [&] { return Desktop::geometry(window).size() == QSize(skin.Size, skin.Size); });
    }
    QPoint at() const { return Desktop::geometry(window).topLeft(); }
    void key(const QString& name) const {
        Desktop::run("xdotool", {"key", "--window", window, name});
    }
    bool movesTo(QPoint p) const {
        return Desktop::waitUntil([&] { return at() == p; }, 5000);
    }
    // The small window docked in the tray host.
    QString trayIcon() const { return Desktop::trayIconOf(process->pid()); }
};

QRect workArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

TEST(Shell, TheTrayIconOpensItsMenuAndShowsAHiddenClock) {
    RunningClock clock;
    ASSERT_FALSE(clock.window.isEmpty());
    const QString icon = clock.trayIcon();
    ASSERT_FALSE(icon.isEmpty()) << "no tray icon docked";

    // The right button opens the menu.
    Desktop::run("xdotool", {"mousemove", "--window", icon, "5", "5", "click", "3"});
    QString menu;
    ASSERT_TRUE(Desktop::waitUntil([&] {
        for (const QString& w : Desktop::windowsOf(clock.process->pid()))
            if (w != clock.window && w != icon && Desktop::isViewable(w) &&
                Desktop::geometry(w).height() > 60)
                menu = w;
        return !menu.isEmpty();
    })) << "no menu";
    Desktop::keep(Desktop::grab(menu), "tray-menu");
    Desktop::run("xdotool", {"key", "Escape"});

    // H hides the clock; on this docked icon a single click leaves it hidden, a double-click
    // shows it again.
    clock.key("h");
    EXPECT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(clock.window); }));
    Desktop::run("xdotool", {"mousemove", "--window", icon, "5", "5", "click", "1"});
    QThread::msleep(1500);
    EXPECT_FALSE(Desktop::isViewable(clock.window)) << "a single click showed the clock";
    Desktop::run("xdotool", {"mousemove", "--window", icon, "5", "5", "click", "--repeat", "2",
                             "--delay", "80", "1"});
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::isViewable(clock.window); }));
}

TEST(Shell, KeysMoveTheClockAndSnapItToTheWorkArea) {
    RunningClock clock;
    ASSERT_FALSE(clock.window.isEmpty());
    const QRect area = workArea();
    clock.key("Home");
    EXPECT_TRUE(clock.movesTo(QPoint(0, 0))) << clock.at().x() << "," << clock.at().y();
    Desktop::keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "after-home");

    clock.key("Next"); // Page Down
    const QPoint bottomRight(area.right() + 1 - 400, area.bottom() + 1 - 400);
    EXPECT_TRUE(clock.movesTo(bottomRight)) << clock.at().x() << "," << clock.at().y();
    Desktop::keep(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), "after-page-down");

    // A step of 5 away from an edge is pulled back onto it; in the open it is 5.
    clock.key("Left");
    EXPECT_FALSE(clock.movesTo(bottomRight - QPoint(5, 0)));
    EXPECT_EQ(clock.at(), bottomRight);
    Desktop::run("xdotool", {"windowmove", clock.window, "300", "300"});
    ASSERT_TRUE(clock.movesTo(QPoint(300, 300)));
    clock.key("Right");
    EXPECT_TRUE(clock.movesTo(QPoint(305, 300)));
    clock.key("Up");
    EXPECT_TRUE(clock.movesTo(QPoint(305, 295)));
}

TEST(Shell, KeypadPlusGrowsTheClockToItsLargestSize) {
    TClock skin = DefaultClock();
    skin.Size = 995;
    RunningClock clock(skin);
    ASSERT_FALSE(clock.window.isEmpty());
    ASSERT_GT(workArea().height(), 995);
    clock.key("KP_Add");
    EXPECT_TRUE(Desktop::waitUntil(
        [&] { return Desktop::geometry(clock.window).size() == QSize(1000, 1000); }));
    clock.key("KP_Add");
    EXPECT_EQ(Desktop::geometry(clock.window).size(), QSize(1000, 1000));
}

TEST(Shell, DraggingWithTheLeftButtonMovesTheClock) {
    RunningClock clock;
    ASSERT_FALSE(clock.window.isEmpty());
    Desktop::run("xdotool", {"windowmove", clock.window, "300", "300"});
    ASSERT_TRUE(clock.movesTo(QPoint(300, 300)));
    Desktop::run("xdotool",
                 {"mousemove", "--window", clock.window, "200", "200", "mousedown", "1"});
    // The window manager takes the pointer over after the first moves, at its own pace: the
    // drag must move the window, by however many of the steps it saw.
    for (int i = 1; i <= 20; ++i)
        Desktop::run("xdotool", {"mousemove_relative", "--", "6", "4"});
    Desktop::run("xdotool", {"mouseup", "1"});
    EXPECT_TRUE(Desktop::waitUntil([&] {
        const QPoint moved = clock.at() - QPoint(300, 300);
        return moved.x() >= 24 && moved.y() >= 16;
    })) << clock.at().x()
        << "," << clock.at().y();
}

TEST(Shell, TKeyOpensTheStopwatchUnderTheClockAndTheRightButtonTheOptions) {
    RunningClock clock;
    ASSERT_FALSE(clock.window.isEmpty());
    Desktop::run("xdotool", {"windowmove", clock.window, "300", "200"});
    ASSERT_TRUE(clock.movesTo(QPoint(300, 200)));
    const auto newWindow = [&](const QStringList& before) {
        QString found;
        Desktop::waitUntil([&] {
            for (const QString& w : Desktop::windowsOf(clock.process->pid()))
                if (!before.contains(w) && Desktop::isViewable(w) &&
                    Desktop::geometry(w).width() > 64)
                    found = w;
            return !found.isEmpty();
        });
        return found;
    };

    QStringList before = Desktop::windowsOf(clock.process->pid());
    clock.key("t");
    const QString stopwatch = newWindow(before);
    ASSERT_FALSE(stopwatch.isEmpty()) << "no stopwatch window";
    // Just below the clock, centred under it (the window manager's frame aside).
    const QRect placed = Desktop::geometry(stopwatch);
    EXPECT_NEAR(placed.center().x(), 300 + 200, 40);
    EXPECT_GE(placed.top(), 200 + 400);
    EXPECT_LE(placed.top(), 200 + 400 + 40);

    // Start: the face shows the elapsed time, and the read-out counts.
    Desktop::click(stopwatch, {12 + 15, 15});
    const QImage started = Desktop::grab(clock.window);
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::grab(clock.window) != started; }, 5000))
        << "the stopwatch does not count";
    QThread::msleep(2500);
    Desktop::keep(Desktop::grab(clock.window), "stopwatch-counting");
    Desktop::keep(Desktop::grab(stopwatch), "stopwatch-window");
    Desktop::run("wmctrl", {"-i", "-c", stopwatch});
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(stopwatch); }));

    before = Desktop::windowsOf(clock.process->pid());
    Desktop::run("xdotool", {"mousemove", "--window", clock.window, "200", "200", "click", "3"});
    const QString options = newWindow(before);
    EXPECT_FALSE(options.isEmpty()) << "the right button opened no options dialog";
}

TEST(Shell, TheIconReturnsWithANewTrayHostAndWithoutOneASecondStartShowsTheClock) {
    RunningClock clock;
    ASSERT_FALSE(clock.window.isEmpty());
    ASSERT_FALSE(clock.trayIcon().isEmpty());
    // This desktop's tray host only: never a tray host of the user's own desktop.
    const QList<pid_t> hosts = trayHostsOfThisDisplay();
    ASSERT_FALSE(hosts.isEmpty());
    for (const pid_t host : hosts)
        ASSERT_EQ(::kill(host, SIGTERM), 0) << std::strerror(errno);
    ASSERT_TRUE(Desktop::waitUntil([] { return trayHostsOfThisDisplay().isEmpty(); }));

    // With no tray host, a hidden clock can only come back through a second start.
    clock.key("h");
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(clock.window); }));
    {
        ClockProcess second(clock.copy);
        EXPECT_EQ(second.waitForExit(), 0);
    }
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::isViewable(clock.window); }));

    // A new tray host gets the icon at once. It stays for the tests after this one and ends
    // with the X server; it holds none of this test's descriptors, whose open pipes would keep
    // the test runner waiting.
    Desktop::run("bash", {"-c", "for fd in $(ls /proc/$$/fd); do [ \"$fd\" -gt 2 ] && "
                                "eval \"exec $fd>&-\"; done; setsid -f trayer --edge bottom "
                                "--align right --widthtype pixel --width 200 --heighttype pixel "
                                "--height 32 </dev/null >/dev/null 2>&1"});
    EXPECT_FALSE(clock.trayIcon().isEmpty()) << "the icon did not come back";
}
