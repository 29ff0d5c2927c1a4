/*
 * Starts the built program in its own process with a chosen skin and checks its clock window from
 * outside, through the X tools in Desktop: size and place after the first tick, no frame, no
 * taskbar entry, which corners show the desktop for each outline, and the opacity that
 * transparency 50 gives. ShapedClock holds the portable copy, the process and the window id, and
 * each test builds its own. Its constructor must write the start skin before the process starts,
 * because the program picks its skin when it starts.
 */
#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {
// Starts the program with `skin` and waits for its first tick to shape the window.
struct ShapedClock {
    PortableCopy copy;
    // Optional so the process can be started in the constructor body, after the start skin is
    // written. Declared after `copy`, so it is destroyed before the copy's folder is.
    std::optional<ClockProcess> process;
    QString window;
    QPoint firstPlace;

    explicit ShapedClock(const TClock& skin) {
        copy.setStartSkin(skin);
        process.emplace(copy);
        window = process->waitForWindow();
        // Leaves `firstPlace` unset; every test asserts on an empty `window` before using it.
        if (window.isEmpty())
            return;
        // Taken before the size wait so the test can tell whether shaping moved the window.
        firstPlace = Desktop::geometry(window).topLeft();
        const QSize size(skin.Size, skin.Size);
        // The result is ignored here; each test checks the size or the pixels itself.
        Desktop::waitUntil([&] { return Desktop::geometry(window).size() == size; });
    }
};

} // namespace

TEST(ClockWindow, TheFirstTickShapesTheWindowInPlaceWithoutFrameOrTaskbarEntry) {
    ShapedClock clock(DefaultClock());
    ASSERT_FALSE(clock.window.isEmpty()) << clock.process->output().toStdString();
    const QRect area = Desktop::geometry(clock.window);
    EXPECT_EQ(area.size(), QSize(400, 400));
    EXPECT_EQ(area.topLeft(), clock.firstPlace) << "the window moved when it was shaped";
    // The window manager sets these when it gets round to it.
    EXPECT_TRUE(Desktop::waitUntil([&] {
        // An xprop read-out ending in four zero extents means the window manager gave no frame.
        return Desktop::property(clock.window, "_NET_FRAME_EXTENTS").endsWith("= 0, 0, 0, 0");
    }));
    EXPECT_TRUE(Desktop::waitUntil(
        [&] { return Desktop::property(clock.window, "_NET_WM_STATE").contains("SKIP_TASKBAR"); }));

    const QImage shot = Desktop::grab(clock.window);
    Desktop::keep(shot, "square-default-skin");
    // A square outline leaves a one-pixel margin; the minutes sweep fills the corners inside it.
    EXPECT_EQ(shot.pixel(0, 0), Desktop::background());
    EXPECT_NE(shot.pixel(2, 2), Desktop::background());
}

TEST(ClockWindow, CircleAndRoundedSquareShowTheDesktopInTheirCorners) {
    struct Case {
        const char* name;
        bool square, rounded;
        QPoint outside, inside;
    };
    for (const Case& c : {Case{"circular", false, false, {20, 20}, {200, 2}},
                          Case{"rounded", true, true, {3, 3}, {1, 200}}}) {
        TClock skin = DefaultClock();
        skin.SqrShape = c.square;
        skin.Rounded = c.rounded;
        ShapedClock clock(skin);
        ASSERT_FALSE(clock.window.isEmpty()) << c.name;
        const QImage shot = Desktop::grab(clock.window);
        Desktop::keep(shot, QString("%1-skin").arg(c.name));
        const QRgb desk = Desktop::background();
        // Mirrors `outside` into all four corners of the 400-pixel shot: for the circle, (20, 20)
        // also gives (379, 20), (20, 379) and (379, 379).
        for (QPoint corner : {c.outside, QPoint(399 - c.outside.x(), c.outside.y()),
                              QPoint(c.outside.x(), 399 - c.outside.y()),
                              QPoint(399 - c.outside.x(), 399 - c.outside.y())})
            EXPECT_EQ(shot.pixel(corner), desk)
                << c.name << " corner " << corner.x() << "," << corner.y();
        // Circle (200, 2) is near the top of its edge and rounded (1, 200) is at the middle of the
        // left side, both inside the outline.
        EXPECT_NE(shot.pixel(c.inside), desk) << c.name;
        EXPECT_NE(shot.pixel(200, 200), desk) << c.name;
    }
}

TEST(ClockWindow, TransparencyFiftyIsAlpha128) {
    TClock skin = DefaultClock();
    skin.Trans = 50;
    ShapedClock clock(skin);
    ASSERT_FALSE(clock.window.isEmpty());
    // 128 of 255, as the window manager and the compositor read it.
    const auto opacity = [&] {
        return Desktop::property(clock.window, "_NET_WM_WINDOW_OPACITY");
    };
    // Result ignored; the next line checks again so a failure prints the value that was read.
    Desktop::waitUntil([&] { return opacity().endsWith("= 2155905152"); });
    EXPECT_TRUE(opacity().endsWith("= 2155905152")) << opacity().toStdString();

    // Composited, the face is half the desktop behind it: its black ticks ring turns grey.
    const QRgb desk = Desktop::background();
    const auto blended = [&] {
        const QRgb ring = Desktop::grab(clock.window).pixel(310, 150);
        // Black at half opacity leaves about half the desktop's red. With a desktop red of 200, a
        // red of 98 to 102 passes.
        return std::abs(qRed(ring) - qRed(desk) / 2) <= 2;
    };
    Desktop::waitUntil(blended);
    Desktop::keep(Desktop::grab(clock.window), "transparency-50");
    EXPECT_TRUE(blended());
}
