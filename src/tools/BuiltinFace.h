#pragma once

#include <QImage>

// The face picture the clock window shows before it draws its first face.
QImage DrawBuiltinFace(int side);
