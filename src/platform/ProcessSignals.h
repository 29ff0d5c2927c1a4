#pragma once

#include <QObject>

// Turns requests that other processes send to this one into Qt signals on the GUI thread.
class ProcessSignals : public QObject {
    Q_OBJECT
public:
    explicit ProcessSignals(QObject* parent = nullptr);
    ~ProcessSignals() override;

signals:
    // A later start of the same executable asks this copy to show itself.
    void bringForwardRequested();
    // The process is asked to end (a kill, Ctrl+C in its terminal, a closed terminal or a
    // logout without a session manager): it should close as Exit does.
    void closeRequested();

private:
    struct Impl;
    Impl* d;
};
