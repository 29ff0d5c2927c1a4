#include "ClockTray.h"

#include "platform/Platform.h"

#include <QActionGroup>
#include <QApplication>
#include <QCursor>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

ClockTray::ClockTray(QObject* parent)
    : QObject(parent)
    , fMenu(new QMenu)
    , fIcon(new QSystemTrayIcon(QIcon(QStringLiteral(":/brevalon/face.jpg")), this)) {
    DockedWindow = [this] {
        return !fIcon->geometry().isEmpty();
    };
    mShow = fMenu->addAction(QStringLiteral("Show"));
    mHide = fMenu->addAction(QStringLiteral("Hide"));
    fMenu->addSeparator();
    mProperties = fMenu->addAction(QStringLiteral("Options"));
    fMenu->addSeparator();
    mExit = fMenu->addAction(QStringLiteral("Exit"));

    auto* visibility = new QActionGroup(this);
    visibility->setExclusive(true);
    for (QAction* action : {mShow, mHide}) {
        action->setCheckable(true);
        visibility->addAction(action);
    }
    mShow->setChecked(true);
    QFont bold = mShow->font();
    bold.setBold(true);
    mShow->setFont(bold);
    fMenu->setDefaultAction(mShow);

    mShow->setObjectName(QStringLiteral("mShow"));
    mHide->setObjectName(QStringLiteral("mHide"));
    mProperties->setObjectName(QStringLiteral("mProperties"));
    mExit->setObjectName(QStringLiteral("mExit"));
    connect(mShow, &QAction::triggered, this, &ClockTray::showRequested);
    connect(mHide, &QAction::triggered, this, &ClockTray::hideRequested);
    connect(mProperties, &QAction::triggered, this, &ClockTray::optionsRequested);
    connect(mExit, &QAction::triggered, this, &ClockTray::exitRequested);

    fIcon->setToolTip(QStringLiteral("Brevalon clock"));
    // The menu opens on the right button's release. On a tray that docks the icon's own window
    // a double-click shows the clock and a single click does nothing; a StatusNotifierItem host
    // reports only single activations (the left click), which then show it, as is the habit
    // there.
    fIcon->setContextMenu(fMenu);
    connect(fIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::DoubleClick || (r == QSystemTrayIcon::Trigger && !DockedWindow()))
            emit showRequested();
    });
    // A docked icon is an ordinary window of this program, which an open options dialog,
    // stopwatch, alarm or message box blocks like any other; the menu must still come.
    fBlockedReleases = Platform::WatchBlockedReleases(
        [](quintptr window) {
            if (!QApplication::activeModalWidget())
                return false;
            for (const QWidget* top : QApplication::topLevelWidgets()) {
                if (top->inherits("QSystemTrayIconSys") && top->internalWinId() == window)
                    return true;
            }
            return false;
        },
        [this](int button) { blockedRelease(button); });
    // Shown from the start; Qt docks it again whenever a tray host appears.
    fIcon->show();
}

void ClockTray::blockedRelease(int button) {
    if (button == 3) {
        // Once the toolkit is done with this release, which an open menu would take as a click
        // beside it.
        QTimer::singleShot(0, fMenu, [this] { fMenu->popup(QCursor::pos()); });
    } else if (button == 1) {
        // Two releases within the double-click time make the double-click that shows the clock.
        if (fLastLeftRelease.isValid() &&
            fLastLeftRelease.elapsed() <= QApplication::doubleClickInterval()) {
            fLastLeftRelease.invalidate();
            emit showRequested();
        } else {
            fLastLeftRelease.start();
        }
    }
}

QSystemTrayIcon* ClockTray::Icon() const {
    return fIcon;
}

ClockTray::~ClockTray() {
    delete fMenu;
}
