#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {
QByteArray settingsOf(const PortableCopy& copy) {
    QFile ini(copy.folder() + "/brevalon.ini");
    return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
}
} // namespace

// A kill, Ctrl+C in the terminal and a closed terminal (or a logout without a session manager)
// end the clock as Exit does: the settings and alarms are written, then it ends normally.
TEST(Signals, EndingSignalsCloseTheClockAsExitDoes) {
    const struct {
        int signo;
        const char* name;
        QPoint place;
    } cases[] = {
        {SIGTERM, "SIGTERM", {210, 130}},
        {SIGINT, "SIGINT", {330, 90}},
        {SIGHUP, "SIGHUP", {150, 250}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PortableCopy copy;
        TClock skin = DefaultClock();
        skin.Size = 200;
        copy.setStartSkin(skin);
        ClockProcess process(copy);
        const QString clock = process.waitForWindow();
        ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
        // Moved once the first redraw has sized it: that resize may otherwise put the window
        // back where the clock last knew it to be, before the move reached it.
        ASSERT_TRUE(
            Desktop::waitUntil([&] { return Desktop::geometry(clock).size() == QSize(200, 200); }));
        Desktop::run("xdotool", {"windowmove", clock, QString::number(c.place.x()),
                                 QString::number(c.place.y())});
        ASSERT_TRUE(
            Desktop::waitUntil([&] { return Desktop::geometry(clock).topLeft() == c.place; }));
        // The clock learns of the move from an event of its own that may still be on its way
        // when the window is seen in place; the signal is to find it arrived, and kept.
        QThread::msleep(500);
        ASSERT_EQ(Desktop::geometry(clock).topLeft(), c.place)
            << "the clock stays where it was put";
        ASSERT_FALSE(settingsOf(copy).contains("Left=")) << "nothing is written before the end";

        ::kill(pid_t(process.pid()), c.signo);
        EXPECT_EQ(process.waitForExit(), 0) << process.output().toStdString();
        EXPECT_TRUE(settingsOf(copy).contains(
            QStringLiteral("Left=%1\nTop=%2").arg(c.place.x()).arg(c.place.y()).toUtf8()))
            << settingsOf(copy).toStdString();
    }
}

// With only the tray icon showing, the window that takes the request is hidden; it still ends.
TEST(Signals, AHiddenClockEndsOnSigtermAndWritesItsSettings) {
    PortableCopy copy;
    copy.setStartSkin(DefaultClock());
    ClockProcess process(copy, {"-hide"});
    // The tray icon is the sign that the program is up.
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::windowsOf(process.pid()).isEmpty(); }));
    ::kill(pid_t(process.pid()), SIGTERM);
    EXPECT_EQ(process.waitForExit(), 0) << process.output().toStdString();
    EXPECT_TRUE(settingsOf(copy).contains("Left=")) << settingsOf(copy).toStdString();
}
