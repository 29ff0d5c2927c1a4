#include "TickAngles.h"

#include <numbers>

namespace {
constexpr long double Pi = std::numbers::pi_v<long double>;
constexpr long double ThreeHalvesPi = 3 * Pi / 2;
constexpr long double TwoPi = 2 * Pi;
} // namespace

TickAngles::TickAngles(QTime time)
    : Hour(time.hour() % 12)
    , Min(time.minute())
    , Sec(time.second())
    , MyMin(Min)
    , NextMin(Min + 1)
    , HourAlfa(double(ThreeHalvesPi - Hour * Pi / 6 - NextMin * Pi / 360 + TwoPi))
    , MinAlfaMy(MinAlfa(MyMin))
    , MinAlfaNext(MinAlfa(NextMin))
    , SecAlfa(ThreeHalvesPi - Sec * Pi / 30 + Pi) {}

double TickAngles::MinAlfa(int m) {
    return double(ThreeHalvesPi - m * Pi / 30 + TwoPi);
}
