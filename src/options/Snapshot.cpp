#include "Snapshot.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage CaptureScreenRect(const QRect& R) {
    QScreen* screen = QGuiApplication::screenAt(R.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QPoint origin = screen->geometry().topLeft();
    QImage picture =
        screen->grabWindow(0, R.x() - origin.x(), R.y() - origin.y(), R.width(), R.height())
            .toImage();
    // A scaled desktop gives its own, finer pixels: a gallery's pictures have the same size
    // on every machine.
    if (!picture.isNull() && picture.size() != R.size())
        picture = picture.scaled(R.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    picture.setDevicePixelRatio(1);
    return picture;
}
