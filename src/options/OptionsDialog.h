#pragma once

#include "face/ClockScene.h"
#include "face/SkinFile.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;
class QTabWidget;
class SkinDesignPage;
class TfrAlarm;
class TfmGallery;

// The options dialog: a live editor of the skin in use (every change shows at once on the
// clock), the permanent options, the alarm editor and the help pages. It owns the skin file.
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    SkinFile& Skin() { return fSkin; }
    TfrAlarm& Alarm() { return *frAlarm; }
    SkinDesignPage& Design() { return *fDesign; }
    TfmGallery& Gallery() { return *fmGallery1; }
    // Turns to page `index` (2 is the alarms page).
    void ShowPage(int index);
    int Page() const; // the page in front; read by tests only

    // Writes the alarms file, then the settings. Throws when a write fails.
    void SaveAll();

    // Skin into controls, and controls into skin followed by a redraw of the clock.
    void Clock2Visual();
    void Visual2Clock();
    void FormActivate(bool withSender);
    // The shared change handler; a colour button as sender opens the colour chooser first.
    void bbHourStCClick(QObject* sender);
    void OKBtnClick(QObject* sender);
    void bbCloseClick();
    // The user brought page `index` to the front.
    void PageControl1Change(int index);
    // The alarm editor shows times in the digital format chosen.
    void rgDigFormatClick();
    // The texture chooser over the clock's overlay; OK writes its choice into the skin.
    void bbPatternClick();
    // "Save skin as...".
    void sbSaveSettingsClick();
    // A gallery thumbnail was clicked: its skin becomes the one in use.
    void ImageClick(const QString& name);

    // Poses the clock over the emptied gallery and keeps a 300 x 300 picture of it beside the
    // skin file `FileName`, as its thumbnail; then puts the clock back as it was.
    void TakeSnapshot(const QString& FileName);
    // The clock window the snapshot poses.
    void SetClockWindow(QWidget* clock) { fClockWindow = clock; }

    // The clock's overlay, which the texture chooser edits in place.
    void SetOverlayBrush(ClockScene::Overlay* overlay) { fOverlay = overlay; }

    // Writes the settings file after the alarms; the clock window provides it.
    std::function<void()> SaveSettings;
    // Asks for the colour of a colour button; tests answer it.
    std::function<std::optional<QColor>(const QColor& initial)> ChooseColor;
    // Asks where to save the skin, starting from `file`; empty when the user cancels.
    std::function<QString(const QString& file)> AskSkinFileName;
    // Asks whether the edits of skin `name` may be dropped for another skin; tests answer it.
    std::function<bool(const QString& name)> AskDiscardSkin;

    QPushButton* bbClose;
    QLabel* stActiveSkin;
    QPushButton* bbDone;

signals:
    // The skin was edited: the clock redraws from it.
    void clockEdited();
    // "Close the clock".
    void closeClockRequested();
    // The texture chooser changed the overlay: the clock repaints it.
    void overlayEdited();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void ApplyCrossBounds();
    void FitDesignPage();
    // Sets "Start with the desktop" from what the file system holds now.
    void ShowStartWithDesktop();

    SkinFile fSkin;
    QTabWidget* PageControl1; // the pages: design, galleries, alarms, help
    SkinDesignPage* fDesign;
    QScrollArea* fDesignScroll = nullptr; // the design page, scrolled only on a short screen
    TfrAlarm* frAlarm;
    TfmGallery* fmGallery1; // the galleries page
    ClockScene::Overlay* fOverlay = nullptr;
    QWidget* fClockWindow = nullptr;
    bool fSelectingPage = false;
    bool fLostToOwnWindow = false;
};
