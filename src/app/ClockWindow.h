#pragma once

#include <QImage>
#include <QWidget>

class QLabel;

// The clock window: a borderless window with no task-bar button that shows the face. Until the
// first tick draws the face it shows the built-in face picture.
class TfrmZizAza : public QWidget {
    Q_OBJECT
public:
    explicit TfrmZizAza(QWidget* parent = nullptr);

    static constexpr QSize DesignSize{314, 289};
    static constexpr QRgb BackgroundColor = 0x404B51; // red 0x40, green 0x4B, blue 0x51

    // The two face pictures: the minute shown and the next one.
    QImage bm[2];

public slots:
    // Shows the clock, restores it when minimised and brings the program to the front.
    void ShowUp();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    QLabel* fFacePicture;
    bool fPlaced = false;
};
