#include "common/Color.h"
#include "face/DigitalReadout.h"
#include "face/SceneFrame.h"
#include "face/ScenePainter.h"
#include "face/SecondsMarker.h"
#include "face/TextureEntry.h"
#include "face/TextureOverlay.h"
#include "face/TickAngles.h"
#include "face/WindowShape.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include <cmath>

namespace {
QPointF marker(int second, bool square, double br = 55) {
    return MarkerCentre(TickAngles(QTime(10, 10, second)).SecAlfa, br, square);
}
// A picture whose neighbouring pixels all differ, so any shift or stale pixel shows.
QImage colourful(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((3 * x) % 256, (5 * y) % 256, (x * y) % 256));
    return image;
}

// `face` under the overlay of a skin with these texture settings.
ClockScene overlaid(const QImage& face, const QString& style, TColor color, int transparency) {
    TClock clock = DefaultClock();
    clock.TexStyle.setText(style);
    clock.TexColor = color;
    clock.TexTransparency = transparency;
    ClockScene scene;
    scene.face = &face;
    ApplyTextureOverlay(clock, scene.overlay, [](const QString&) {});
    return scene;
}

// The scene painted whole at its face's size.
QImage painted(const ClockScene& scene) {
    QImage shown(scene.face->size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    ScenePainter().Paint(painter, shown.size(), scene);
    painter.end();
    return shown;
}

void expectNear(QPointF actual, QPointF expected) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}
} // namespace

TEST(SecondsMarker, StandsOnItsPathRoundAndSquare) {
    // Second 0 at 12 o'clock, 15 at 3, 30 at 6; units with y up.
    expectNear(marker(0, false), {0, 55});
    expectNear(marker(15, false), {55, 0});
    expectNear(marker(30, false), {0, -55});
    expectNear(marker(7, false), {55 * std::sin(M_PI * 7 / 30), 55 * std::cos(M_PI * 7 / 30)});
    expectNear(marker(0, true), {0, 55});
    expectNear(marker(15, true), {55, 0});
    expectNear(marker(30, true), {0, -55});
    // Square, second 7: on the top side, right of the middle.
    const QPointF seven = marker(7, true);
    EXPECT_NEAR(seven.y(), 55, 1e-9);
    EXPECT_NEAR(seven.x(), 55 * std::tan(M_PI * 7 / 30), 1e-9);
    // Square, second 10: past the corner, on the right side.
    EXPECT_NEAR(marker(10, true).x(), 55, 1e-9);
}

TEST(SecondsMarker, ShapesFitTheirRadius) {
    const QPointF p(50, 50);
    for (int style : {0, 1, 2, 4, 5, 6, 7, 8}) {
        const QRectF box = MarkerShape(style, p, 10).boundingRect();
        EXPECT_NEAR(box.left(), 40, 1e-9) << style;
        EXPECT_NEAR(box.right(), 60, 1e-9) << style;
        EXPECT_NEAR(box.top(), 40, 1e-9) << style;
        EXPECT_NEAR(box.bottom(), 60, 1e-9) << style;
    }
    EXPECT_TRUE(MarkerShape(3, p, 10).isEmpty());
    EXPECT_TRUE(MarkerShape(2, p, 0).boundingRect().isEmpty()); // radius 0: nothing to see
    EXPECT_TRUE(MarkerFilled(1) && MarkerFilled(5) && MarkerFilled(7) && MarkerFilled(8));
    EXPECT_FALSE(MarkerFilled(0) || MarkerFilled(2) || MarkerFilled(4) || MarkerFilled(6));
}

TEST(WindowShape, AlphaAndOutline) {
    const std::pair<int, int> alphas[] = {{0, 255},  {10, 230},  {25, 191}, {30, 178},
                                          {50, 128}, {200, 128}, {255, 128}};
    for (const auto& [trans, alpha] : alphas)
        EXPECT_EQ(ClockAlpha(trans), alpha) << trans;

    const QRegion circle = ClockOutline(400, false, false);
    EXPECT_TRUE(circle.contains(QPoint(200, 0)));
    EXPECT_TRUE(circle.contains(QPoint(0, 200)));
    EXPECT_FALSE(circle.contains(QPoint(5, 5)));
    const QRegion square = ClockOutline(400, true, false);
    EXPECT_EQ(square, QRegion(1, 1, 398, 398));
    const QRegion rounded = ClockOutline(400, true, true);
    EXPECT_FALSE(rounded.contains(QPoint(2, 2)));
    EXPECT_TRUE(rounded.contains(QPoint(1, 200)));
    EXPECT_TRUE(rounded.contains(QPoint(200, 398)));
    EXPECT_FALSE(rounded.contains(QPoint(200, 399)));
    EXPECT_TRUE(rounded.contains(QPoint(15, 15))); // inside the 25-pixel corner arc
}

TEST(DigitalReadout, AppearanceFollowsTheSkin) {
    TClock clock = DefaultClock();
    ClockScene::Readout readout;
    double base = 0;
    struct Case {
        int position;
        double anchorY;
    };
    // Outer edge 60: the minutes ring's middle is at 80; every position is 3 units lower.
    for (const Case c : {Case{1, 77}, Case{2, -3}, Case{3, -83}}) {
        clock.Digit.Position = c.position;
        ApplyReadoutAppearance(clock, 400, readout, base);
        EXPECT_TRUE(readout.visible);
        EXPECT_DOUBLE_EQ(readout.anchorY, c.anchorY) << c.position;
    }
    // Hand-edited edges at the int's limits do not wrap.
    for (const int edge : {INT_MAX, INT_MIN}) {
        TClock extreme = clock;
        extreme.OuterBand.Edge = edge;
        extreme.Digit.Position = 1;
        ApplyReadoutAppearance(extreme, 400, readout, base);
        EXPECT_DOUBLE_EQ(readout.anchorY, (double(edge) + 100) / 2 - 3) << edge;
    }
    ApplyReadoutAppearance(clock, 400, readout, base);
    // A position no dialog offers keeps the last height and does not sink at every redraw.
    clock.Digit.Position = 7;
    ApplyReadoutAppearance(clock, 400, readout, base);
    ApplyReadoutAppearance(clock, 400, readout, base);
    EXPECT_DOUBLE_EQ(readout.anchorY, -83);
    clock.Digit.Position = 0;
    ApplyReadoutAppearance(clock, 400, readout, base);
    EXPECT_FALSE(readout.visible);

    // 30 % of 400 pixels is 120; 120 / 11 rounds to 11 points.
    clock.Digit.Position = 2;
    ApplyReadoutAppearance(clock, 400, readout, base);
    EXPECT_EQ(readout.font.pointSize(), 11);
    // On the hours disc the box takes the hours band's colours.
    EXPECT_EQ(readout.frameColor, Color::ToQColor(clock.InnerBand.EndColor));
    EXPECT_EQ(readout.fillColor, QColor(217, 176, 168)); // 30 % of the way to (128, 0, 0)
    EXPECT_FALSE(readout.rounded);                       // a plain square face has a plain box
    clock.Rounded = 1;
    ApplyReadoutAppearance(clock, 400, readout, base);
    EXPECT_TRUE(readout.rounded);

    EXPECT_EQ(ReadoutPattern(0, "h:mm:ss AM/PM", "h:mm:ss", true), "h:mm:ss AM/PM");
    EXPECT_EQ(ReadoutPattern(0, "h:mm:ss AM/PM", "h:mm:ss", false), "h:mm AM/PM");
    EXPECT_EQ(ReadoutPattern(1, "h:mm:ss AM/PM", "h:mm:ss", false), "h:mm");
    EXPECT_EQ(ReadoutPattern(1, "h:mm:SS", "h:mm:SS", false), "h:mm:SS"); // case-sensitive
    EXPECT_EQ(ReadoutPattern(-1, "h:mm:ss AM/PM", "h:mm:ss", true), "");
}

TEST(TextureOverlay, NumbersPatternsAndPictures) {
    QTemporaryDir root;
    ScopedEnv appData("APPDATA", QFile::encodeName(root.path()));
    const QString textures = root.path() + "/Brevalon Clock/Textures/";
    QDir().mkpath(textures);
    QImage(8, 8, QImage::Format_RGB32).save(textures + "wood.png");

    TClock clock = DefaultClock();
    ClockScene::Overlay overlay;
    QStringList told;
    const auto apply = [&](const QString& entry) {
        clock.TexStyle.setText(entry);
        ApplyTextureOverlay(clock, overlay, [&](const QString& m) { told << m; });
    };
    clock.TexColor = 0x00FF0000; // blue
    clock.TexTransparency = 140;

    apply("4");
    EXPECT_EQ(overlay.hatch, Qt::FDiagPattern);
    EXPECT_EQ(overlay.color, QColor(0, 0, 255));
    EXPECT_EQ(overlay.transparency, 100);
    EXPECT_EQ(TexIndex, 4);
    apply("9"); // pattern 2, the checkerboard
    EXPECT_EQ(overlay.hatch, Qt::NoBrush) << "no fill style under a pattern";
    ASSERT_FALSE(overlay.pattern.isNull());
    EXPECT_EQ(qAlpha(overlay.pattern.pixel(0, 0)), 255);
    for (const char* none : {"1", "20", "-1", "99"}) {
        apply(none);
        EXPECT_EQ(overlay.hatch, Qt::NoBrush) << none;
        EXPECT_TRUE(overlay.pattern.isNull()) << none;
        EXPECT_TRUE(overlay.picture.isNull()) << none;
    }

    // A bare name is found in the Textures folder and named by its full path from then on.
    apply("wood.png");
    EXPECT_FALSE(overlay.picture.isNull());
    EXPECT_EQ(TexFile, textures + "wood.png");
    EXPECT_EQ(clock.TexStyle.text(), textures + "wood.png");
    EXPECT_EQ(TexIndex, 1) << "the list's None: what clearing the picture leaves";
    // A moved installation still finds it by its file name.
    apply("/old/place/wood.png");
    EXPECT_EQ(TexFile, textures + "wood.png");
    EXPECT_TRUE(told.isEmpty());

    apply("4");
    apply("/nowhere/missing.png");
    EXPECT_EQ(told, QStringList{"Texture file not found."});
    EXPECT_TRUE(overlay.picture.isNull());
    EXPECT_EQ(overlay.hatch, Qt::NoBrush) << "no fill shows in place of the missing picture";
    EXPECT_EQ(TexFile, QString());
    EXPECT_EQ(clock.TexStyle.text(), "/nowhere/missing.png");

    QFile notAPicture(textures + "notes.png");
    ASSERT_TRUE(notAPicture.open(QIODevice::WriteOnly));
    notAPicture.write("not a picture");
    notAPicture.close();
    apply("notes.png");
    EXPECT_EQ(told.size(), 2);
    EXPECT_TRUE(overlay.picture.isNull());
}

// The overlay as painted over a white face, pixel values worked out by hand: its opacity comes
// from the texture transparency, a pattern's opaque pixels take the texture colour, and "None"
// or an out-of-range number leave the face alone.
TEST(ScenePainter, TheOverlayOverTheFace) {
    // Taller than a band of the composition, so every band is checked against worked-out values.
    QImage face(32, 200, QImage::Format_RGB32);
    face.fill(Qt::white);
    struct Case {
        const char* style;
        TColor color;
        int transparency;
        std::function<QRgb(int x, int y)> expected;
    } cases[] = {
        {"0", Color::RGB(0, 0, 0), 0,
         [](int, int) {
             return qRgb(0, 0, 0);
         }},
        {"0", Color::RGB(0, 0, 0), 25,
         [](int, int) {
             return qRgb(64, 64, 64);
         }},
        {"0", Color::RGB(0, 0, 0), 100,
         [](int, int) {
             return qRgb(255, 255, 255);
         }},
        {"1", Color::RGB(0, 0, 0), 0,
         [](int, int) {
             return qRgb(255, 255, 255);
         }},
        {"20", Color::RGB(0, 0, 0), 0,
         [](int, int) {
             return qRgb(255, 255, 255);
         }},
        // Pattern 1 (entry 9) is the checkerboard: every other pixel in the colour.
        {"9", Color::RGB(255, 0, 0), 0,
         [](int x, int y) {
             return (x + y) % 2 == 0 ? qRgb(255, 0, 0) : qRgb(255, 255, 255);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + " at " + std::to_string(c.transparency));
        const QImage shown = painted(overlaid(face, c.style, c.color, c.transparency));
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb got = shown.pixel(x, y), want = c.expected(x, y);
                if (std::abs(qRed(got) - qRed(want)) > 1 ||
                    std::abs(qGreen(got) - qGreen(want)) > 1 ||
                    std::abs(qBlue(got) - qBlue(want)) > 1)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << "first pixel " << QColor(shown.pixel(0, 0)).name().toStdString()
                            << ", second " << QColor(shown.pixel(1, 0)).name().toStdString();
    }
}

// The overlay is blended from a row of its tiles; over a face whose pixels all differ, wider than
// that row and taller than two tiles, it must give exactly what the toolkit's own brush of one
// tile gives, for every fill style and pattern.
TEST(ScenePainter, TheOverlayBlendsAsTheToolkitsOwnBrush) {
    const QImage face = colourful(QSize(601, 33));
    for (int entry = 0; entry < TextureEntry::Count; ++entry) {
        if (entry < TextureEntry::HatchCount && TextureEntry::Hatch(entry) == Qt::NoBrush)
            continue; // draws nothing
        for (int transparency : {0, 37}) {
            SCOPED_TRACE("fill " + std::to_string(entry) + " at " + std::to_string(transparency));
            const ClockScene scene =
                overlaid(face, QString::number(entry), Color::RGB(200, 30, 90), transparency);
            const QImage shown = painted(scene);

            QImage expected = face;
            QPainter reference(&expected);
            reference.setOpacity((100 - transparency) / 100.0);
            if (scene.overlay.pattern.isNull()) {
                reference.fillRect(expected.rect(),
                                   QBrush(scene.overlay.color, scene.overlay.hatch));
            } else {
                QImage tile =
                    scene.overlay.pattern.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                QPainter tint(&tile);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(tile.rect(), scene.overlay.color);
                tint.end();
                reference.fillRect(expected.rect(), QBrush(tile));
            }
            reference.end();
            ASSERT_NE(expected, face) << "the fill shows";
            EXPECT_EQ(shown, expected);
        }
    }
}

// A tick that changes nothing paints nothing; a new read-out text repaints the read-out alone,
// and a moved marker the marker alone.
TEST(ScenePainter, OnlyWhatChangedIsPaintedAgain) {
    QImage face(200, 200, QImage::Format_RGB32);
    face.fill(Qt::white);
    ClockScene scene;
    scene.face = &face;
    scene.marker.created = true;
    scene.marker.centre = QPointF(0, 80);
    scene.marker.radius = 8;
    scene.readout.created = true;
    scene.readout.text = "10:10:30";
    scene.readout.anchorY = -50;
    const QSize size(200, 200);
    ScenePainter painter;
    QImage picture(size, QImage::Format_RGB32);
    const auto paint = [&] {
        QPainter p(&picture);
        painter.Paint(p, size, scene);
    };
    paint();
    EXPECT_TRUE(painter.Changed(size, scene).isEmpty()) << "nothing changed";

    scene.readout.text = "10:10:31";
    const QRect readout = painter.Changed(size, scene).boundingRect();
    EXPECT_FALSE(readout.isEmpty());
    EXPECT_GT(readout.top(), 100) << "the marker at the top was painted again";
    paint();

    scene.marker.centre = QPointF(8, 79);
    const QRect marker = painter.Changed(size, scene).boundingRect();
    EXPECT_FALSE(marker.isEmpty());
    EXPECT_LT(marker.bottom(), 100) << "the read-out at the bottom was painted again";
    paint();

    // Any look of either is a change to paint.
    const std::pair<const char*, std::function<void(ClockScene&)>> looks[] = {
        {"marker colour",
         [](ClockScene& s) {
             s.marker.color = Qt::blue;
         }},
        {"marker style",
         [](ClockScene& s) {
             s.marker.style = 4;
         }},
        {"marker radius",
         [](ClockScene& s) {
             s.marker.radius = 9;
         }},
        {"marker hidden",
         [](ClockScene& s) {
             s.marker.visible = false;
         }},
        {"read-out font",
         [](ClockScene& s) {
             s.readout.font.setPointSize(30);
         }},
        {"read-out fill",
         [](ClockScene& s) {
             s.readout.fillColor = Qt::yellow;
         }},
        {"read-out corners",
         [](ClockScene& s) {
             s.readout.rounded = false;
         }},
        {"read-out hidden",
         [](ClockScene& s) {
             s.readout.visible = false;
         }},
    };
    for (const auto& [name, change] : looks) {
        ClockScene changed = scene;
        change(changed);
        EXPECT_FALSE(painter.Changed(size, changed).isEmpty()) << name;
    }
}

// A picture kept from tick to tick, each tick painting only what changed, ends exactly as one
// painted whole: the face and a half-transparent pattern laid again under a moving marker and
// read-out.
TEST(SceneFrame, PaintedPieceByPieceItEqualsOnePaintedWhole) {
    const QImage face = colourful(QSize(300, 300));
    TClock clock = DefaultClock();
    clock.TexStyle.setText("13");
    clock.TexColor = Color::RGB(20, 200, 90);
    clock.TexTransparency = 50;
    ClockScene scene;
    scene.face = &face;
    ApplyTextureOverlay(clock, scene.overlay, [](const QString&) {});
    scene.marker.created = true;
    scene.marker.radius = 6;
    scene.readout.created = true;
    scene.readout.anchorY = 10;

    const auto text = [](int second) {
        return QStringLiteral("10:10:%1").arg(second, 2, 10, QLatin1Char('0'));
    };
    // The texts of the minute laid out ahead for the one kept, the last in place for the whole.
    for (int second = 0; second < 60; ++second)
        scene.readout.ahead += text(second);
    SceneFrame kept;
    for (int second = 0; second < 60; second += 7) {
        scene.marker.centre = marker(second, false, 80);
        scene.readout.text = text(second);
        kept.Update(face.size(), scene);
    }
    scene.readout.ahead.clear();
    SceneFrame whole;
    whole.Update(face.size(), scene);
    EXPECT_EQ(kept.Picture(), whole.Picture());
}

// The marker's shapes are kept by its place; whatever else shapes it, changed at the same place,
// shows: style, radius, being shown at all, and the picture's size.
TEST(SceneFrame, TheMarkerKeepsNoShapeOfAnotherLook) {
    const QImage face = colourful(QSize(200, 200));
    const QImage large = colourful(QSize(260, 260));
    ClockScene scene;
    scene.face = &face;
    scene.marker.created = true;
    scene.marker.radius = 6;
    scene.marker.centre = marker(20, false, 80);
    const std::function<void(ClockScene&)> changes[] = {
        [](ClockScene& s) { s.marker.style = 4; },
        [](ClockScene& s) { s.marker.radius = 9; },
        [](ClockScene& s) { s.marker.visible = false; },
        [](ClockScene& s) { s.marker.visible = true; },
        [&](ClockScene& s) { s.face = &large; },
    };
    SceneFrame kept;
    kept.Update(face.size(), scene);
    for (const auto& change : changes) {
        change(scene);
        kept.Update(scene.face->size(), scene);
        SceneFrame fresh;
        fresh.Update(scene.face->size(), scene);
        EXPECT_EQ(kept.Picture(), fresh.Picture()) << &change - changes;
    }
}

// The read-out's box is drawn once per face and copied while only its text changes; a marker
// reaching into it has it drawn in place instead. Both show the same box: with a small marker
// hidden inside the box's opaque fill, the box's pixels, its margin included, are those of the
// box alone, over each kind of overlay and wherever the box lies against the overlay's tiles.
TEST(ScenePainter, TheReadoutsBoxIsTheSameCopiedOrDrawnInPlace) {
    const QImage face = colourful(QSize(240, 240));
    const QImage picture = colourful(QSize(13, 7));
    ClockScene scene;
    scene.face = &face;
    scene.readout.created = true;
    scene.readout.text = QStringLiteral("10:10:10");
    scene.readout.fillColor = QColor(250, 240, 200);
    scene.readout.frameColor = Qt::darkBlue;
    scene.marker.created = true;
    scene.marker.color = Qt::red;

    for (const char* overlay : {"11", "4", "picture"}) {
        TClock clock = DefaultClock();
        clock.TexStyle.setText(overlay == std::string("picture") ? "0" : overlay);
        clock.TexTransparency = 40;
        ApplyTextureOverlay(clock, scene.overlay, [](const QString&) {});
        if (overlay == std::string("picture")) {
            scene.overlay.hatch = Qt::NoBrush;
            scene.overlay.picture = picture;
            ++scene.overlay.generation;
        }
        for (const double anchorY : {30.0, 33.5, -41.0}) {
            for (const bool rounded : {true, false}) {
                SCOPED_TRACE(std::string(overlay) + " at " + std::to_string(anchorY) +
                             (rounded ? ", rounded" : ", square"));
                scene.readout.anchorY = anchorY;
                scene.readout.rounded = rounded;
                const QRectF box = ReadoutBox(scene.readout, face.size());
                const QRect area = box.toAlignedRect().adjusted(-2, -2, 2, 2);
                const auto boxPixels = [&](QPointF markerCentre, double markerRadius) {
                    scene.marker.centre = markerCentre;
                    scene.marker.radius = markerRadius;
                    SceneFrame frame;
                    frame.Update(face.size(), scene);
                    return frame.Picture().copy(area);
                };
                // In per cent of half the picture, y upwards: far away, or a 2-pixel dot in the
                // box, left of the text.
                const QPointF far(0, anchorY > 0 ? -90 : 90);
                const QPointF inBox((box.left() + 6 - 120) / 1.2, -(box.center().y() - 120) / 1.2);
                ASSERT_GT(box.width(), 20);
                EXPECT_EQ(boxPixels(far, 5), boxPixels(inBox, 2 / 1.2));
            }
        }
    }
}

// A kept picture that changes size is painted whole for it, the read-out's box included, even
// when the box lands where it was.
TEST(SceneFrame, AnotherSizeIsPaintedWholeForIt) {
    QImage face(200, 200, QImage::Format_RGB32);
    face.fill(Qt::darkGreen);
    ClockScene scene;
    scene.face = &face;
    scene.readout.created = true;
    scene.readout.text = QStringLiteral("12:00");
    // At the top edge, where the box does not move as the picture grows taller.
    scene.readout.anchorY = 100;
    SceneFrame kept;
    kept.Update(QSize(200, 200), scene);
    kept.Update(QSize(200, 240), scene);
    SceneFrame fresh;
    fresh.Update(QSize(200, 240), scene);
    EXPECT_EQ(kept.Picture(), fresh.Picture());
}
