#pragma once

#include "AlarmRecord.h"
#include "AlarmSound.h"

#include <QDialog>
#include <QTimer>

#include <functional>

class QLabel;
class QMenu;
class QUrl;

// The window that presents a ringing alarm: its picture or text on top of every other window
// while its sound plays, or its document or web address handed to the desktop.
class TfrmShowPic : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowPic(QWidget* parent = nullptr);

    // One presentation of a copy of the alarm. Returns when its window closes, at once when
    // it only opens a location, and without doing anything while another one is under way.
    // A `snoozable` one offers SnoozeMenu on the right button: the minutes chosen there, or 0;
    // -1 when the program ended while it was up.
    int Execute(const TAlarm& Alarm, bool snoozable = false);

    QLabel* Image1;      // the alarm's picture; a click closes the window
    QLabel* StaticText1; // the alarm's text when it has no picture; a click closes the window
    // The snooze choices of a ringing alarm; "Dismiss" ends it as a click does.
    QMenu* SnoozeMenu;
    // Once a second while a timed sound plays; tests run it faster.
    QTimer Timer1;
    AlarmSound MediaPlayer1; // the alarm's sound
    // Seconds of sound: the alarm's sound length in minutes times 60.
    int TimeLimit = 0;
    // Timer events counted since the sound started.
    int ElapsedSeconds() const { return fElapsed; }
    // Hands a location to the desktop; false when no program takes it. Tests watch it.
    std::function<bool(const QUrl& location)> OpenUrl;

public slots:
    void Image1Click() { close(); }
    void MediaPlayer1Notify();
    void Timer1Timer();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormClose();
    void StartSound(const TAlarm& alarm);
    void ShowPicture(const QString& fileName);
    void ShowText(const QString& text);
    void OpenLocation(const TAlarm& alarm);
    void ShowModal();
    // Closes the window, or runs its close steps when it is not (or no longer) on screen.
    void CloseWindow();

    int fElapsed = 0;
    bool fSnoozable = false;
    int fSnoozeMinutes = 0;
};
