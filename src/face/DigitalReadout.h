#pragma once

#include "ClockRecord.h"
#include "ClockScene.h"

#include <QString>

// The read-out's look, set at every full redraw for a drawing area `width` pixels wide.
// `anchorBase` keeps the anchor height before it is lowered, so that a position no dialog
// offers leaves the read-out where it was instead of letting it sink at every redraw. On a
// `scaled` desktop the text keeps the hinting it has at 1x, which the toolkit would drop.
void ApplyReadoutAppearance(const TClock& clock, int width, ClockScene::Readout& readout,
                            double& anchorBase, bool scaled = false);

// The family the read-out draws with: the skin's, or the one the system puts in place of a
// family it lacks.
QString ReadoutFamily(const TClock& clock);

// The read-out's pattern: the 12-hour one at format 0, the 24-hour one at format 1, none
// otherwise; without ":ss" unless seconds are to be shown.
QString ReadoutPattern(int format, const QString& DigFrmAMPM, const QString& DigFrm24,
                       bool withSeconds);

// The read-out box in pixels for the text in `readout`, in a drawing area of `size`.
QRectF ReadoutBox(const ClockScene::Readout& readout, QSizeF size);
