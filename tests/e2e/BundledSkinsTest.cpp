#include "ClockProcess.h"

#include "face/ClockRecord.h"
#include "face/WindowShape.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {
QStringList bundledSkins() {
    QStringList skins;
    QDirIterator it(QStringLiteral(BREVALON_BIN_DIR "/Skins"), {"*.clk"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).dir().dirName() != u"Skins") // galleries only
            skins << path;
    }
    skins.sort();
    return skins;
}

TClock readSkin(const QString& path) {
    TClock clock{};
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        file.read(reinterpret_cast<char*>(&clock), sizeof clock);
    return clock;
}

// The thumbnail as the screen shows it through the window's transparency.
QImage throughTheWindow(const QImage& thumbnail, int trans, QRgb desk) {
    const double alpha = ClockAlpha(trans) / 255.0;
    QImage out = thumbnail.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            const auto mix = [&](int c, int back) {
                return int(c * alpha + back * (1 - alpha) + 0.5);
            };
            out.setPixel(x, y,
                         qRgb(mix(qRed(p), qRed(desk)), mix(qGreen(p), qGreen(desk)),
                              mix(qBlue(p), qBlue(desk))));
        }
    return out;
}

void writeSettings(const PortableCopy& copy, const QString& skin) {
    QFile settings(copy.folder() + "/brevalon.ini");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(
        QStringLiteral("[Default]\nSkin=%1\n[Size]\nKeepIt=1\nLastOne=300\n").arg(skin).toUtf8());
}
} // namespace

// Every bundled skin, opened by the program and drawn on the desktop at the thumbnail's pose,
// looks like its thumbnail: thumbnails never drift from the skins they stand for.
TEST(BundledSkins, EverySkinOnTheDesktopLooksLikeItsThumbnail) {
    const QStringList skins = bundledSkins();
    ASSERT_GE(skins.size(), 16);
    PortableCopy copy;
    const QRgb desk = Desktop::background();
    QProcessEnvironment env;
    env.insert("BREVALON_TEST_TIME", ThumbnailTime);
    QImage previous;
    for (const QString& path : skins) {
        const QFileInfo file(path);
        const QString name = file.dir().dirName() + "/" + file.fileName();
        SCOPED_TRACE(name.toStdString());
        writeSettings(copy, name);
        const QImage thumbnail(file.path() + "/" + file.completeBaseName() + ".jpg");
        ASSERT_EQ(thumbnail.size(), QSize(300, 300));

        ClockProcess process(copy, {}, env);
        const QString clock = process.waitForWindow();
        ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
        ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 300; }));
        const TClock skin = readSkin(path);
        const QImage expected = throughTheWindow(thumbnail, skin.Trans, desk);
        const QRegion outline = ClockOutline(300, skin.SqrShape, skin.Rounded);
        Difference d;
        // The first ticks draw the face, place the marker and write the read-out.
        Desktop::waitUntil(
            [&] {
                d = compare(Desktop::grab(clock), expected, outline);
                return d.mean < MeanLimit && d.worstTile < TileLimit;
            },
            8000);
        const QImage shown = Desktop::grab(clock);
        Desktop::keep(shown, "bundled-" + file.dir().dirName() + "-" + file.completeBaseName());
        EXPECT_LT(d.mean, MeanLimit);
        EXPECT_LT(d.worstTile, TileLimit);
        std::printf("%s: mean %.2f, worst tile %.2f\n", qPrintable(name), d.mean, d.worstTile);
        // The measure tells skins apart: the one before is far from this one.
        if (!previous.isNull()) {
            EXPECT_GT(compare(shown, previous, outline).mean, 10.0);
        }
        previous = expected;
        process.closeAndWait(clock);
    }
}

// A first start of the bundled installation: a gallery skin with its texture, both galleries
// with their thumbnails, and a click in each gallery opens that skin.
TEST(BundledSkins, AFirstStartShowsBothGalleriesAndEachOpensItsSkins) {
    PortableCopy copy;
    // The settings as installed; the build's own copy may have been changed by a run.
    const QString settings = copy.folder() + "/brevalon.ini";
    QFile::remove(settings);
    ASSERT_TRUE(QFile::copy(BREVALON_SOURCE_DIR "/data/brevalon.ini", settings));
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    const QRgb desk = Desktop::background();
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).width() == 320; }))
        << "the start skin is the oak one, 320 pixels, not " << Desktop::geometry(clock).width();
    Desktop::run("xdotool", {"windowmove", clock, "0", "0"});
    ASSERT_TRUE(Desktop::waitUntil([&] { return Desktop::geometry(clock).topLeft() == QPoint(); }));
    const auto corner = [&] {
        return Desktop::grab(clock).pixel(12, 12);
    };
    ASSERT_TRUE(Desktop::waitUntil([&] { return corner() == desk; })) << "oak is round";
    QThread::msleep(1500); // an ordinary tick places the marker and writes the time
    Desktop::keep(Desktop::grab(clock), "first-start-clock");

    const QString dialog = process.openOptions(clock);
    ASSERT_FALSE(dialog.isEmpty());
    Desktop::run("xdotool", {"windowmove", dialog, "400", "0"});
    QThread::msleep(500);
    Desktop::keep(Desktop::grab(dialog), "options-first-start");
    Desktop::press(dialog, "ctrl+Tab");
    QThread::msleep(500);
    Desktop::keep(Desktop::grab(dialog), "galleries-natural");

    // Thumbnails are 120 pixels in rows of three; the second of "Natural" is the rounded square
    // "Forest".
    const int top = 52;
    Desktop::click(dialog, {4 + 122 + 60, top + 60});
    EXPECT_TRUE(Desktop::waitUntil([&] { return corner() != desk; }))
        << "Forest did not open: the corner still shows the desktop";

    // The second tab, "Synthetic": its fourth is the round "Chrome".
    Desktop::click(dialog, {110, 40});
    QThread::msleep(500);
    Desktop::keep(Desktop::grab(dialog), "galleries-synthetic");
    Desktop::click(dialog, {4 + 60, top + 122 + 60});
    EXPECT_TRUE(Desktop::waitUntil([&] { return corner() == desk; }))
        << "Chrome did not open: the corner is still filled";
    Desktop::keep(Desktop::grab(clock), "gallery-chose-chrome");
    Desktop::run("wmctrl", {"-i", "-c", dialog});
    EXPECT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(dialog); }));
}
