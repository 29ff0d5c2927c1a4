#include "app/ClockTray.h"
#include "app/ClockWindow.h"
#include "options/OptionsDialog.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

TEST(ClockTray, TheMenuHasShowHideOptionsAndExit) {
    ClockTray tray;
    QStringList items;
    for (QAction* action : tray.Menu()->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (QStringList{"Show", "Hide", "-", "Options", "-", "Exit"}));
    EXPECT_TRUE(tray.mShow->isChecked());
    EXPECT_EQ(tray.Menu()->defaultAction(), tray.mShow);
    EXPECT_TRUE(tray.mShow->font().bold());
    tray.mHide->trigger();
    EXPECT_TRUE(tray.mHide->isChecked());
    EXPECT_FALSE(tray.mShow->isChecked());
}

TEST(ClockTray, HidingIsRememberedAndOptionsThenOpenOnTheAlarms) {
    TfrmZizAza clock;
    TfrmOptions options;
    clock.SetPeers(nullptr, &options);
    clock.show();
    EXPECT_TRUE(clock.ShowInForce());
    clock.mHideClick();
    EXPECT_FALSE(clock.isVisible());
    EXPECT_FALSE(clock.ShowInForce());
    // The dialog is already up: Options only brings it forward, on the alarms page.
    options.show();
    clock.mPropertiesClick();
    EXPECT_EQ(options.Page(), 2);
    clock.ShowUp();
    EXPECT_TRUE(clock.isVisible());
    EXPECT_TRUE(clock.Tray().mShow->isChecked());
}

// Which activations show the clock: on a tray that docks the icon's window a double-click only;
// on a StatusNotifierItem host, which reports single activations alone, the left click.
TEST(ClockTray, TheActivationThatShowsTheClockFollowsTheTrayHost) {
    struct Case {
        bool docked;
        QSystemTrayIcon::ActivationReason reason;
        int shows;
    } cases[] = {
        {true, QSystemTrayIcon::DoubleClick, 1}, {true, QSystemTrayIcon::Trigger, 0},
        {false, QSystemTrayIcon::Trigger, 1},    {false, QSystemTrayIcon::DoubleClick, 1},
        {false, QSystemTrayIcon::Context, 0},    {true, QSystemTrayIcon::MiddleClick, 0},
    };
    for (const Case& c : cases) {
        ClockTray tray;
        tray.DockedWindow = [&] {
            return c.docked;
        };
        int shown = 0;
        QObject::connect(&tray, &ClockTray::showRequested, [&] { ++shown; });
        emit tray.Icon()->activated(c.reason);
        EXPECT_EQ(shown, c.shows) << c.docked << " " << int(c.reason);
    }
}
