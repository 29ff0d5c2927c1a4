#include "Snapshot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage CaptureScreenRect(const QRect& R) {
    QScreen* screen = QGuiApplication::screenAt(R.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen->geometry().topLeft();
    return screen->grabWindow(0, R.x() - origin.x(), R.y() - origin.y(), R.width(), R.height())
        .toImage();
}
