#include "ClockWindow.h"

#include "WindowShape.h"
#include "face/ClockRecord.h"
#include "face/DrawArea.h"
#include "platform/Platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QWindow>

TfrmZizAza::TfrmZizAza(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , fFacePicture(new QLabel(this))
    , fTick(*this)
    , fDrawArea(new DrawArea(fTick.Scene(), this)) {
    setWindowTitle(QStringLiteral("ZizAza"));
    setObjectName(QStringLiteral("frmZizAza"));
    resize(DesignSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(BackgroundColor));
    setPalette(palette);
    setAutoFillBackground(true);

    fFacePicture->setPixmap(QPixmap(QStringLiteral(":/brevalon/face.jpg")));
    fFacePicture->setScaledContents(true);
    fFacePicture->setGeometry(rect());
    fDrawArea->setGeometry(rect());
    fDrawArea->hide();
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
    connect(&Timer1, &QTimer::timeout, this, [this] { fTick.Timer1Timer(); });
    Timer1.start(1000);
}

void TfrmZizAza::ShowUp() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfrmZizAza::ShowDrawArea() {
    fDrawArea->show();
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
    const int size = Clock.Size;
    // The outline first: a window manager that shapes its frame from the window's outline takes
    // the new size with it, while an outline set just after a resize can meet the old size.
    setMask(ClockOutline(size, Clock.SqrShape, Clock.Rounded));
    resize(size, size);
    fDrawArea->setGeometry(0, 0, size, size);
    fFacePicture->setGeometry(0, 0, size, size);
    setWindowOpacity(ClockAlpha(Clock.Trans) / 255.0);
}

QSize TfrmZizAza::DrawAreaSize() const {
    return fDrawArea->size();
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
    QWidget::showEvent(event);
}

void TfrmZizAza::closeEvent(QCloseEvent* event) {
    event->accept();
    // The clock window is the program: closing it ends the event loop.
    QCoreApplication::quit();
}
