#pragma once

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

// The clock's icon in the notification area and its menu: Show and Hide (a radio pair that
// records whether the clock is meant to be visible), Options and Exit.
class ClockTray : public QObject {
    Q_OBJECT
public:
    explicit ClockTray(QObject* parent = nullptr);
    ~ClockTray() override;

    QAction* mShow;
    QAction* mHide;
    QAction* mProperties;
    QAction* mExit;

    QMenu* Menu() const { return fMenu; } // read by tests only
    QSystemTrayIcon* Icon() const;        // read by tests only

    // Whether the icon is a window docked in the tray (XEmbed) rather than an item the tray
    // host draws itself (StatusNotifierItem), which has no place on screen of its own.
    std::function<bool()> DockedWindow;

signals:
    void showRequested();
    void hideRequested();
    void optionsRequested();
    void exitRequested();

private:
    // A click that a modal window keeps from a docked icon, handled as the icon would.
    void blockedRelease(int button);

    QMenu* fMenu;
    QSystemTrayIcon* fIcon;
    std::unique_ptr<QAbstractNativeEventFilter> fBlockedReleases;
    QElapsedTimer fLastLeftRelease;
};
