#pragma once

#include "FaceGeometry.h"

#include <span>
#include <vector>

// Which band each pixel of a face belongs to, row by row as spans from left to right. Within a
// row a pixel's band depends on |2·dx| alone and changes at a few thresholds of it, found by
// bisection.
class BandSpans {
public:
    enum class Band : quint8 { None, Inner, Outer };
    struct Span {
        int from, to;
        Band band;
    };

    explicit BandSpans(const FaceGeometry& g);

    // Whether these are the spans of a face of that size and those edges.
    bool Fits(const FaceGeometry& g) const { return keyOf(g) == fKey; }
    std::span<const Span> Row(int y) const;

private:
    struct Key {
        int w, h;
        bool square;
        // Round: 4r² against these; square: |2dx| and |2dy| against the half-sides.
        qint64 outside, innerBelow, outerAbove, innerHalf, outerHalf;
        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const FaceGeometry& g);
    Band bandOf(qint64 measure, qint64 ady) const;
    void addRow(int y);

    Key fKey;
    std::vector<Span> fSpans;
    std::vector<int> fRowStart;
};
