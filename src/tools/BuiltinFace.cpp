/*
 * Paints a fixed clock face into a square image: a minutes ring, a dark band and an hours disc,
 * each filled with a conical gradient, then twelve ticks and a small red ring.
 */
#include "BuiltinFace.h"

#include <QConicalGradient>
#include <QPainter>
#include <QtMath>

QImage DrawBuiltinFace(int side) {
    // RGB32 has no alpha and starts uninitialised, hence the fill before painting.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(0x40, 0x4B, 0x51));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    // For a side of 200, r is 92, so the outer disc leaves 8 pixels on each side.
    const double r = side * 0.46;

    // Ten past ten, the pose in which a clock looks its friendliest.
    QConicalGradient minutes(centre, 90 - 60);
    minutes.setColorAt(0, QColor(0x1B, 0x2A, 0x6B));
    minutes.setColorAt(1, QColor(0xA6, 0xCA, 0xF0));
    p.setPen(Qt::NoPen);
    p.setBrush(minutes);
    p.drawEllipse(centre, r, r);

    p.setBrush(QColor(0x10, 0x12, 0x16));
    p.drawEllipse(centre, r * 0.66, r * 0.66);

    // Qt measures gradient angles anticlockwise from three o'clock, so 90 minus a clockwise dial
    // angle converts it: 60 degrees is the minute hand at ten past, and 305 is the hour hand at
    // ten past ten.
    QConicalGradient hours(centre, 90 - 305);
    hours.setColorAt(0, QColor(0x80, 0x10, 0x18));
    hours.setColorAt(1, QColor(0xFF, 0xF1, 0xD8));
    p.setBrush(hours);
    p.drawEllipse(centre, r * 0.5, r * 0.5);

    for (int tick = 0; tick < 12; ++tick) {
        const double a = qDegreesToRadians(tick * 30.0);
        const QPointF dir(std::sin(a), -std::cos(a));
        p.setPen(
            QPen(Qt::white, tick == 0 ? side * 0.018 : side * 0.011, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + dir * r * 0.54, centre + dir * r * 0.62);
    }
    p.setPen(QPen(QColor(0xE0, 0x30, 0x30), side * 0.008));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(
        centre + QPointF(std::sin(qDegreesToRadians(216.0)), -std::cos(qDegreesToRadians(216.0))) *
                     r * 0.58,
        side * 0.018, side * 0.018);
    return image;
}
