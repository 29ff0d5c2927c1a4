#include "ClockProcess.h"

#include "face/ClockRecord.h"
#include "face/OffscreenClock.h"
#include "face/WindowShape.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace {
struct Scale {
    const char* factor;
    double ratio;
};
constexpr Scale Scales[] = {{"2", 2.0}, {"1.5", 1.5}};

QProcessEnvironment scaled(const Scale& scale) {
    QProcessEnvironment env;
    env.insert("QT_SCALE_FACTOR", scale.factor);
    env.insert("BREVALON_TEST_TIME", ThumbnailTime);
    return env;
}

// The pixels inside `outline` where the two pictures differ.
int differingPixels(const QImage& shown, const QImage& expected, const QRegion& outline) {
    int count = 0;
    for (const QRect& band : outline)
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                count += (shown.pixel(x, y) & 0xffffff) != (expected.pixel(x, y) & 0xffffff);
    return count;
}
} // namespace

// On a scaled desktop the 300-pixel clock is the face the renderer draws for the screen's own
// pixels, marker and read-out included, pixel for pixel; its outline is cut just as finely.
TEST(Scale, TheFaceIsRenderedForTheScreensOwnPixels) {
    for (const Scale& scale : Scales) {
        for (const bool parts : {false, true}) {
            const QString name = QString("scale-%1-%2").arg(scale.factor).arg(parts ? "on" : "off");
            SCOPED_TRACE(name.toStdString());
            TClock skin = DefaultClock();
            skin.Size = 300;
            skin.SqrShape = 0;
            skin.SecStyle = parts ? 0 : 3;
            skin.Digit.Position = parts ? 2 : 0;
            PortableCopy copy;
            copy.setStartSkin(skin);
            ClockProcess process(copy, {}, scaled(scale));
            const QString window = process.waitForWindow();
            ASSERT_FALSE(window.isEmpty()) << process.output().toStdString();
            const int pixels = qRound(300 * scale.ratio);
            ASSERT_TRUE(Desktop::waitUntil([&] {
                return Desktop::geometry(window).size() == QSize(pixels, pixels);
            })) << "the window is not "
                << pixels << " screen pixels wide";

            TClock device = skin;
            device.Size = pixels;
            const QImage expected = OffscreenClock::RenderAt(device, QTime(10, 10, 30));
            const QRegion outline = ClockOutline(pixels, false, false);
            QImage shown;
            // The first ticks may still be on their way to the screen.
            Desktop::waitUntil(
                [&] {
                    shown = Desktop::grab(window).convertToFormat(QImage::Format_RGB32);
                    return differingPixels(shown, expected, outline) == 0;
                },
                5000);
            Desktop::keep(shown, name);
            Desktop::keep(expected, name + "-expected");
            EXPECT_EQ(differingPixels(shown, expected, outline), 0);
            // Just outside the circle the desktop shows, at the screen's own resolution: the
            // edge has no steps as wide as a logical pixel.
            const QRgb desk = Desktop::background();
            const QRegion outside = QRegion(0, 0, pixels, pixels) - outline;
            int leaked = 0;
            for (const QRect& band : outside)
                for (int y = band.top(); y <= band.bottom(); ++y)
                    for (int x = band.left(); x <= band.right(); ++x)
                        leaked += shown.pixel(x, y) != desk;
            EXPECT_EQ(leaked, 0) << "the outline was cut in logical pixels";
        }
    }
}

// Running at 150 %, where an odd size ends between two screen pixels: whenever the screen is
// looked at, it shows the face of one second exactly, with nothing left from an earlier one.
TEST(Scale, EachSecondLeavesTheScreenEqualToItsFace) {
    TClock skin = DefaultClock();
    skin.Size = 301;
    skin.SqrShape = 0;
    PortableCopy copy;
    copy.setStartSkin(skin);
    QProcessEnvironment env;
    env.insert("QT_SCALE_FACTOR", "1.5");
    env.insert("BREVALON_TEST_TIME", "2026-12-12T10:10:20"); // at the real pace
    ClockProcess process(copy, {}, env);
    const QString window = process.waitForWindow();
    ASSERT_FALSE(window.isEmpty()) << process.output().toStdString();
    const int pixels = qRound(301 * 1.5);
    ASSERT_TRUE(Desktop::waitUntil(
        [&] { return Desktop::geometry(window).size() == QSize(pixels, pixels); }));
    TClock device = skin;
    device.Size = pixels;
    const QRegion outline = ClockOutline(pixels, false, false);
    std::vector<QImage> faces; // 10:10:20 .. 10:10:59
    for (int second = 20; second < 60; ++second)
        faces.push_back(OffscreenClock::RenderAt(device, QTime(10, 10, second)));
    // Each look shows one of those seconds; a look during a repaint may catch it half done, so
    // each of several looks a while apart gets a few tries.
    for (int look = 0; look < 4; ++look) {
        QThread::msleep(1300);
        bool matched = false;
        QImage shown;
        for (int attempt = 0; attempt < 5 && !matched; ++attempt) {
            shown = Desktop::grab(window).convertToFormat(QImage::Format_RGB32);
            for (const QImage& face : faces)
                matched = matched || differingPixels(shown, face, outline) == 0;
        }
        Desktop::keep(shown, QString("scale-1.5-running-%1").arg(look));
        EXPECT_TRUE(matched) << "look " << look << ": the screen is no second's face";
    }
}

// A thumbnail taken on a scaled desktop is 300 x 300 like any other: galleries look the same
// from every machine.
TEST(Scale, ASnapshotOnAScaledDesktopIsStill300Pixels) {
    PortableCopy copy;
    QDir().mkpath(copy.folder() + "/Skins/Mine");
    TClock skin = DefaultClock();
    skin.SqrShape = 0;
    skin.Size = 180;
    copy.setStartSkin(skin);
    ClockProcess process(copy, {}, scaled(Scales[0]));
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 360; }));
    const QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    QThread::msleep(500);
    // The dialog is larger than this small desktop: its design page scrolls down to the
    // "Save skin as..." button, which then sits at the bottom right of the page.
    Desktop::run("xdotool", {"mousemove", "--window", dialog, "400", "600"});
    for (int i = 0; i < 15; ++i)
        Desktop::run("xdotool", {"click", "5"});
    QThread::msleep(500);
    Desktop::keep(Desktop::grab(dialog), "scale-2-options");
    const QStringList known = Desktop::windowsOf(process.pid());
    Desktop::click(dialog, {620, 1040});
    ASSERT_FALSE(Desktop::newWindow(process.pid(), known, {200, 200}).isEmpty())
        << "no save dialog";
    const QString target = copy.folder() + "/Skins/Mine/Sun.clk";
    Desktop::run("xdotool", {"key", "ctrl+a"});
    Desktop::run("xdotool", {"type", target});
    Desktop::run("xdotool", {"key", "Return"});
    const QString thumbnail = copy.folder() + "/Skins/Mine/Sun.jpg";
    ASSERT_TRUE(Desktop::waitUntil([&] { return QFile::exists(thumbnail); }));
    QThread::msleep(300);
    const QImage picture(thumbnail);
    Desktop::keep(picture, "scale-2-thumbnail");
    EXPECT_EQ(picture.size(), QSize(300, 300));
    Desktop::run("wmctrl", {"-i", "-c", dialog});
}
