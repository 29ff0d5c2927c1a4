#include "face/PatternBrush.h"

#include <gtest/gtest.h>

namespace {
QImage pattern(int index) {
    QImage image;
    GetPatternBrush(index, image);
    return image;
}
bool black(const QImage& image, int r, int c) {
    return qAlpha(image.pixel(c, r)) == 255;
}
} // namespace

TEST(PatternBrush, EachPatternHasItsBlackPixels) {
    struct Case {
        int index;
        int blackCount;
        std::vector<QPoint> blackAt; // (row, column)
        std::vector<QPoint> whiteAt;
    };
    const Case cases[] = {
        {0, 192, {{0, 1}, {1, 0}, {1, 1}}, {{0, 0}, {2, 2}}},
        {1, 128, {{0, 0}, {1, 1}}, {{0, 1}, {1, 0}}},
        {2, 64, {{1, 1}, {3, 5}}, {{0, 0}, {1, 2}}},
        {3, 32, {{1, 1}, {3, 3}, {5, 13}}, {{1, 3}, {0, 0}}},
        {4, 16, {{0, 0}, {4, 12}, {12, 4}}, {{0, 1}, {1, 0}}},
        {5, 64, {{0, 3}, {0, 9}, {1, 2}, {1, 4}, {2, 1}, {2, 5}, {3, 0}, {3, 6}}, {{0, 0}, {1, 3}}},
        {6, 64, {{0, 1}, {7, 13}}, {{0, 0}, {0, 2}}},
        {7, 64, {{1, 0}, {13, 7}}, {{0, 0}, {2, 1}}},
        {8, 64, {{0, 2}, {1, 3}, {2, 0}, {3, 1}}, {{0, 0}, {1, 2}}},
        {9, 64, {{0, 1}, {1, 0}, {2, 3}}, {{0, 0}, {1, 1}}},
        {10, 112, {{0, 1}, {1, 0}, {1, 15}, {5, 9}}, {{0, 0}, {2, 2}}},
        {11, 96, {{1, 0}, {0, 1}, {2, 3}, {3, 14}}, {{0, 0}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const QImage image = pattern(c.index);
        ASSERT_EQ(image.size(), QSize(16, 16));
        int count = 0;
        for (int r = 0; r < 16; ++r)
            for (int col = 0; col < 16; ++col)
                count += black(image, r, col);
        EXPECT_EQ(count, c.blackCount);
        for (QPoint p : c.blackAt)
            EXPECT_TRUE(black(image, p.x(), p.y())) << p.x() << "," << p.y();
        for (QPoint p : c.whiteAt)
            EXPECT_FALSE(black(image, p.x(), p.y())) << p.x() << "," << p.y();
    }
}

TEST(PatternBrush, BlackIsOpaqueWhiteIsTheTransparentColour) {
    const QImage checker = pattern(1);
    EXPECT_EQ(checker.pixel(0, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(checker.pixel(1, 0), qRgba(255, 255, 255, 0));
    // Pattern 6: one black pixel per six columns in rows 0 and 3, two in rows 1 and 2.
    const QImage zigzag = pattern(5);
    for (int r = 0; r < 4; ++r) {
        int n = 0;
        for (int c = 0; c < 6; ++c)
            n += black(zigzag, r, c);
        EXPECT_EQ(n, r == 0 || r == 3 ? 1 : 2) << "row " << r;
    }
    EXPECT_TRUE(pattern(-1).isNull());
    EXPECT_TRUE(pattern(12).isNull());
    EXPECT_TRUE(PatternBrush::Resource("PatternBrush13").isNull());
    EXPECT_TRUE(PatternBrush::Resource("PatternBrush01").isNull());
    EXPECT_FALSE(PatternBrush::Resource("PatternBrush12").isNull());
}
