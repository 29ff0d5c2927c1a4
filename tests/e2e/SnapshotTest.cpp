#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(Snapshot, SaveSkinAsWritesTheSkinAndItsThumbnail) {
    PortableCopy copy;
    QDir().mkpath(copy.folder() + "/Skins/Mine");
    TClock skin = DefaultClock();
    skin.SqrShape = 0;
    skin.Size = 180;
    copy.setStartSkin(skin);
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 180; }));
    const QPoint place = Desktop::geometry(clock).topLeft();

    const QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    Desktop::run("xdotool", {"windowsize", dialog, "394", "900"});
    QThread::msleep(500);

    Desktop::click(dialog, {328, 604}); // "Save skin as..."
    const QString save = Desktop::newWindow(process.pid(), {clock, dialog}, {200, 200});
    ASSERT_FALSE(save.isEmpty()) << "no save dialog";
    const QString target = copy.folder() + "/Skins/Mine/Sun.clk";
    // Typed on the keyboard into the focused file name field.
    Desktop::run("xdotool", {"key", "ctrl+a"});
    Desktop::run("xdotool", {"type", target});
    Desktop::run("xdotool", {"key", "Return"});

    const QString thumbnail = copy.folder() + "/Skins/Mine/Sun.jpg";
    ASSERT_TRUE(Desktop::waitUntil([&] { return QFile::exists(thumbnail); }))
        << "no thumbnail beside the skin";
    EXPECT_TRUE(QFile::exists(target));
    QThread::msleep(300);
    const QImage picture(thumbnail);
    Desktop::keep(picture, "snapshot-thumbnail");
    ASSERT_EQ(picture.size(), QSize(300, 300));
    for (const QPoint corner : {QPoint(2, 2), QPoint(297, 2), QPoint(2, 297), QPoint(297, 297)}) {
        const QColor c = picture.pixelColor(corner);
        EXPECT_TRUE(std::abs(c.red() - 51) <= 12 && std::abs(c.green() - 102) <= 12 &&
                    std::abs(c.blue() - 153) <= 12)
            << "corner " << corner.x() << "," << corner.y() << " is " << c.name().toStdString();
    }
    EXPECT_TRUE(Desktop::waitUntil([&] {
        return Desktop::geometry(clock) == QRect(place, QSize(180, 180));
    })) << "the clock did not come back";
    Desktop::keep(Desktop::grab(dialog), "options-after-save");
    Desktop::run("wmctrl", {"-i", "-c", dialog});
}
