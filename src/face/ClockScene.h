#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringList>

// What the drawing area shows, bottom to top. Positions are in drawing-area units: -100..100
// from left to right and from bottom to top, whatever the pixel size.
struct ClockScene {
    // The face picture shown, unscaled and centred.
    const QImage* face = nullptr;

    struct Overlay {
        Qt::BrushStyle hatch = Qt::NoBrush; // a fill style in the overlay colour
        QImage pattern; // a built-in pattern: opaque pixels take the overlay colour
        QImage picture; // a texture picture, tiled
        QColor color = Qt::black;
        int transparency = 0;   // per cent: 0 opaque, 100 invisible
        quint64 generation = 0; // changes whenever any of the above does
    } overlay;

    struct Marker {
        bool created = false;
        bool visible = true;
        int style = 0;     // the skin's SecStyle, 0..8
        QPointF centre;    // units
        double radius = 0; // units, converted with the vertical scale
        QColor color = Qt::red;
        bool operator==(const Marker&) const = default;
    } marker;

    struct Readout {
        bool created = false;
        bool visible = true;
        QString text;
        // The widest text the pattern gives: the box is measured from it, so it neither
        // jitters from second to second nor needs the text measured each time.
        QString widest;
        // The texts the rest of the minute shows, laid out together.
        QStringList ahead;
        double anchorY = 0; // units; the anchor's x is 0
        QFont font;
        QColor textColor = Qt::black;
        QColor frameColor = Qt::black;
        QColor fillColor = Qt::white;
        bool rounded = true;
        bool operator==(const Readout&) const = default;
    } readout;
};
