#include "app/ClockWindow.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cstdlib>

// Until its first tick the window shows the built-in face picture over its whole design size.
TEST(ClockWindow, BeforeTheFirstTickShowsTheBuiltInFace) {
    TfrmZizAza window;
    EXPECT_EQ(window.size(), QSize(314, 289));
    EXPECT_EQ(window.windowTitle(), "ZizAza");
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window.Tick().FaceState(), TickLoop::NothingDrawn);

    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(BREVALON_SOURCE_DIR "/resources/face.jpg")
                                .scaled(314, 289, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shot.size(), expected.size());
    double difference = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            difference += std::abs(qGray(shot.pixel(x, y)) - qGray(expected.pixel(x, y)));
    EXPECT_LT(difference / (314 * 289), 4.0);
}
