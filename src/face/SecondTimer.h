#pragma once

#include <QObject>
#include <QTime>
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

    // Milliseconds from `now` to the next tick: past the next turn of the second by `Margin`.
    static int Delay(QTime now);
    static constexpr int Margin = 2;

    // The wall time the tick aligns to; tests set their own.
    std::function<QTime()> Now = [] {
        return QTime::currentTime();
    };

signals:
    void timeout();

private:
    void arm();

    QTimer fTimer;
    int fInterval = 1000;
};
