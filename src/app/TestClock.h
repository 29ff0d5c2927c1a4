#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

// A time source for tests of the whole program, set in the environment:
// BREVALON_TEST_TIME="2026-12-12T10:10:30" starts the clock's time there at real speed;
// "2026-12-12T07:00:00*600" runs it 600 times as fast, ticking 600 times as often, and a speed
// of 0 stops it. Unset, the program keeps the system's time.
struct TestClock {
    QDateTime start;
    double speed = 1;

    // Nothing when the variable is unset; throws BrevalonError when it cannot be read.
    static std::optional<TestClock> FromEnvironment();
    static TestClock Parse(const QString& text);

    // The clock's local time, counted from the first call.
    std::function<QDateTime()> Source() const;
    // The tick interval for `realMs` of real time; never below one millisecond.
    int TickInterval(int realMs) const;
};
