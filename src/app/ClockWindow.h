#pragma once

#include "face/TickLoop.h"
#include "face/TickView.h"

#include <QTimer>
#include <QWidget>

class DrawArea;
class QLabel;

// The clock window: a borderless, shaped window with no task-bar button that shows the face.
// Until the first tick draws the face it shows the built-in face picture.
class TfrmZizAza : public QWidget, public TickView {
    Q_OBJECT
public:
    explicit TfrmZizAza(QWidget* parent = nullptr);

    static constexpr QSize DesignSize{314, 289};
    static constexpr QRgb BackgroundColor = 0x404B51; // red 0x40, green 0x4B, blue 0x51

    TickLoop& Tick() { return fTick; }

    // TickView
    QRect ClockGeometry() const override { return frameGeometry(); }
    void MoveClock(QPoint topLeft) override { move(topLeft); }
    void ShowDrawArea() override;
    void ApplyLayer(bool onTop) override;
    void ShapeForm() override;
    QSize DrawAreaSize() const override;
    void Repaint() override;
    void Tell(const QString& message) override;

public slots:
    // Shows the clock, restores it when minimised and brings the program to the front.
    void ShowUp();
    // Applies the live skin at once (after the first tick).
    void UpdateClock() { fTick.UpdateClock(); }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    QLabel* fFacePicture;
    TickLoop fTick;
    DrawArea* fDrawArea;
    QTimer Timer1;
};
