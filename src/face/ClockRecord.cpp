#include "ClockRecord.h"

TClock Clock = DefaultClock();

TClock DefaultClock() {
    TClock c{};
    c.OuterBand = {0xF0CAA6, 50, 0x800000, 60};
    c.InnerBand = {0xF0FBFF, 50, 0x000080, 50};
    c.MidBandColor = 0x000000;
    c.TicsColor = 0xFFFFFF;
    c.SecColor = 0x0000FF;
    c.TicsWidth = 3;
    c.SqrShape = 1;
    c.Rounded = 0;
    c.StayOnTop = 1;
    c.SecStyle = 0;
    c.Size = 400;
    c.TexStyle.setText(QStringLiteral("0"));
    c.TexTransparency = 80;
    c.TexColor = 0;
    c.Digit.Position = 2;
    c.Digit.Size = 30;
    c.Digit.Color = 0;
    c.Digit.FontName.setText(QStringLiteral("Arial"));
    return c;
}
