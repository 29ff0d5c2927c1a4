#pragma once

#include <QString>

// Reads a whole number the way the stored data was written: leading blanks, an optional sign,
// then decimal digits or hexadecimal digits after "$", "x" or "0x". Nothing may follow. A
// hexadecimal value may use all 32 bits (so "$FFFFFFFF" is -1); a decimal one must fit.
bool TryStrToInt(const QString& text, qint32& value);
