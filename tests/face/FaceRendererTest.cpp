#include "FaceReference.h"

#include "face/FaceColors.h"
#include "face/FaceGeometry.h"
#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <numbers>

namespace {
constexpr double Pi = std::numbers::pi;

QImage render(FaceRenderer& renderer, const TClock& clock, int size, double inner, double outer) {
    QImage image(size, size, QImage::Format_RGB32);
    renderer.Redraw(inner, outer, image, clock);
    return image;
}

// The first pixel where two pictures differ, for a readable failure.
std::string firstDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 6, 16)
                    .arg(b.pixel(x, y), 6, 16)
                    .toStdString();
    return {};
}

QRgb rgbOf(TColor c) {
    return qRgb(Color::Red(c), Color::Green(c), Color::Blue(c));
}

// The hour sweep's angle that puts its seam at 12 o'clock.
constexpr double SeamAtTwelve = 3.5 * Pi;
} // namespace

TEST(FaceRenderer, MatchesTheReferencePixelForPixel) {
    struct Skin {
        const char* what;
        std::function<void(TClock&)> change;
    };
    const Skin skins[] = {
        {"default square",
         [](TClock&) {
         }},
        {"round",
         [](TClock& c) {
             c.SqrShape = 0;
         }},
        {"rounded square",
         [](TClock& c) {
             c.Rounded = 1;
         }},
        {"round, inner edge beyond outer",
         [](TClock& c) {
             c.SqrShape = 0, c.InnerBand.Edge = 51, c.OuterBand.Edge = 50;
         }},
        {"square, inner edge beyond outer",
         [](TClock& c) {
             c.InnerBand.Edge = 80, c.OuterBand.Edge = 40;
         }},
        {"mid points 0, -5 and 150",
         [](TClock& c) {
             c.InnerBand.MidColor = -5, c.OuterBand.MidColor = 150, c.SqrShape = 0;
         }},
        {"mid point 0 and wide ticks",
         [](TClock& c) {
             c.InnerBand.MidColor = 0, c.TicsWidth = 30;
         }},
        {"extreme edges",
         [](TClock& c) {
             c.InnerBand.Edge = 5, c.OuterBand.Edge = 95;
         }},
        {"edges beyond the picture",
         [](TClock& c) {
             c.SqrShape = 0, c.InnerBand.Edge = 300, c.OuterBand.Edge = -20;
         }},
    };
    std::vector<std::pair<double, double>> angles;
    for (QTime t : {QTime(0, 0), QTime(10, 10, 30), QTime(3, 15), QTime(11, 59), QTime(6, 30)})
        angles.emplace_back(TickAngles(t).HourAlfa, TickAngles(t).MinAlfaMy);
    // Puts the pixels straight below the centre on a half step, where a sum in doubles rounds to
    // 3312 and the exact one to 3313, and the two steps differ in colour in both bands.
    angles.emplace_back(-1.3998889803846897, -1.3998889803846897);
    QRandomGenerator random(2026);
    for (int i = 0; i < 3; ++i)
        angles.emplace_back(random.bounded(40.0) - 20, random.bounded(40.0) - 20);

    FaceRenderer renderer;
    int n = 0;
    for (int size : {0, 1, 2, 50, 51, 400, 401, 1000}) {
        for (const Skin& skin : skins) {
            TClock clock = DefaultClock();
            skin.change(clock);
            // Every size meets every skin; the angles rotate so each pair meets many of them.
            const int pairs = size >= 400 ? 1 : int(angles.size());
            for (int p = 0; p < pairs; ++p) {
                const auto [inner, outer] = angles[(n++) % angles.size()];
                const QImage fast = render(renderer, clock, size, inner, outer);
                const QImage reference = ReferenceRedraw(inner, outer, size, size, clock);
                ASSERT_EQ(fast, reference)
                    << skin.what << ", size " << size << ", angles " << inner << " " << outer
                    << ": " << firstDifference(fast, reference);
            }
        }
    }
}

TEST(FaceRenderer, TheWorkedExampleZones) {
    FaceRenderer renderer;
    const TClock clock = DefaultClock();
    const QImage face = render(renderer, clock, 400, SeamAtTwelve, TickAngles::MinAlfa(20));
    const QRgb black = qRgb(0, 0, 0);
    // Along a line between the ticks: hours square up to half-side 100, black to 120, minutes.
    EXPECT_NE(face.pixel(299, 150), black);
    EXPECT_EQ(face.pixel(300, 150), black);
    EXPECT_EQ(face.pixel(320, 150), black);
    EXPECT_NE(face.pixel(321, 150), black);
    // The corners of a square face belong to the minutes sweep.
    for (QPoint corner : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 399), QPoint(399, 399)})
        EXPECT_NE(face.pixel(corner), black);
    // The 12 o'clock tick is white out to half-side 122 and 5 pixels wide.
    EXPECT_EQ(face.pixel(200, 200 - 110), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(202, 200 - 110), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(198, 200 - 110), qRgb(255, 255, 255));
    EXPECT_EQ(face.pixel(203, 200 - 110), black);
    EXPECT_EQ(face.pixel(197, 200 - 110), black);
    // The hour line points up from the centre in the exact middle colour of its sweep.
    EXPECT_EQ(face.pixel(200, 150), qRgb(192, 126, 120));
}

TEST(FaceRenderer, EdgeCases) {
    FaceRenderer renderer;
    TClock clock = DefaultClock();

    // The centre of an even size takes the angle of 12 o'clock: with the hour seam there, the
    // sweep's first step (the hour line then covers that pixel). Straight below, halfway round.
    EXPECT_EQ(SweepStep(PixelAngle(0, 0), SeamAtTwelve), 0);
    EXPECT_EQ(SweepStep(PixelAngle(0, -3), SeamAtTwelve), 0);
    QImage face = render(renderer, clock, 400, SeamAtTwelve, TickAngles::MinAlfa(20));
    EXPECT_EQ(face.pixel(200, 260), qRgb(192, 126, 120));
    // An odd size: lines start at pixel (200, 200), sweeps are measured from (200.5, 200.5).
    const FaceGeometry odd(401, 401, clock);
    EXPECT_EQ(odd.Centre(), QPoint(200, 200));
    EXPECT_EQ(odd.cx, 200.5L);

    // Round face: the corners outside the largest circle keep the middle band's colour.
    clock.SqrShape = 0;
    clock.MidBandColor = 0x00336699;
    face = render(renderer, clock, 400, SeamAtTwelve, 2.0);
    EXPECT_EQ(face.pixel(0, 0), rgbOf(clock.MidBandColor));
    EXPECT_EQ(face.pixel(399, 399), rgbOf(clock.MidBandColor));

    // Inner edge 51 beyond outer edge 50: hours inside radius 100, nothing up to 102, minutes
    // from there. Measured along the ray at 15 degrees, which no tick crosses.
    clock.InnerBand.Edge = 51;
    clock.OuterBand.Edge = 50;
    face = render(renderer, clock, 400, SeamAtTwelve, 2.0);
    const auto along = [&](double r) {
        return face.pixel(int(200 + r * std::cos(Pi / 12)), int(200 + r * std::sin(Pi / 12)));
    };
    EXPECT_NE(along(98.5), rgbOf(clock.MidBandColor));
    EXPECT_EQ(along(101), rgbOf(clock.MidBandColor));
    EXPECT_NE(along(104), rgbOf(clock.MidBandColor));

    // Width 0 draws nothing and does not fail.
    QImage empty;
    renderer.Redraw(1.0, 2.0, empty, clock);
    EXPECT_TRUE(empty.isNull());
}

TEST(FaceRenderer, WideTicksAreThirtyPixelsAndThirtyTwoAtTwelve) {
    FaceRenderer renderer;
    TClock clock = DefaultClock();
    clock.TicsWidth = 30;
    clock.TicsColor = 0x00FFFFFF;
    const QImage face = render(renderer, clock, 400, SeamAtTwelve, 2.0);
    // White pixels across the 3 o'clock tick and across the 12 o'clock one, inside the ticks
    // ring and away from the neighbouring ticks.
    const auto whites = [&](QPoint from, QPoint step, int count) {
        int n = 0;
        for (int i = 0; i < count; ++i)
            n += face.pixel(from + i * step) == qRgb(255, 255, 255);
        return n;
    };
    EXPECT_NEAR(whites(QPoint(310, 165), QPoint(0, 1), 70), 30, 1);
    EXPECT_NEAR(whites(QPoint(165, 90), QPoint(1, 0), 70), 32, 1);
}
