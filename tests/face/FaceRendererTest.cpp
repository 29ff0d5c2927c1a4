#include "FaceReference.h"

#include "face/FaceColors.h"
#include "face/FaceGeometry.h"
#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {
constexpr double Pi = std::numbers::pi;

// A colour no skin here paints: a pixel the renderer forgot keeps it.
constexpr QRgb Unpainted = qRgb(1, 254, 3);

QImage render(FaceRenderer& renderer, const TClock& clock, QSize size, double inner, double outer) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Unpainted);
    renderer.Redraw(inner, outer, image, clock);
    return image;
}

QImage render(FaceRenderer& renderer, const TClock& clock, int size, double inner, double outer) {
    return render(renderer, clock, QSize(size, size), inner, outer);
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
        bool largest = false; // also drawn at 2000 pixels, where runs are longest
    };
    const Skin skins[] = {
        {"default square", [](TClock&) {}, true},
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
        {"steep colours: many runs narrower than a pixel",
         [](TClock& c) {
             c.SqrShape = 0;
             c.InnerBand = {0x000000, 1, 0xFFFFFF, 40};
             c.OuterBand = {0xFF00FF, 99, 0x00FF00, 60};
         },
         true},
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
    // Just inside the angles that are brought back by whole turns: far from the others, where
    // every sum carries the largest rounding.
    angles.emplace_back(999999.987654321, -999999.123456789);

    FaceRenderer renderer;
    int n = 0;
    for (const QSize size :
         {QSize(0, 0), QSize(1, 1), QSize(2, 2), QSize(50, 50), QSize(51, 51), QSize(51, 7),
          QSize(6, 51), QSize(1, 300), QSize(400, 400), QSize(401, 401), QSize(400, 121),
          QSize(1000, 1000), QSize(2000, 2000)}) {
        for (const Skin& skin : skins) {
            TClock clock = DefaultClock();
            skin.change(clock);
            // Every size meets every skin; the angles rotate so each pair meets many of them.
            if (size.width() == 2000 && !skin.largest)
                continue;
            const int pairs = size.width() >= 400 ? 1 : int(angles.size());
            for (int p = 0; p < pairs; ++p) {
                const auto [inner, outer] = angles[(n++) % angles.size()];
                const QImage fast = render(renderer, clock, size, inner, outer);
                const QImage reference =
                    ReferenceRedraw(inner, outer, size.width(), size.height(), clock);
                ASSERT_EQ(fast, reference)
                    << skin.what << ", size " << size.width() << "x" << size.height() << ", angles "
                    << inner << " " << outer << ": " << firstDifference(fast, reference);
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

namespace {
// A straight piece of line as plain geometry: where it runs, how wide, in which colour.
struct Segment {
    QPointF from, to;
    double width;
    QRgb color;

    double distance(QPointF p) const {
        const QPointF d = to - from;
        const double length2 = d.x() * d.x() + d.y() * d.y();
        const double t =
            length2 == 0
                ? 0
                : std::clamp(((p.x() - from.x()) * d.x() + (p.y() - from.y()) * d.y()) / length2,
                             0.0, 1.0);
        const QPointF nearest = from + t * d;
        return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
    }
};

// Where the ray from the centre at `angle` meets the circle, or on a square face the square,
// of `radius`, without any of the renderer's rounding.
QPointF onFace(double cx, double cy, double angle, double radius, bool square) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double scale = square ? radius / std::max(std::abs(c), std::abs(s)) : radius;
    return {cx + c * scale, cy + s * scale};
}
} // namespace

// The ticks and the two hand lines, checked against their geometry worked out here rather than
// against the renderer's own line code: twelve ticks every 30 degrees from the centre to two
// pixels past the ring's outer edge (the one at 12 o'clock two pixels wider), shown only in
// the middle band; a one-pixel hour line along the hour seam to the disc's edge and a minute
// line along the minute seam across the outer ring. Pixels well inside a tick take its colour,
// pixels clear of every line show the sweeps, and each hand line is unbroken.
TEST(FaceRenderer, TicksAndHandLinesLieWhereTheirGeometrySays) {
    struct Case {
        bool square;
        int ticsWidth;
        double inner, outer;
    } cases[] = {
        {false, 1, 0.7, 2.1}, {false, 5, -1.3, 3.0}, {true, 3, 2.5, -0.4}, {true, 9, 1.1, 1.9}};
    constexpr int Size = 240;
    FaceRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.square ? "square" : "round") + " width " +
                     std::to_string(c.ticsWidth));
        TClock clock = DefaultClock();
        clock.SqrShape = c.square;
        clock.TicsWidth = c.ticsWidth;
        clock.TicsColor = Color::RGB(250, 250, 250);
        clock.MidBandColor = Color::RGB(5, 5, 5);
        const QImage shown = render(renderer, clock, Size, c.inner, c.outer);
        const QImage sweeps = ReferenceSweeps(c.inner, c.outer, Size, Size, clock);

        const double cx = Size / 2.0, cy = Size / 2.0;
        const double rOut = clock.OuterBand.Edge * cx / 100, rIn = clock.InnerBand.Edge * cy / 100;
        std::vector<Segment> ticks;
        for (int i = -5; i <= 6; ++i)
            ticks.push_back({{cx, cy},
                             onFace(cx, cy, i * Pi / 6, rOut + 2, c.square),
                             double(std::max(1, c.ticsWidth + (i == -3 ? 2 : 0))),
                             rgbOf(clock.TicsColor)});
        const auto middle = [&](const tBandColor& b) {
            return rgbOf(CalcMColor(b.StColor, b.EndColor, 6283, b.MidColor, 3142));
        };
        const Segment hands[] = {
            {{cx, cy}, onFace(cx, cy, Pi - c.inner, rIn, c.square), 1, middle(clock.InnerBand)},
            {onFace(cx, cy, Pi - c.outer, rOut, c.square),
             onFace(cx, cy, Pi - c.outer, (cx + cy) / 2, c.square), 1, middle(clock.OuterBand)},
        };

        int wrong = 0;
        std::string first;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QPointF p(x, y);
                bool nearHand = false;
                for (const Segment& h : hands)
                    nearHand = nearHand || h.distance(p) < 1.8;
                if (nearHand)
                    continue;
                const double dx = x - cx, dy = y - cy;
                const bool inner = c.square ? std::abs(dx) < rIn && std::abs(dy) < rIn
                                            : dx * dx + dy * dy < rIn * rIn;
                const bool outer = c.square ? std::abs(dx) > rOut || std::abs(dy) > rOut
                                            : dx * dx + dy * dy > rOut * rOut;
                QRgb expected = sweeps.pixel(x, y);
                if (!inner && !outer) {
                    bool core = false, clear = true;
                    for (const Segment& t : ticks) {
                        const double d = t.distance(p);
                        core = core || d <= t.width / 2 - 1.2;
                        clear = clear && d >= t.width / 2 + 1.7;
                    }
                    if (core)
                        expected = rgbOf(clock.TicsColor);
                    else if (!clear)
                        continue; // a tick's edge: either colour
                }
                if (shown.pixel(x, y) != expected && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
            }
        EXPECT_EQ(wrong, 0) << "first at " << first;

        // Each hand line, walked pixel by pixel along its longer axis, has a pixel of its colour
        // within a pixel of every point.
        for (const Segment& h : hands) {
            const QPointF d = h.to - h.from;
            const int steps = int(std::max(std::abs(d.x()), std::abs(d.y())));
            int gaps = 0;
            for (int k = 1; k + 1 < steps; ++k) {
                const QPointF at = h.from + d * (double(k) / steps);
                bool found = false;
                for (int oy = -1; oy <= 1 && !found; ++oy)
                    for (int ox = -1; ox <= 1 && !found; ++ox) {
                        const QPoint px(int(std::lround(at.x())) + ox,
                                        int(std::lround(at.y())) + oy);
                        found = shown.rect().contains(px) && shown.pixel(px) == h.color;
                    }
                gaps += found ? 0 : 1;
            }
            EXPECT_EQ(gaps, 0) << "a hand line broken or out of place over " << steps << " pixels";
        }
    }
}
