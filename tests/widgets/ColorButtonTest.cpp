/*
 * Checks that the colour button's swatch icon, asked for at a logical 28 by 15, is rendered at the
 * requested device pixel ratio. Its black frame and the margin outside the frame must be whole
 * device pixels, with the chosen colour inside.
 */
#include "widgets/ColorButton.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// The swatch is drawn in the screen's own pixels, its frame whole pixels wide: the frame and the
// margin before it are `line` device pixels each.
TEST(ColorButton, TheSwatchIsDrawnForTheScreensScale) {
    TColorButton button(" Color", "Choose a color");
    button.SetColor(Color::RGB(200, 10, 20));
    const QColor black(Qt::black);
    const QColor red(200, 10, 20);
    struct Case {
        qreal ratio;
        QSize size;
        int line;
    } cases[] = {{1, {28, 15}, 1}, {1.5, {42, 23}, 2}, {2, {56, 30}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QPixmap swatch = button.icon().pixmap(QSize(28, 15), c.ratio);
        EXPECT_EQ(swatch.size(), c.size);
        EXPECT_DOUBLE_EQ(swatch.devicePixelRatio(), c.ratio);
        const QImage image = swatch.toImage();
        const auto at = [&](int x, int y) {
            return image.pixelColor(x, y).toRgb();
        };
        const int middle = image.height() / 2;
        EXPECT_NE(at(c.line - 1, middle), black) << "the margin";
        EXPECT_EQ(at(c.line, middle), black);
        EXPECT_EQ(at(2 * c.line - 1, middle), black);
        EXPECT_EQ(at(2 * c.line, middle), red);
        // The right frame ends one pixel short of the edge: at ratio 1.5 the width is 42, so x=40
        // is frame and x=41 is margin.
        EXPECT_EQ(at(image.width() - c.line, middle), black);
        // The same margin, frame and fill pattern is checked going down from the top edge along
        // the middle column.
        EXPECT_EQ(at(image.width() / 2, c.line - 1), black);
        EXPECT_EQ(at(image.width() / 2, c.line), red);
        EXPECT_EQ(at(image.width() / 2, image.height() - c.line), black);
    }
}
