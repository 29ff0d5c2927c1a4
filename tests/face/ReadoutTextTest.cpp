#include "face/ReadoutText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {
// A background whose pixels all differ, so that any glyph pixel out of place shows.
QImage background(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) * 3 % 256));
    return image;
}

// One picture twice: drawn by the toolkit and from layouts made ahead, with painters set up alike.
struct Twins {
    Twins(const QImage& start, const QFont& font, const std::function<void(QPainter&)>& setUp = {})
        : toolkit(start)
        , ahead(start) {
        direct.begin(&toolkit);
        laid.begin(&ahead);
        for (QPainter* p : {&direct, &laid}) {
            p->setFont(font);
            p->setPen(Qt::white);
            if (setUp)
                setUp(*p);
        }
    }
    // Whether both came out the same.
    bool Same() {
        direct.end();
        laid.end();
        return toolkit == ahead;
    }
    QImage toolkit, ahead;
    QPainter direct, laid;
};
} // namespace

// Laid out ahead, a text is drawn exactly as the toolkit draws it centred in the box: at fractional
// box positions, in boxes too narrow or too low for it, for hinted, unhinted and bold or italic
// faces from tiny to large.
TEST(ReadoutText, DrawsAsTheToolkitCentresTextInABox) {
    const QStringList families{"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono", "Nimbus Roman"};
    const QList<int> points{4, 7, 9, 12, 17, 26, 41, 73, 110};
    const QList<QFont::HintingPreference> hintings{
        QFont::PreferDefaultHinting, QFont::PreferVerticalHinting, QFont::PreferNoHinting};
    const QStringList texts{"12:34:56 AM", "7:05", "23.59.08", "11:11 PM", "0:00:01"};
    const QList<QPointF> origins{{0, 0}, {10.3, 7.6}, {3.5, 2.5}, {21.77, 0.49}};
    int cases = 0, differing = 0, laidOut = 0;
    for (const QString& family : families) {
        for (int point : points) {
            for (const auto hinting : hintings) {
                QFont font(family);
                font.setPointSize(point);
                font.setHintingPreference(hinting);
                font.setBold(point % 2 == 0);
                font.setItalic(point % 3 == 0);
                const QFontMetricsF metrics(font);
                const double h = metrics.height();
                const double w = metrics.horizontalAdvance("22:48:48 PM") + h / 3;
                for (const QPointF origin : origins) {
                    // The third box is narrower and lower than the text: the toolkit clips to it.
                    const QList<QRectF> boxes{QRectF(origin, QSizeF(w, h + h / 12)),
                                              QRectF(origin, QSizeF(w + 0.5, h + 1.5)),
                                              QRectF(origin, QSizeF(w / 3, h / 2))};
                    for (const QRectF& box : boxes) {
                        const QSize size = box.adjusted(0, 0, w, h).toAlignedRect().size();
                        Twins twins(background(size), font);
                        ReadoutText readout;
                        for (const QString& text : texts) {
                            twins.direct.drawText(box, Qt::AlignCenter, text);
                            readout.Draw(twins.laid, box, text, texts);
                            laidOut += readout.LaidOut(text);
                        }
                        ++cases;
                        if (!twins.Same() && ++differing <= 5)
                            ADD_FAILURE() << family.toStdString() << " " << point << "pt hinting "
                                          << hinting << " box " << box.x() << "," << box.y() << " "
                                          << box.width() << "x" << box.height();
                    }
                }
            }
        }
    }
    EXPECT_EQ(differing, 0) << "of " << cases;
    // A new box is laid out ahead from its second text on.
    EXPECT_EQ(laidOut, cases * (texts.size() - 1));
}

// What the toolkit draws its own way is left to it: line breaks, tabs, mnemonics, spaces at the
// ends, and any painter that does not paint one to one.
TEST(ReadoutText, LeavesToTheToolkitWhatItTreatsSpecially) {
    QFont font("DejaVu Sans");
    font.setPointSize(15);
    const QRectF box(4.25, 3.5, 150, 40);
    const QStringList special{"12:34\n56", "12\t34", " 12:34", "12:34 ", ""};
    // Mnemonics are not among them: a box's centred text shows its ampersands.
    const QStringList texts = QStringList{"12:34:56"} + special + QStringList{"&12:34"};
    enum Scaling { None, Transformed, Ratio };
    for (const Scaling scaling : {None, Transformed, Ratio}) {
        const bool scaled = scaling != None;
        QImage start = background(QSize(200, 60));
        if (scaling == Ratio)
            start.setDevicePixelRatio(1.5);
        Twins twins(start, font, [&](QPainter& p) {
            if (scaling == Transformed)
                p.scale(1.25, 1.25);
        });
        ReadoutText readout;
        for (const QString& text : texts) {
            twins.direct.drawText(box, Qt::AlignCenter, text);
            readout.Draw(twins.laid, box, text, texts);
            EXPECT_EQ(readout.LaidOut(text),
                      !scaled && text != texts.front() && !special.contains(text))
                << text.toStdString() << " scaling " << scaling;
        }
        EXPECT_TRUE(twins.Same()) << "scaling " << scaling;
    }
}

// One read-out lays out again whatever its drawing depends on: resolution, hinting, spacing, the
// box to a fraction of a pixel, direction; and never draws a layout with a painter that scales.
TEST(ReadoutText, LaysOutAgainForWhatChangesTheDrawing) {
    const QStringList texts{"12:34:56 AM", "12:34:57 AM", "9:41"};
    struct Setting {
        const char* what;
        int dpi = 96;
        QFont::HintingPreference hinting = QFont::PreferDefaultHinting;
        qreal spacing = 0;
        QPointF at{5, 4};
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal scale = 1;
    };
    const Setting settings[] = {
        {"plain"},
        {"192 dpi", 192},
        {"plain again"},
        {"hinting", 96, QFont::PreferNoHinting},
        {"spacing", 96, QFont::PreferDefaultHinting, 1.5},
        {"box moved", 96, QFont::PreferDefaultHinting, 0, {5.25, 4.5}},
        {"right to left", 96, QFont::PreferDefaultHinting, 0, {5, 4}, Qt::RightToLeft},
        {"scaled", 96, QFont::PreferDefaultHinting, 0, {5, 4}, Qt::LeftToRight, 1.5}};
    ReadoutText readout;
    for (const Setting& s : settings) {
        QFont font("DejaVu Serif");
        font.setPointSize(13);
        font.setHintingPreference(s.hinting);
        font.setLetterSpacing(QFont::AbsoluteSpacing, s.spacing);
        QImage start = background(QSize(300, 120));
        start.setDotsPerMeterX(qRound(s.dpi / 0.0254));
        start.setDotsPerMeterY(qRound(s.dpi / 0.0254));
        Twins twins(start, font, [&](QPainter& p) {
            p.setLayoutDirection(s.direction);
            p.scale(s.scale, s.scale);
        });
        const QRectF box(s.at, QSizeF(180, 50));
        // Twice through: the second time from the layouts made ahead.
        for (int round = 0; round < 2; ++round) {
            for (const QString& text : texts) {
                twins.direct.drawText(box, Qt::AlignCenter, text);
                readout.Draw(twins.laid, box, text, texts);
                if (round == 1 && s.scale == 1) {
                    EXPECT_TRUE(readout.LaidOut(text)) << s.what;
                }
            }
        }
        EXPECT_TRUE(twins.Same()) << s.what;
    }
}
