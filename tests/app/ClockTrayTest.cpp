#include "app/ClockTray.h"
#include "app/ClockWindow.h"
#include "options/OptionsDialog.h"

#include <QAction>
#include <QMenu>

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
