#include "face/FaceColors.h"
#include "common/Rounding.h"
#include "face/ClockRecord.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
Rgb rgb(TColor c) {
    return {Color::Red(c), Color::Green(c), Color::Blue(c)};
}
std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
} // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbourAndMulDivAwayFromZero) {
    EXPECT_EQ(RoundHalfEven(200.5L), 200);
    EXPECT_EQ(RoundHalfEven(201.5L), 202);
    EXPECT_EQ(RoundHalfEven(-0.5L), 0);
    EXPECT_EQ(RoundHalfEven(-1.5L), -2);
    EXPECT_EQ(RoundHalfEven(6283 / 2.0L), 3142);
    EXPECT_EQ(MulDiv(1, 1, 2), 1);
    EXPECT_EQ(MulDiv(-1, 1, 2), -1);
    EXPECT_EQ(MulDiv(3141, -38, 6283), -19); // -18.99… rounds to -19
    EXPECT_EQ(MulDiv(5, 3, 10), 2);          // 1.5 away from zero
    EXPECT_EQ(MulDiv(-5, 3, 10), -2);
    EXPECT_EQ(MulDiv(1 << 30, 4, 2), 2147483647); // beyond an int: clamped
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(FaceColors, TheWorkedExampleOfTheDefaultSkin) {
    const TClock c = DefaultClock();
    const auto outer = [&](int k) {
        return rgb(CalcMColor(c.OuterBand.StColor, c.OuterBand.EndColor, 6283, 50, k));
    };
    const auto inner = [&](int k) {
        return rgb(CalcMColor(c.InnerBand.StColor, c.InnerBand.EndColor, 6283, 50, k));
    };
    EXPECT_EQ(outer(3142), (Rgb{83, 101, 184}));  // the minute line
    EXPECT_EQ(inner(3142), (Rgb{192, 126, 120})); // the hour line
    EXPECT_EQ(outer(0), (Rgb{166, 202, 240}));
    EXPECT_EQ(outer(6282), (Rgb{0, 0, 128}));
    EXPECT_EQ(inner(0), (Rgb{255, 251, 240}));
}

TEST(FaceColors, MidpointsOutsideTheirRangeAreBroughtIn) {
    const TColor first = 0x000000, last = 0xFFFFFF;
    struct Case {
        int given, actsAs;
    };
    for (const Case c : {Case{0, 50}, Case{-5, 1}, Case{150, 99}, Case{1, 1}, Case{99, 99}}) {
        for (int k : {0, 62, 63, 64, 1000, 3141, 3142, 6219, 6220, 6282})
            EXPECT_EQ(CalcMColor(first, last, 6283, c.given, k),
                      CalcMColor(first, last, 6283, c.actsAs, k))
                << c.given << " at step " << k;
    }
    // With the midpoint at 1 per cent the sweep reaches its middle colour at step 63.
    EXPECT_EQ(rgb(CalcMColor(first, last, 6283, 1, 63)), (Rgb{127, 127, 127}));
    EXPECT_EQ(rgb(CalcMColor(first, last, 6283, 1, 62)), (Rgb{125, 125, 125}));
}

TEST(FaceColors, SystemColoursBlendFromTheirCurrentValue) {
    const QPalette saved = QGuiApplication::palette();
    QPalette palette = saved;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    QGuiApplication::setPalette(palette);
    const TColor buttonFace = static_cast<TColor>(0x8000000Fu);
    const Rgb atStart = rgb(CalcColor(buttonFace, 0x0000FF, 100, 0));
    const Rgb halfway = rgb(CalcColor(buttonFace, 0x0000FF, 100, 50));
    QGuiApplication::setPalette(saved);
    EXPECT_EQ(atStart, (Rgb{10, 20, 30}));
    EXPECT_EQ(halfway, (Rgb{133, 10, 15}));
}

TEST(FaceColors, SweepTablesAreCalcMColorAtEveryStep) {
    std::vector<tBandColor> bands = {DefaultClock().OuterBand, DefaultClock().InnerBand};
    for (int mid : {0, -5, 1, 33, 99, 150})
        bands.push_back({0x00FF00FF, mid, 0x0000FF00, 50});
    bands.push_back({0x00FFFFFF, 50, 0, 50});
    bands.push_back({0, 71, 0x00FFFFFF, 50});
    bands.push_back({static_cast<TColor>(0x8000000Fu), 50, 0x00123456, 50}); // a system colour
    std::vector<QRgb> table(6283);
    for (const tBandColor& band : bands) {
        SweepColors(band, table.data());
        for (int k = 0; k < 6283; ++k) {
            const TColor c = CalcMColor(band.StColor, band.EndColor, 6283, band.MidColor, k);
            ASSERT_EQ(table[k], qRgb(Color::Red(c), Color::Green(c), Color::Blue(c)))
                << "step " << k << ", mid " << band.MidColor;
        }
    }
}
