#include "ClockProcess.h"

#include "face/ClockRecord.h"
#include "face/SkinThumbnail.h"
#include "face/WindowShape.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Presses "Save skin as..." on the design page of `dialog`, at the dialog's own size, and
// answers the file question with `target`.
void saveSkinAs(qint64 pid, const QString& dialog, const QString& target) {
    const QStringList known = Desktop::windowsOf(pid);
    Desktop::click(dialog, {324, 545});
    const QString save = Desktop::newWindow(pid, known, {200, 200});
    ASSERT_FALSE(save.isEmpty()) << "no save dialog";
    // Typed on the keyboard into the focused file name field.
    Desktop::run("xdotool", {"key", "ctrl+a"});
    Desktop::run("xdotool", {"type", target});
    Desktop::run("xdotool", {"key", "Return"});
}

// The thumbnail beside `skinFile` shows the face of `skin` in the thumbnails' pose, on the
// galleries' blue.
void expectTheFaceOf(const TClock& skin, const QString& skinFile, const QString& keptAs) {
    const QString thumbnail = QString(skinFile).replace(".clk", ".jpg");
    ASSERT_TRUE(Desktop::waitUntil([&] { return QFile::exists(thumbnail); }))
        << "no thumbnail beside the skin";
    EXPECT_TRUE(QFile::exists(skinFile));
    QThread::msleep(300);
    const QImage picture = QImage(thumbnail).convertToFormat(QImage::Format_RGB32);
    Desktop::keep(picture, keptAs);
    ASSERT_EQ(picture.size(), QSize(300, 300));
    const QImage expected = SkinThumbnail::Render(skin).convertToFormat(QImage::Format_RGB32);
    const Difference d = compare(picture, expected, ClockOutline(300, skin.SqrShape, skin.Rounded));
    EXPECT_LT(d.mean, MeanLimit) << "not the clock's face";
    EXPECT_LT(d.worstTile, TileLimit) << "a part of the face is out of place";
    for (const QPoint corner : {QPoint(2, 2), QPoint(297, 2), QPoint(2, 297), QPoint(297, 297)}) {
        const QColor c = picture.pixelColor(corner);
        EXPECT_TRUE(std::abs(c.red() - 51) <= 12 && std::abs(c.green() - 102) <= 12 &&
                    std::abs(c.blue() - 153) <= 12)
            << "corner " << corner.x() << "," << corner.y() << " is " << c.name().toStdString();
    }
}

TClock roundSkin() {
    TClock skin = DefaultClock();
    skin.SqrShape = 0;
    skin.Size = 180;
    return skin;
}
} // namespace

// The clock poses at 300 pixels over the emptied gallery and comes back; the thumbnail is its
// face, not whatever lay under the dialog.
TEST(Snapshot, SaveSkinAsWritesTheSkinAndItsThumbnail) {
    PortableCopy copy;
    QDir().mkpath(copy.folder() + "/Skins/Mine");
    const TClock skin = roundSkin();
    copy.setStartSkin(skin);
    QProcessEnvironment env;
    env.insert("BREVALON_TEST_TIME", ThumbnailTime);
    ClockProcess process(copy, {}, env);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 180; }));
    const QPoint place = Desktop::geometry(clock).topLeft();

    const QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    QThread::msleep(500);
    Desktop::keep(Desktop::grab(dialog), "options-design-page");
    const QString target = copy.folder() + "/Skins/Mine/Sun.clk";
    saveSkinAs(process.pid(), dialog, target);
    expectTheFaceOf(skin, target, "snapshot-thumbnail");
    EXPECT_TRUE(Desktop::waitUntil([&] {
        return Desktop::geometry(clock) == QRect(place, QSize(180, 180));
    })) << "the clock did not come back";
    Desktop::keep(Desktop::grab(dialog), "options-after-save");
    Desktop::run("wmctrl", {"-i", "-c", dialog});
}

// Hidden in the tray, the clock stays hidden: its thumbnail is drawn off screen.
TEST(Snapshot, ASkinSavedWhileTheClockIsHiddenGetsItsThumbnailAllTheSame) {
    PortableCopy copy;
    QDir().mkpath(copy.folder() + "/Skins/Mine");
    const TClock skin = roundSkin();
    copy.setStartSkin(skin);
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    ASSERT_TRUE(Desktop::pressUntil(clock, "h", [&] { return !Desktop::isViewable(clock); }));

    const QString dialog = Desktop::optionsFromTray(process.pid());
    ASSERT_FALSE(dialog.isEmpty()) << "no options from the tray";
    Desktop::click(dialog, {40, 12}); // the "Skin Design" tab
    QThread::msleep(300);
    const QString target = copy.folder() + "/Skins/Mine/Moon.clk";
    saveSkinAs(process.pid(), dialog, target);
    expectTheFaceOf(skin, target, "snapshot-thumbnail-hidden");
    EXPECT_FALSE(Desktop::isViewable(clock)) << "the clock showed itself";
    Desktop::run("wmctrl", {"-i", "-c", dialog});
}
