/*
 * Runs the clock window inside the test process, puts another window over it, and checks
 * ApplyLayer through the window manager's stacking list and _NET_WM_STATE. `settle` pumps this
 * process's own event loop while it polls, because here the widgets belong to the test.
 */
#include "ClockProcess.h"

#include "app/ClockWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {
// Waits while this process keeps handling its own window's events.
bool settle(const std::function<bool()>& condition) {
    // Gives up after 20 s; each round handles events for up to 50 ms.
    const QDeadlineTimer deadline(20000);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

QString id(const QWidget& w) {
    // Same form as `stacking()` builds, so the two can be compared as strings.
    return QStringLiteral("0x%1").arg(w.winId(), 0, 16);
}

// The window manager's stacking order, bottom to top.
QStringList stacking() {
    const QString list = Desktop::run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"});
    QStringList ids;
    for (const QString& part : list.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << QStringLiteral("0x%1").arg(part.trimmed().toULongLong(nullptr, 16), 0, 16);
    return ids;
}
} // namespace

TEST(WindowLayer, AlwaysOnTopIsHonouredByTheWindowManager) {
    TfrmZizAza clock;
    clock.show();
    ASSERT_TRUE(settle([&] { return Desktop::isViewable(id(clock)); }));

    QWidget other;
    other.setWindowTitle("other window");
    // Same geometry, so the other window fully covers the clock.
    other.setGeometry(clock.geometry());
    other.show();
    ASSERT_TRUE(settle([&] { return Desktop::isViewable(id(other)); }));
    other.activateWindow();
    other.raise();
    ASSERT_TRUE(
        settle([&] { return stacking().indexOf(id(other)) > stacking().indexOf(id(clock)); }));

    clock.ApplyLayer(true);
    EXPECT_TRUE(settle([&] {
        return Desktop::property(id(clock), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
    }));
    EXPECT_TRUE(
        settle([&] { return stacking().indexOf(id(clock)) > stacking().indexOf(id(other)); }));
    // Raising the other window no longer covers the clock.
    other.raise();
    other.activateWindow();
    // Sends the raise and activate requests on before the stacking is polled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(
        settle([&] { return stacking().indexOf(id(clock)) > stacking().indexOf(id(other)); }));

    clock.ApplyLayer(false);
    EXPECT_TRUE(settle([&] {
        return !Desktop::property(id(clock), "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
    }));
    EXPECT_TRUE(clock.isVisible()) << "changing the layer hid the window";
}
