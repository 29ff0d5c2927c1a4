#include "common/Color.h"

#include <QPalette>

#include <gtest/gtest.h>

TEST(Color, ExplicitColoursAreBlueGreenRed) {
    const TColor c = 0x00F0CAA6;
    EXPECT_EQ(Color::ColorToRGB(c), c);
    EXPECT_EQ(Color::ToQColor(c), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_EQ(Color::FromQColor(QColor(0xA6, 0xCA, 0xF0)), c);
}

TEST(Color, SystemColoursResolveThroughThePalette) {
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(0x12, 0x34, 0x56));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(1, 2, 3));
    const auto system = [](int index) {
        return static_cast<TColor>(0x80000000u | index);
    };

    EXPECT_EQ(Color::ColorToRGB(system(15), palette), 0x563412); // button face
    EXPECT_EQ(Color::ColorToRGB(system(13), palette), 0x030201); // highlight
    EXPECT_EQ(Color::ColorToRGB(system(25), palette), 0);        // an unused index is black
    EXPECT_EQ(Color::ColorToRGB(system(200), palette), 0);
}
