#pragma once

#include "common/Color.h"

#include <QPushButton>

// A button that edits one colour: the colour lives in its tag and shows as a swatch before the
// caption.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    TColorButton(const QString& caption, const QString& hint, QWidget* parent = nullptr);

    TColor Tag = 0;
    // Puts the colour into the tag and repaints the swatch.
    void SetColor(TColor color);
    // Paints the 28 x 15 swatch of the tag colour, sharp on screens of any scale.
    void SetBBColor();
};
