#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

// The clock's tick: once a second, just after the second turns, so that the marker and the
// read-out change with the second and not up to a second after it. One wake-up a second.
class SecondTimer : public QObject {
    Q_OBJECT
public:
    explicit SecondTimer(QObject* parent = nullptr);

    void start();
    // A fixed interval instead, for tests that run time fast; 1000 goes back to the second.
    void setInterval(int ms);
    bool isActive() const { return fTimer.isActive(); }
    // Milliseconds to the next tick (tests).
    int remainingTime() const { return fTimer.remainingTime(); }

    // Milliseconds from `now` (since the epoch) to the next tick: past the next turn of the
    // second by `Margin`. Local seconds turn with these: zones differ by whole minutes.
    static int Delay(qint64 now);
    static constexpr int Margin = 2;

    // The time the tick aligns to, with no time-zone look-up; tests set their own.
    std::function<qint64()> Now = [] {
        return QDateTime::currentMSecsSinceEpoch();
    };

signals:
    void timeout();

private:
    void arm();

    QTimer fTimer;
    int fInterval = 1000;
};
