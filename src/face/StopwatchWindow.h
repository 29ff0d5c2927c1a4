#pragma once

#include "common/DateTime.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QToolBar;
class QToolButton;

// The stopwatch: Start, Pause and Stop over a count of elapsed seconds, which the clock shows
// in place of the time of day while this window is open.
class TfrmTimer : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTimer(QWidget* parent = nullptr);

    // The elapsed time, in days like every date-time value.
    TDateTime TimePass() const { return double(fMsecs) / DateTime::MsecsPerDay; }

    void tbRunClick();
    void tbStopClick();
    // One event of the stopwatch's own timer: exactly one second more, unless paused.
    void Timer1Timer();

    // The clock redraws all of its face at its next tick.
    std::function<void()> RequestFullRedraw = [] {
    };

    QToolBar* ToolBar1; // holds Start, Pause and Stop
    QToolButton* tbRun;
    QToolButton* tbPause;
    QToolButton* tbStop;
    QTimer Timer1; // once a second while running: one more second counted

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Counted in whole milliseconds, so no rounding creeps in however long it runs.
    qint64 fMsecs = 0;
    bool fMinimised = false; // the next show is a restore, not an opening
};
