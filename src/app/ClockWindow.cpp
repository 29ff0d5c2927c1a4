#include "ClockWindow.h"

#include "face/ClockRecord.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>

TfrmZizAza::TfrmZizAza(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , fFacePicture(new QLabel(this)) {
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

    FormCreate();
}

void TfrmZizAza::FormCreate() {
    Clock = DefaultClock();
    for (QImage& picture : bm)
        picture = QImage(Clock.Size, Clock.Size, QImage::Format_RGB32);
}

void TfrmZizAza::ShowUp() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TfrmZizAza::showEvent(QShowEvent* event) {
    fFacePicture->setGeometry(rect());
    if (!fPlaced) {
        fPlaced = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                     screen->availableGeometry())
                     .topLeft());
    }
    QWidget::showEvent(event);
}

void TfrmZizAza::closeEvent(QCloseEvent* event) {
    event->accept();
    // The clock window is the program: closing it ends the event loop.
    QCoreApplication::quit();
}
