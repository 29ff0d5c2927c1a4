#pragma once

#include <QTime>

// What one tick derives from the time of day to place the sweeps and the seconds marker.
struct TickAngles {
    int Hour;    // 0..11
    int Min;     // 0..59
    int Sec;     // 0..59
    int MyMin;   // the minute shown
    int NextMin; // the one after it, 1..60
    // The hour sweep's angle, always that of the next minute.
    double HourAlfa;
    // The minute sweep's angle for the minute shown and for the next one.
    double MinAlfaMy;
    double MinAlfaNext;
    // The seconds marker's angle, counter-clockwise from +x with y up.
    long double SecAlfa;

    explicit TickAngles(QTime time);

    // The minute sweep's angle for minute m.
    static double MinAlfa(int m);
};
