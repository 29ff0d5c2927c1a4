#include "BrevalonApplication.h"

#include "common/BrevalonError.h"
#include "widgets/ErrorReport.h"

#include <QIcon>
#include <QMetaMethod>

BrevalonApplication::BrevalonApplication(int& argc, char** argv)
    : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Brevalon"));
    setOrganizationName(QStringLiteral("Brevalon"));
    setWindowIcon(QIcon(QStringLiteral(":/brevalon/icon.png")));
    // Lets the desktop match the windows to the menu entry and its icon.
    setDesktopFileName(QStringLiteral("brevalon"));
    // The clock lives on in the tray while no window shows; closing the clock window ends it.
    setQuitOnLastWindowClosed(false);
}

bool BrevalonApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const BrevalonError& error) {
        ErrorReport::Show(error);
    } catch (const std::exception& error) {
        ErrorReport::Show(QString::fromLocal8Bit(error.what()));
    }
    return false;
}

bool BrevalonApplication::event(QEvent* event) {
    // Left to the toolkit, a quit would close the windows as if the user had asked.
    if (event->type() == QEvent::Quit &&
        isSignalConnected(QMetaMethod::fromSignal(&BrevalonApplication::quitRequested))) {
        emit quitRequested();
        return true;
    }
    return QApplication::event(event);
}
