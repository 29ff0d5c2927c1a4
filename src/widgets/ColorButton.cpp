/*
 * A push button whose icon is a framed swatch of the colour held in Tag. SetColor stores a new
 * colour and redraws through SetBBColor. SetBBColor hands ScaledIcon a function that draws the
 * swatch for a given device pixel ratio, with the button's face colour around it.
 */
#include "ColorButton.h"

#include "ScaledIcon.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {
constexpr QSize SwatchSize(28, 15);

// Drawn in device pixels, so that the frame is whole pixels wide at any scale.
QPixmap swatch(const QColor& color, const QColor& face, qreal ratio) {
    QPixmap pixmap(SwatchSize * ratio);
    pixmap.fill(face);
    // At ratio 2 the frame is 2 pixels wide. The frame starts `line` pixels from the left edge,
    // where the face colour shows, and the colour fills the inside.
    const int line = std::max(1, qRound(ratio));
    const QRect frame(line, 0, pixmap.width() - line, pixmap.height());
    QPainter painter(&pixmap);
    painter.fillRect(frame, Qt::black);
    painter.fillRect(frame.adjusted(line, line, -line, -line), color);
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}
} // namespace

TColorButton::TColorButton(const QString& caption, const QString& hint, QWidget* parent)
    : QPushButton(caption, parent) {
    setToolTip(hint);
    setIconSize(SwatchSize);
    SetBBColor();
}

void TColorButton::SetColor(TColor color) {
    Tag = color;
    SetBBColor();
}

void TColorButton::SetBBColor() {
    const QColor face = palette().color(QPalette::Button);
    const QColor color = Color::ToQColor(Color::ColorToRGB(Tag, palette()));
    setIcon(
        ScaledIcon([&](qreal ratio) { return swatch(color, face, ratio); }, devicePixelRatioF()));
}
