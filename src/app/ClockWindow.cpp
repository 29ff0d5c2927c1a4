#include "ClockWindow.h"

#include "ClockTray.h"
#include "WindowPlacement.h"
#include "common/BrevalonError.h"
#include "common/Rounding.h"
#include "face/ClockRecord.h"
#include "face/DrawArea.h"
#include "face/StopwatchWindow.h"
#include "face/WindowShape.h"
#include "options/OptionsDialog.h"
#include "options/SkinDesignPage.h"
#include "platform/Platform.h"
#include "widgets/ErrorReport.h"
#include "widgets/SpinEdit.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTextStream>

#include <QWindow>
#include <algorithm>

TfrmZizAza::TfrmZizAza(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , fFacePicture(new QLabel(this))
    , fTick(*this)
    , fDrawArea(new DrawArea(fTick.Scene(), this))
    , fTray(new ClockTray(this)) {
    setWindowTitle(QStringLiteral("ZizAza"));
    setObjectName(QStringLiteral("frmZizAza"));
    // Fixed from the first mapping: a tiling window manager floats a window of fixed size.
    setFixedSize(DesignSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(BackgroundColor));
    setPalette(palette);
    setAutoFillBackground(true);

    fFacePicture->setPixmap(QPixmap(QStringLiteral(":/brevalon/face.jpg")));
    fFacePicture->setScaledContents(true);
    fFacePicture->setGeometry(rect());
    fDrawArea->setGeometry(rect());
    fDrawArea->hide();
    setFocusPolicy(Qt::StrongFocus);

    connect(fTray, &ClockTray::showRequested, this, &TfrmZizAza::ShowUp);
    connect(fTray, &ClockTray::hideRequested, this, &TfrmZizAza::mHideClick);
    connect(fTray, &ClockTray::optionsRequested, this, &TfrmZizAza::mPropertiesClick);
    connect(fTray, &ClockTray::exitRequested, this, &TfrmZizAza::mExitClick);
    fDragEnd.setSingleShot(true);
    fDragEnd.setInterval(300);
    connect(&fDragEnd, &QTimer::timeout, this, [this] { PlaceSnapped(pos()); });
    // Centred before it is first mapped: a position set later loses against the window
    // manager's own placement.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());

    FormCreate();
}

void TfrmZizAza::FormCreate() {
    Clock = DefaultClock();
    for (QImage& picture : fTick.bm)
        picture = QImage(Clock.Size, Clock.Size, QImage::Format_RGB32);
    connect(&Timer1, &SecondTimer::timeout, this, [this] { fTick.Timer1Timer(); });
    Timer1.start();
}

void TfrmZizAza::SetPeers(TfrmTimer* timer, TfrmOptions* options) {
    fTimer = timer;
    fOptions = options;
    if (fTimer)
        fTimer->RequestFullRedraw = [this] {
            fTick.RequestFullRedraw();
        };
}

std::optional<QRect> TfrmZizAza::StopwatchGeometry() const {
    if (fTimer && fTimer->isVisible())
        return fTimer->frameGeometry();
    return std::nullopt;
}

TDateTime TfrmZizAza::StopwatchTime() const {
    return fTimer ? fTimer->TimePass() : 0;
}

bool TfrmZizAza::ShowInForce() const {
    return fTray->mShow->isChecked();
}

void TfrmZizAza::ShowUp() {
    fTray->mShow->setChecked(true);
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfrmZizAza::mHideClick() {
    fTray->mHide->setChecked(true);
    hide();
}

void TfrmZizAza::mPropertiesClick() {
    if (!fOptions)
        return;
    if (fTray->mHide->isChecked())
        fOptions->ShowPage(2);
    if (fOptions->isVisible()) {
        fOptions->raise();
        fOptions->activateWindow();
    } else {
        fOptions->exec();
    }
}

void TfrmZizAza::BringForward() {
    // A clock hidden on purpose stays in the tray; without a tray it would be out of reach.
    if (ShowInForce() || !QSystemTrayIcon::isSystemTrayAvailable())
        ShowUp();
}

namespace {
// For the ends nobody can answer: the user's words and the file, on one line.
void tellStderr(const char* what, const BrevalonError& error) {
    QTextStream(stderr) << "brevalon: " << what << ": " << error.text() << ": " << error.detail()
                        << '\n';
}
} // namespace

bool TfrmZizAza::FormClose() {
    if (!Desktop)
        return true;
    const QScopedValueRollback closing(fClosing, true);
    while (fOptions && fStarted) {
        try {
            fOptions->SaveAll();
            break;
        } catch (const BrevalonError& error) {
            if (fUnattended) {
                tellStderr("not saved at the end", error);
                fExitCode = 1;
                break;
            }
            const auto answer = ErrorReport::AskAfterFailedSave(error);
            if (fUnattended)
                continue; // a signal came while the box was up: one more try, then the end
            if (answer == ErrorReport::SaveFailureAnswer::Cancel)
                return false;
            if (answer == ErrorReport::SaveFailureAnswer::ExitWithoutSaving)
                break;
        }
    }
    if (!fStarted && fUnattended) {
        QTextStream(stderr) << "brevalon: ended while starting; nothing was saved\n";
        fExitCode = 1;
    }
    Desktop = false;
    return true;
}

void TfrmZizAza::CloseUnattended() {
    fUnattended = true;
    // A close already asking the user cannot be closed again: its box gives way instead.
    if (fClosing)
        ErrorReport::DismissSaveFailureBox();
    else
        close();
}

void TfrmZizAza::SaveForSession(const std::function<bool()>& mayAsk) {
    if (!Desktop || !fOptions || !fStarted)
        return;
    try {
        fOptions->SaveAll();
    } catch (const BrevalonError& error) {
        if (mayAsk())
            ErrorReport::Show(error);
        else
            tellStderr("not saved for the session", error);
    }
}

void TfrmZizAza::mouseMoveEvent(QMouseEvent* event) {
    // Any move with the left button held hands the window to the window manager's own move.
    if (event->buttons() & Qt::LeftButton) {
        if (QWindow* window = windowHandle(); window && window->startSystemMove())
            fDragEnd.start();
    }
}

void TfrmZizAza::mouseReleaseEvent(QMouseEvent* event) {
    // The right button over the face opens the options.
    if (event->button() == Qt::RightButton)
        mPropertiesClick();
}

void TfrmZizAza::moveEvent(QMoveEvent* event) {
    if (fDragEnd.isActive())
        fDragEnd.start();
    QWidget::moveEvent(event);
}

void TfrmZizAza::PlaceSnapped(QPoint topLeft) {
    const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
    move(WindowPlacement::Snap(topLeft, size(), monitor->availableGeometry()));
}

void TfrmZizAza::keyPressEvent(QKeyEvent* event) {
    FormKeyDown(event);
    DrawAreaKeyPress(event->text());
}

void TfrmZizAza::FormKeyDown(QKeyEvent* event) {
    using WindowPlacement::Key;
    const bool pad = event->modifiers() & Qt::KeypadModifier;
    std::optional<Key> key;
    switch (event->key()) {
    case Qt::Key_Home:
        key = Key::Home;
        break;
    case Qt::Key_End:
        key = Key::End;
        break;
    case Qt::Key_PageUp:
        key = Key::PageUp;
        break;
    case Qt::Key_PageDown:
        key = Key::PageDown;
        break;
    case Qt::Key_Left:
        key = Key::Left;
        break;
    case Qt::Key_Up:
        key = Key::Up;
        break;
    case Qt::Key_Right:
        key = Key::Right;
        break;
    case Qt::Key_Down:
        key = Key::Down;
        break;
    default:
        break;
    }
    // Keypad digits count only with Num Lock on; with it off they arrive as the keys above.
    if (pad) {
        static const Key digits[] = {Key::Pad1, Key::Pad2, Key::Pad3, Key::Pad4, Key::Pad5,
                                     Key::Pad6, Key::Pad7, Key::Pad8, Key::Pad9};
        if (event->key() >= Qt::Key_1 && event->key() <= Qt::Key_9)
            key = digits[event->key() - Qt::Key_1];
        else if (event->key() == Qt::Key_Plus)
            key = Key::PadPlus;
        else if (event->key() == Qt::Key_Minus)
            key = Key::PadMinus;
    }
    if (!key)
        return;
    // The keys act on the monitor that holds the clock, measured from its own corner.
    const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPoint origin = monitor->geometry().topLeft();
    const WindowPlacement::KeyAction action =
        WindowPlacement::ForKey(*key, pos() - origin, width(), monitor->availableGeometry().size());
    if (action.moveTo)
        PlaceSnapped(*action.moveTo + origin);
    if (action.sizeStep != 0) {
        // Through the dialog's size input, exactly as an edit there: it keeps the bounds and
        // copies the whole dialog into the skin.
        // From within the dialog's range first: a hand-edited size may sit at the int's limit.
        const int stepped = std::clamp(Clock.Size, 50, 1000) + action.sizeStep;
        if (fOptions) {
            TSpinEdit* size = fOptions->Design().seSize;
            size->SetValue(stepped);
        } else {
            Clock.Size = std::clamp(stepped, 50, 1000);
            UpdateClock();
        }
    }
}

void TfrmZizAza::DrawAreaKeyPress(const QString& text) {
    const QString key = text.toUpper();
    if (key == u"H" || key == u"M")
        mHideClick();
    else if (key == u"O")
        mPropertiesClick();
    else if (key == u"T")
        OpenStopwatch();
}

void TfrmZizAza::OpenStopwatch() {
    if (!fTimer)
        return;
    fTick.RequestFullRedraw();
    // Under the clock, centred, never nearer than 70 pixels to its monitor's right or bottom.
    const QScreen* monitor = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = monitor->geometry();
    const QRect clock = frameGeometry();
    const int left =
        int(RoundHalfEven(clock.left() + clock.width() / 2.0L - fTimer->width() / 2.0L));
    fTimer->move(std::min(left, area.x() + area.width() - 70),
                 std::min(clock.top() + clock.height(), area.y() + area.height() - 70));
    fTimer->exec();
    fTick.RequestFullRedraw();
}

void TfrmZizAza::ShowDrawArea() {
    // From now on the face is drawn; the built-in picture is never seen again.
    fDrawArea->show();
    fFacePicture->hide();
    if (ShowInForce())
        show();
}

void TfrmZizAza::ApplyLayer(bool onTop) {
    // Through the native window the layer changes in place; resetting the widget's flags would
    // hide and re-show the window.
    if (QWindow* window = windowHandle()) {
        if (window->flags().testFlag(Qt::WindowStaysOnTopHint) != onTop)
            window->setFlag(Qt::WindowStaysOnTopHint, onTop);
    } else if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) != onTop) {
        setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    }
}

void TfrmZizAza::ShapeForm() {
    // A hand-edited size is drawn no larger than a screen can hold (the record keeps its bytes),
    // counted in the screen's pixels, which the pictures are made of.
    const int size =
        std::clamp(Clock.Size, 1, std::max(1, int(MaxClockSize / devicePixelRatioF())));
    // The outline first: a window manager that shapes its frame from the window's outline takes
    // the new size with it, while an outline set just after a resize can meet the old size.
    cutOutline(size);
    // A fixed size tells the window manager the clock is no document window: tiling managers
    // float it instead of stretching it over a tile.
    setFixedSize(size, size);
    fDrawArea->setGeometry(0, 0, size, size);
    setWindowOpacity(ClockAlpha(Clock.Trans) / 255.0);
}

void TfrmZizAza::cutOutline(int size) {
    const QSize pixels = (QSizeF(size, size) * devicePixelRatioF()).toSize();
    // Cut in the screen's pixels, so that the edge is as smooth as the face inside it; once cut
    // so, always so, as the toolkit's mask would leave the outline that takes the mouse behind.
    if (pixels.width() != size || fDeviceOutline) {
        winId();
        if (!mask().isEmpty())
            clearMask();
        fDeviceOutline = Platform::SetWindowOutline(
            windowHandle(), ClockOutline(pixels.width(), Clock.SqrShape, Clock.Rounded));
        if (fDeviceOutline)
            return;
    }
    setMask(ClockOutline(size, Clock.SqrShape, Clock.Rounded));
}

QSize TfrmZizAza::DrawAreaSize() const {
    return fDrawArea->PixelSize();
}

void TfrmZizAza::Repaint() {
    if (fDrawArea->isVisible())
        fDrawArea->Refresh();
}

void TfrmZizAza::Tell(const QString& message) {
    QMessageBox::information(this, QStringLiteral("Brevalon"), message);
}

void TfrmZizAza::showEvent(QShowEvent* event) {
    // No task-bar button: the tray icon is the clock's only permanent presence.
    Platform::KeepOffTaskbar(windowHandle());
    fTick.CatchUpFaces();
    QWidget::showEvent(event);
}

void TfrmZizAza::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The clock window is the program: closing it ends the event loop.
    QCoreApplication::exit(fExitCode);
}

bool TfrmZizAza::AlwaysOnTop() const {
    return fOptions && fOptions->Design().chkStayOnTop->isChecked();
}

bool TfrmZizAza::ShowSeconds() const {
    return !fOptions || fOptions->Design().chkDigSec->isChecked();
}

int TfrmZizAza::DigitalFormat() const {
    // -1 when no format is chosen: the read-out shows nothing then.
    return fOptions ? fOptions->Design().rgDigFormat->checkedId() : 0;
}
