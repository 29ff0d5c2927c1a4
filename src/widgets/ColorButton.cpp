#include "ColorButton.h"

#include <QPainter>
#include <QPixmap>

TColorButton::TColorButton(const QString& caption, const QString& hint, QWidget* parent)
    : QPushButton(caption, parent) {
    setToolTip(hint);
    setIconSize(QSize(28, 15));
    SetBBColor();
}

void TColorButton::SetColor(TColor color) {
    Tag = color;
    SetBBColor();
}

void TColorButton::SetBBColor() {
    QPixmap swatch(28, 15);
    swatch.fill(palette().color(QPalette::Button));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.setBrush(Color::ToQColor(Color::ColorToRGB(Tag, palette())));
    painter.drawRect(1, 0, 26, 14);
    painter.end();
    setIcon(swatch);
}
