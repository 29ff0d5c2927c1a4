#include "SecondTimer.h"

SecondTimer::SecondTimer(QObject* parent)
    : QObject(parent) {
    // A coarse timer may fire a few milliseconds early, before the second it is meant for.
    fTimer.setTimerType(Qt::PreciseTimer);
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, [this] {
        arm(); // first: a tick that opens a box must not stop the next ones
        emit timeout();
    });
}

void SecondTimer::start() {
    arm();
}

void SecondTimer::setInterval(int ms) {
    fInterval = ms;
    if (fTimer.isActive())
        arm();
}

int SecondTimer::Delay(qint64 now) {
    return 1000 - int(((now % 1000) + 1000) % 1000) + Margin;
}

void SecondTimer::arm() {
    fTimer.start(fInterval == 1000 ? Delay(Now()) : fInterval);
}
