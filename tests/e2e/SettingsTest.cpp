/*
 * End-to-end tests of what the clock restores and how it starts. The first test writes a round
 * skin file and a brevalon.ini that names it, then starts the clock and checks that skin is in
 * use. It then moves and enlarges the clock, closes it, checks the saved ini text, and starts
 * again to see the same place and size. The second test starts with -x -HIDE and checks that only
 * a small tray window ever becomes viewable.
 */
#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

// What the clock keeps between runs: where it was, how big, which skin.
TEST(Settings, TheNextStartComesBackWhereTheLastEnded) {
    PortableCopy copy;
    TClock skin = DefaultClock();
    skin.Size = 300;
    copy.setStartSkin(skin);
    // The skin in use is a round one of a gallery, named in the settings.
    TClock round = skin;
    round.SqrShape = 0;
    QDir().mkpath(copy.folder() + "/Skins/Mine");
    QFile roundFile(copy.folder() + "/Skins/Mine/Round.clk");
    ASSERT_TRUE(roundFile.open(QIODevice::WriteOnly));
    // The skin file is the raw bytes of the TClock record.
    roundFile.write(reinterpret_cast<const char*>(&round), sizeof round);
    roundFile.close();
    QFile settings(copy.folder() + "/brevalon.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // KeepIt=1 with LastOne=300 makes the start size come from the settings.
    settings.write("[Default]\nSkin=Mine/Round.clk\n[Size]\nKeepIt=1\nLastOne=300\n");
    settings.close();
    const QRgb desk = Desktop::background();
    const auto isRound = [&](const QString& clock) {
        // A round face leaves the corner pixel at 8,8 showing the desktop, which a square face
        // would cover.
        return Desktop::waitUntil([&] { return Desktop::grab(clock).pixel(8, 8) == desk; });
    };
    {
        ClockProcess first(copy);
        const QString clock = first.waitForWindow();
        ASSERT_FALSE(clock.isEmpty()) << first.output().toStdString();
        ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 300; }));
        EXPECT_TRUE(isRound(clock)) << "the skin named in the settings is not the one in use";
        Desktop::run("xdotool", {"windowmove", clock, "240", "160"});
        ASSERT_TRUE(Desktop::waitUntil(
            [&] { return Desktop::geometry(clock).topLeft() == QPoint(240, 160); }));
        // One keypad plus takes the 300-pixel clock to 310.
        Desktop::press(clock, "KP_Add");
        ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 310; }));
        ASSERT_EQ(first.closeAndWait(clock), 0) << first.output().toStdString();
    }
    QFile ini(copy.folder() + "/brevalon.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    // Left and Top must be written on adjacent lines.
    EXPECT_TRUE(text.contains("Left=240\nTop=160")) << text.toStdString();
    EXPECT_TRUE(text.contains("LastOne=310")) << text.toStdString();
    EXPECT_TRUE(text.contains("Skin=Mine/Round.clk")) << text.toStdString();

    ClockProcess second(copy);
    const QString clock = second.waitForWindow();
    ASSERT_FALSE(clock.isEmpty());
    EXPECT_TRUE(Desktop::waitUntil([&] {
        // Both the position and the grown size must come back exactly.
        return Desktop::geometry(clock) == QRect(240, 160, 310, 310);
    })) << "came back at "
        << Desktop::geometry(clock).x() << "," << Desktop::geometry(clock).y();
}

TEST(Settings, HideStartsWithOnlyTheTrayIcon) {
    PortableCopy copy;
    copy.setStartSkin(DefaultClock());
    ClockProcess process(copy, {"-x", "-HIDE"});
    // The tray icon docks; the clock window never shows.
    QString icon;
    ASSERT_TRUE(Desktop::waitUntil([&] {
        for (const QString& w : Desktop::windowsOf(process.pid()))
            if (Desktop::isViewable(w) && Desktop::geometry(w).width() <= 64)
                icon = w;
        return !icon.isEmpty();
    })) << "no tray icon";
    // The wait gives the clock a couple of ticks in which a window could show.
    QThread::msleep(2500); // a couple of ticks
    // Every other window of the process must stay unviewable.
    for (const QString& w : Desktop::windowsOf(process.pid()))
        EXPECT_FALSE(w != icon && Desktop::isViewable(w)) << "a window showed: " << w.toStdString();
}
