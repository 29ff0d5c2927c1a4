#include "ClockProcess.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Mean absolute difference per channel between two pictures of the same size.
double meanDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}
} // namespace

TEST(ClockWindow, BeforeTheFirstTickShowsTheBuiltInFaceBorderlessAndCentred) {
    PortableCopy copy;
    ClockProcess clock(copy);
    const QString window = clock.waitForWindow();
    ASSERT_FALSE(window.isEmpty()) << clock.output().toStdString();

    const QRect area = Desktop::geometry(window);
    EXPECT_EQ(area.size(), QSize(314, 289));
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE((area.center() - work.center()).manhattanLength(), 4);

    // No frame from the window manager, no task-bar entry.
    EXPECT_TRUE(Desktop::property(window, "_NET_FRAME_EXTENTS").endsWith("= 0, 0, 0, 0"))
        << Desktop::property(window, "_NET_FRAME_EXTENTS").toStdString();
    EXPECT_TRUE(Desktop::property(window, "_NET_WM_WINDOW_TYPE").contains("UTILITY"));

    const QImage shot = Desktop::grab(window);
    Desktop::keep(shot, "clock-before-first-tick");
    const QImage expected = QImage(BREVALON_SOURCE_DIR "/resources/face.jpg")
                                .scaled(314, 289, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(meanDifference(shot, expected), 6.0);
}
