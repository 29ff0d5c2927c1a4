#pragma once

#include "ClockRecord.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTime>

// A gallery thumbnail made without a screen: the clock at a fixed pose, as the snapshot of the
// window would show it, with what lies outside the window's outline in a plain backdrop.
namespace SkinThumbnail {
constexpr int Size = 300;
// Ten past ten and thirty seconds: both sweeps and the marker well apart.
inline const QTime Pose{10, 10, 30};
// The galleries page's own blue, so a thumbnail sits on it without a frame.
inline const QColor Backdrop{51, 102, 153};

// Renders `clock` at `size` pixels with `backdrop` outside the outline (a transparent backdrop
// gives a picture with an alpha channel, for icons). A texture that cannot be shown is added to
// `told`.
QImage Render(TClock clock, QStringList* told = nullptr, int size = Size,
              const QColor& backdrop = Backdrop);
} // namespace SkinThumbnail
