#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

// Rounds to the nearest integer, an exact half going to the even neighbour (200.5 gives 200).
// Values beyond what an int can hold are clamped instead of overflowing.
inline qint64 RoundHalfEven(long double value) {
    constexpr long double limit = 1LL << 52;
    if (std::isnan(value))
        return 0;
    if (value > limit)
        return qint64(limit);
    if (value < -limit)
        return -qint64(limit);
    const long double floor = std::floor(value);
    const long double diff = value - floor;
    auto result = static_cast<qint64>(floor);
    if (diff > 0.5L || (diff == 0.5L && (result & 1)))
        ++result;
    return result;
}

// a × b / c with a 64-bit product, rounded to the nearest integer with halves away from zero.
// Returns -1 when c is 0 instead of dividing by zero.
inline qint32 MulDiv(qint32 a, qint32 b, qint32 c) {
    if (c == 0)
        return -1;
    const qint64 num = qint64(a) * b;
    const qint64 den = c;
    const bool negative = (num < 0) != (den < 0);
    const quint64 n = num < 0 ? 0 - quint64(num) : quint64(num);
    const quint64 d = den < 0 ? 0 - quint64(den) : quint64(den);
    quint64 q = n / d;
    if ((n % d) * 2 >= d)
        ++q;
    const qint64 r = negative ? -qint64(q) : qint64(q);
    return static_cast<qint32>(std::clamp<qint64>(r, std::numeric_limits<qint32>::min(),
                                                  std::numeric_limits<qint32>::max()));
}
