#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <gtest/gtest.h>

// The dialog is a live designer: what it changes shows on the clock on the desktop at once.
TEST(Options, TheDialogShapesTheClockLiveAndItsChooserTexturesIt) {
    PortableCopy copy;
    TClock skin = DefaultClock();
    skin.SqrShape = 1;
    skin.Rounded = 0;
    skin.TexStyle.setText("1");
    copy.setStartSkin(skin);
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    Desktop::waitUntil([&] { return Desktop::geometry(clock).size() == QSize(400, 400); });
    const QRgb desk = Desktop::background();
    // Out of the way of the dialog, which opens in the middle of the screen.
    Desktop::run("xdotool", {"windowmove", clock, "0", "0"});
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).topLeft() == QPoint(); }));
    const auto corner = [&] {
        return Desktop::grab(clock).pixel(20, 20);
    };
    ASSERT_TRUE(Desktop::waitUntil([&] { return corner() != desk; }))
        << "a square clock fills its corners";

    const QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty()) << "O opened no options dialog";
    EXPECT_EQ(Desktop::geometry(dialog).size(), QSize(394, 657));
    Desktop::keep(Desktop::grab(dialog), "options-skin-design");

    // "Circular", the first choice of the first row.
    Desktop::click(dialog, {20, 64});
    EXPECT_TRUE(Desktop::waitUntil([&] { return corner() == desk; }))
        << "the clock kept its square outline";
    Desktop::keep(Desktop::grab(clock), "options-made-it-circular");

    // " Texture", at the right end of the second row.
    const QImage before = Desktop::grab(clock);
    Desktop::click(dialog, {Desktop::geometry(dialog).width() - 60, 119});
    const QString chooser = Desktop::newWindow(process.pid(), {clock, dialog}, {362, 164});
    ASSERT_FALSE(chooser.isEmpty()) << "no texture chooser";
    EXPECT_EQ(Desktop::geometry(chooser).size(), QSize(362, 164));
    // "Cross", the seventh row of the fill list (16 pixels each, from y = 4).
    Desktop::click(chooser, {60, 4 + 2 + 6 * 16 + 8});
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::grab(clock) != before; }))
        << "the chosen fill did not show on the clock";
    Desktop::keep(Desktop::grab(chooser), "texture-chooser");
    Desktop::keep(Desktop::grab(clock), "options-cross-texture");
    Desktop::click(chooser, {302, 17}); // OK
    EXPECT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(chooser); }));

    // The other pages, in turn.
    for (const char* page : {"options-galleries", "options-alarms", "options-help"}) {
        Desktop::press(dialog, "ctrl+Tab");
        QThread::msleep(300);
        Desktop::keep(Desktop::grab(dialog), page);
    }
    // The title-bar close, like Esc, only closes. (A synthetic Esc that closes a window leaves the
    // virtual desktop refusing focus and grabs to every program after it.)
    Desktop::run("wmctrl", {"-i", "-c", dialog});
    EXPECT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(dialog); }));
    EXPECT_EQ(corner(), desk) << "closing keeps the edits in force";
}

// "Start with the desktop" writes the session's login entry and takes it away again, and shows
// an entry made meanwhile by someone else the next time the dialog opens.
TEST(Options, StartWithTheDesktopWritesTheLoginEntry) {
    PortableCopy copy;
    copy.setStartSkin(DefaultClock());
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    const QString entry = process.home() + "/.config/autostart/brevalon.desktop";
    const QPoint box(24, 541); // "Start with the desktop" on the design page

    QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    Desktop::click(dialog, box);
    ASSERT_TRUE(Desktop::waitUntil([&] { return QFile::exists(entry); })) << "no login entry";
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\nExec=\"" + copy.executable().toUtf8() + "\"\n"));
    file.close();
    Desktop::click(dialog, box);
    EXPECT_TRUE(Desktop::waitUntil([&] { return !QFile::exists(entry); })) << "not taken away";
    Desktop::run("wmctrl", {"-i", "-c", dialog});
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(dialog); }));

    // Made by the desktop's own settings while the dialog was closed: it shows ticked, so a
    // click takes it away.
    QFile made(entry);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write("[Desktop Entry]\nType=Application\nName=Brevalon Clock\nExec=" +
               copy.executable().toUtf8() + " -hide\n");
    made.close();
    dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    Desktop::click(dialog, box);
    EXPECT_TRUE(Desktop::waitUntil([&] { return !QFile::exists(entry); }))
        << "the box did not show the entry that was there";
    Desktop::run("wmctrl", {"-i", "-c", dialog});
}
