#pragma once

#include "face/SecondTimer.h"
#include "face/TickLoop.h"
#include "face/TickView.h"

#include <QTimer>
#include <QWidget>

class ClockTray;
class DrawArea;
class QLabel;
class TfrmOptions;
class TfrmTimer;

// The clock window: a borderless, shaped window with no task-bar button that shows the face.
// Until the first tick draws the face it shows the built-in face picture.
class TfrmZizAza : public QWidget, public TickView {
    Q_OBJECT
public:
    explicit TfrmZizAza(QWidget* parent = nullptr);

    static constexpr QSize DesignSize{314, 289};
    static constexpr QRgb BackgroundColor = 0x514B40; // red 0x51, green 0x4B, blue 0x40

    TickLoop& Tick() { return fTick; }
    ClockTray& Tray() { return *fTray; } // tests reach the tray menu through it
    // The windows the clock's commands open.
    void SetPeers(TfrmTimer* timer, TfrmOptions* options);

    // TickView
    bool ShowInForce() const override;
    bool AlwaysOnTop() const override;
    bool ShowSeconds() const override;
    int DigitalFormat() const override;
    std::optional<QRect> StopwatchGeometry() const override;
    TDateTime StopwatchTime() const override;
    QRect ClockGeometry() const override { return frameGeometry(); }
    void MoveClock(QPoint topLeft) override { move(topLeft); }
    void ShowDrawArea() override;
    void ApplyLayer(bool onTop) override;
    void ShapeForm() override;
    QSize DrawAreaSize() const override;
    bool Shown() const override { return isVisible(); }
    void Repaint() override;
    void Tell(const QString& message) override;

public slots:
    // Shows the clock, restores it when minimised and brings the program to the front.
    void ShowUp();
    // Hides the clock; the tray icon stays.
    void mHideClick();
    // Opens the options dialog, on its alarms page when the clock is hidden.
    void mPropertiesClick();
    void mExitClick() { close(); }
    // A later start asked for this copy.
    void BringForward();
    // The close steps: save, then let go of the settings. Runs once. When the save fails the
    // user chooses to retry, to end without saving, or to keep the clock (false).
    bool FormClose();
    // The end nobody can answer (a signal): one try to save, a failure on stderr, and the
    // program ends with status 1 instead of waiting for a click.
    void CloseUnattended();
    // The session manager asks for the data before a logout or a checkpoint: saved, but the
    // clock goes on. A failure is shown only when `mayAsk` lets the clock talk to the user.
    void SaveForSession(const std::function<bool()>& mayAsk);
    // The settings are loaded: from now on the close steps save. Before, a close saves nothing
    // over the user's files.
    void Started() { fStarted = true; }
    bool Closed() const { return !Desktop; }
    // Applies the live skin at once (after the first tick).
    void UpdateClock() { fTick.UpdateClock(); }
    // How often the clock ticks; a second but for tests that run time fast.
    void SetTickInterval(int ms) { Timer1.setInterval(ms); }

    // The tick's timer (tests).
    const SecondTimer& TickTimer() const { return Timer1; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormKeyDown(QKeyEvent* event);
    void DrawAreaKeyPress(const QString& text);
    void OpenStopwatch();
    // Moves the window and snaps it to the edges of its monitor's work area.
    void PlaceSnapped(QPoint topLeft);
    // Cuts the window to the skin's outline of `size` logical pixels, in the screen's pixels.
    void cutOutline(int size);

    QLabel* fFacePicture;
    TickLoop fTick;
    DrawArea* fDrawArea;
    SecondTimer Timer1; // the clock's tick, once a second; drives fTick
    ClockTray* fTray;
    TfrmTimer* fTimer = nullptr;
    TfrmOptions* fOptions = nullptr;
    // Open until the close steps ran; the settings object takes its place with the settings.
    bool Desktop = true;
    // Set by CloseUnattended: no question may be asked, and a failed save ends with status 1.
    bool fUnattended = false;
    int fExitCode = 0;
    bool fStarted = false;
    bool fClosing = false;       // the close steps run, perhaps in a box that waits for an answer
    bool fDeviceOutline = false; // the outline is cut in the screen's pixels
    // A drag through the window manager ends when the moves stop; then the window snaps.
    QTimer fDragEnd;
};
