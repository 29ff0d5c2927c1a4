/*
 * Reads the test time from the environment. It then gives the tick loop a function that turns
 * elapsed real time into scaled clock time, and a tick interval shortened to match.
 */
#include "TestClock.h"

#include "common/BrevalonError.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <memory>

std::optional<TestClock> TestClock::FromEnvironment() {
    const QString text = qEnvironmentVariable("BREVALON_TEST_TIME");
    if (text.isEmpty())
        return std::nullopt;
    return Parse(text);
}

TestClock TestClock::Parse(const QString& text) {
    TestClock clock;
    const QString when = text.section(u'*', 0, 0);
    clock.start = QDateTime::fromString(when, Qt::ISODate);
    bool ok = true;
    if (text.contains(u'*'))
        clock.speed = text.section(u'*', 1).toDouble(&ok);
    if (!clock.start.isValid() || !ok || !std::isfinite(clock.speed) || clock.speed < 0 ||
        clock.speed > 1e6)
        throw BrevalonError(
            QStringLiteral("BREVALON_TEST_TIME must read YYYY-MM-DDTHH:MM:SS or that *SPEED"),
            text);
    return clock;
}

std::function<QDateTime()> TestClock::Source() const {
    // Shared, so every copy of the returned function counts from the same first call.
    auto started = std::make_shared<QElapsedTimer>();
    return [from = start, speed = speed, started] {
        if (!started->isValid())
            started->start();
        return from.addMSecs(qint64(double(started->elapsed()) * speed));
    };
}

int TestClock::TickInterval(int realMs) const {
    if (speed <= 1)
        return realMs;
    // 1000 ms at speed 600 gives lround(1.667) = 2 ms; speeds of 0 or 1 keep the real interval.
    return std::max(1, int(std::lround(realMs / speed)));
}
