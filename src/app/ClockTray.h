#pragma once

#include <QObject>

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

signals:
    void showRequested();
    void hideRequested();
    void optionsRequested();
    void exitRequested();

private:
    QMenu* fMenu;
    QSystemTrayIcon* fIcon;
};
