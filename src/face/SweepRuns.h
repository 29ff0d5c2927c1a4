#pragma once

#include "FaceGeometry.h"

#include <QRgb>

#include <vector>

struct tBandColor;

// One colour sweep turned by `alfa`, as runs of steps of equal colour. Along a row of pixels the
// angle from the centre only grows or only falls, so a row is painted run by run: where a run
// ends follows from the tangent of its edge, and only a pixel within a hair of an edge needs its
// own angle. A large face has long runs, so its cost grows with their number more than with its
// pixels.
class SweepRuns {
public:
    SweepRuns(const tBandColor& band, double alfa, double cx);

    // Paints pixels [from, to) of the row lying `dy` below the centre.
    void PaintRow(QRgb* line, int from, int to, double dy) const;

private:
    // Steps counted from fBase, over a little more than a whole turn, so none wraps round.
    static constexpr int RawSteps = FaceGeometry::Steps + 8;

    qint64 rawStep(double dx, double dy) const;
    template <bool Falling>
    void paintRow(QRgb* line, int from, int to, double dy, const double* cot) const;

    double fAlfa;
    double fCx;
    qint64 fBase;
    // Run r covers raw steps fFirst[r] .. fFirst[r + 1] - 1 in colour fColor[r].
    std::vector<int> fFirst;
    std::vector<QRgb> fColor;
    // Per edge of a run: the cotangent of the angle where its first step begins, for the rows
    // below the centre and those above. An edge no pixel of such a row comes to, or every pixel
    // does, has an infinite one, so its crossing lies beyond the row's end.
    std::vector<double> fCotBelow, fCotAbove;
};
