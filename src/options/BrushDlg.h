#pragma once

#include "face/ClockScene.h"

#include <QDialog>
#include <QImage>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TSpinEdit;

// The texture chooser: edits the clock's overlay brush live, so the clock shows every choice at
// once; Cancel, Esc and the title-bar close put the brush and its transparency back.
class TBrushDialog : public QDialog {
    Q_OBJECT
public:
    explicit TBrushDialog(ClockScene::Overlay& brush, QWidget* owner = nullptr);

    // The colour chooser and the texture file question; tests answer them.
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;
    std::function<QString()> GetPictureFileName;

    // Selects list entry `index` as the program does: no click is raised.
    void SelectEntry(int index);
    void LStyleClick();
    // `withSender` is false when the dialog reloads the texture file in force on opening.
    void Button1Click(bool withSender);
    void BColorClick();
    void SpinEdit1Change();

    QListWidget* LStyle;
    QPushButton* BColor;
    QPushButton* Button2; // OK: keeps the overlay and closes the chooser
    QPushButton* Button3; // Cancel: puts the overlay and its transparency back
    QGroupBox* GroupBox2; // the "Image:" frame round the picture button and its preview
    QPushButton* Button1; // browses for a texture picture, or clears the one in force
    QLabel* Image1;       // preview of the texture picture in force
    QGroupBox* GroupBox1; // the transparency frame
    TSpinEdit* SpinEdit1; // the overlay's transparency in per cent

signals:
    // The brush or its transparency changed: the clock repaints its overlay.
    void brushChanged();

protected:
    void showEvent(QShowEvent* event) override;
    // Watches the preview, which is drawn again on a screen of another scale.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Cancel, Esc and the title-bar close all end here.
    void reject() override;

private:
    void FormShow();
    void CheckImageButton();
    void RedrawShape();
    void edited();

    ClockScene::Overlay& TheBrush;
    // The brush and the globals that mirror it, as they were when the dialog was shown.
    struct Backup {
        ClockScene::Overlay brush;
        qint32 texIndex = 0;
        QString texFile;
    };
    std::optional<Backup> BackupBrush;
    bool fClearState = false;
    bool fSelecting = false;
    qreal fPreviewRatio = 1; // the device pixel ratio the preview was drawn for
};

// Runs the chooser over the clock's overlay brush; true when the user pressed OK. The skin's
// texture colour takes the brush colour however the dialog was closed.
bool EditOverlayBrush(QWidget* owner, ClockScene::Overlay& brush,
                      const std::function<void()>& brushChanged);

// The preview of a texture picture, fitted into `box` and drawn for `ratio` device pixels per
// pixel.
QPixmap TexturePreview(const QImage& picture, const QSize& box, qreal ratio);

// Asks for a texture bitmap in the "Textures" folder; empty when the user cancels.
QString GetPictureFileName(QWidget* owner);
