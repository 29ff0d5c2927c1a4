#include "AlarmFiles.h"
#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <cstring>

namespace {
// Right-clicks the docked icon of `pid` until its menu comes up; false when it never did.
bool trayMenuComesUp(qint64 pid, const QString& keptAs) {
    const QString icon = Desktop::trayIconOf(pid);
    if (icon.isEmpty())
        return false;
    const auto shown = [pid] {
        QStringList viewable;
        for (const QString& w : Desktop::windowsOf(pid))
            if (Desktop::isViewable(w))
                viewable << w;
        return viewable;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The menu's window may exist from before, unmapped: what counts is that it shows.
        const QStringList before = shown();
        Desktop::run("xdotool", {"mousemove", "--window", icon, "5", "5", "click", "3"});
        QString menu;
        Desktop::waitUntil(
            [&] {
                for (const QString& w : shown()) {
                    const QSize size = Desktop::geometry(w).size();
                    if (!before.contains(w) && size.width() >= 60 && size.height() >= 60)
                        menu = w;
                }
                return !menu.isEmpty();
            },
            3000);
        if (!menu.isEmpty()) {
            Desktop::keep(Desktop::grab(menu), keptAs);
            Desktop::run("xdotool", {"key", "Escape"});
            Desktop::waitUntil([&] { return !Desktop::isViewable(menu); }, 3000);
            return true;
        }
    }
    return false;
}

} // namespace

// While the options dialog, the stopwatch, an alarm or a message box holds the program modal,
// the docked tray icon still opens its menu.
TEST(ModalTray, TheTrayMenuComesUpWhileAWindowIsModal) {
    struct Case {
        const char* what;
        QString testTime; // empty: the system's
        QString key;      // pressed in the clock to open the window
        QSize windowAtLeast;
    } cases[] = {
        {"options", {}, "o", {380, 479}},
        {"stopwatch", {}, "t", {100, 20}},
        {"alarm", "2026-12-14T07:29:58", {}, {100, 100}},
        {"message box", "2026-12-14T12:00:00", {}, {100, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortableCopy copy;
        copy.setStartSkin(DefaultClock());
        // The alarm rings at 07:30; at noon the same alarm is told as missed in a box at start.
        // Only where the time is pinned: on the system's clock an alarm of 07:30 would be told as
        // missed in a box at start whenever the test runs after it.
        if (!c.testTime.isEmpty()) {
            TAlarm wake = pictureAlarm(QTime(7, 30), {}, {});
            wake.SoundOn = 0;
            writeAlarms(copy.folder() + "/Alarms.cfg", {wake});
        }
        QProcessEnvironment env;
        if (!c.testTime.isEmpty())
            env.insert("BREVALON_TEST_TIME", c.testTime);
        ClockProcess clock(copy, {}, env);
        QString modal;
        if (!c.key.isEmpty()) {
            const QString window = clock.waitForWindow();
            ASSERT_FALSE(window.isEmpty());
            Desktop::pressUntil(window, c.key, [&] {
                modal = Desktop::newWindow(clock.pid(), {window}, c.windowAtLeast, 1000);
                return !modal.isEmpty();
            });
        } else {
            Desktop::waitUntil(
                [&] {
                    for (const QString& w : Desktop::windowsOf(clock.pid())) {
                        const QString title = Desktop::run("xdotool", {"getwindowname", w});
                        if (Desktop::isViewable(w) &&
                            (title.startsWith("Your alarm is on") || title.trimmed() == "Brevalon"))
                            modal = w;
                    }
                    return !modal.isEmpty();
                },
                20000);
        }
        ASSERT_FALSE(modal.isEmpty()) << "the " << c.what << " did not come up";
        EXPECT_TRUE(trayMenuComesUp(
            clock.pid(),
            QStringLiteral("tray-menu-over-%1").arg(QString(c.what).replace(' ', '-'))))
            << "no tray menu while the " << c.what << " is open";
        EXPECT_TRUE(Desktop::isViewable(modal)) << "the " << c.what << " went away";
    }
}
