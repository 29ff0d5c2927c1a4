#pragma once

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegion>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A portable copy of the built program: the executable with its data folder beside it, in a
// folder of its own.
class PortableCopy {
public:
    PortableCopy();
    QString executable() const { return fDir.path() + "/brevalon"; }
    QString folder() const { return fDir.path(); }
    // Makes `clock` the skin the program starts with.
    void setStartSkin(const struct TClock& clock) const;
    // The 8 bytes every running copy of this executable shares, or nothing when none exists.
    std::optional<std::pair<quint32, qint32>> instanceRecord() const;

private:
    QTemporaryDir fDir;
};

// One run of the program on the test desktop.
class ClockProcess {
public:
    // `env` adds to or replaces variables of the test's own environment, the private HOME and
    // data folders included; `wrapper` is a command the program is started through (setpriv).
    explicit ClockProcess(const PortableCopy& copy, const QStringList& args = {},
                          const QProcessEnvironment& env = {}, const QStringList& wrapper = {});
    ~ClockProcess();

    qint64 pid() const { return fProcess.processId(); }
    bool running() const { return fProcess.state() != QProcess::NotRunning; }
    // The clock window's X id once it is mapped; empty when none came in time.
    QString waitForWindow(int timeoutMs = 30000);
    // The exit code, or nothing when the process is still running after the timeout.
    std::optional<int> waitForExit(int timeoutMs = 30000);
    void kill();
    // Asks the window manager to close `window` until the program ends, a few times at most
    // (the request is now and then lost); the exit code, or nothing.
    std::optional<int> closeAndWait(const QString& window);
    // Presses O in `clock` until the options dialog is up; its X id, or empty when none came.
    QString openOptions(const QString& clock);
    QString output() { return QString::fromLocal8Bit(fProcess.readAllStandardError()); }
    // The private HOME, whose .local/share holds the application-data folder.
    QString home() const { return fHome.path(); }

private:
    QProcess fProcess;
    QTemporaryDir fHome;
};

// The pose the thumbnails are taken in, held still.
inline const char* const ThumbnailTime = "2026-12-12T10:10:30*0";
// What a JPEG at quality 90 leaves, with room to spare; a marker or read-out out of place is
// far above the tile limit.
constexpr double MeanLimit = 6;
constexpr double TileLimit = 24;

struct Difference {
    double mean = 0;      // per channel, 0..255
    double worstTile = 0; // the same over the 10 x 10 tile that differs most
};

// Compares two pictures of the clock tile by tile: a JPEG's ringing around sharp edges averages
// out within a tile, while a colour, texture, marker or read-out that drifted shows in its tiles.
// Outside the window's outline the screen shows the desktop, which is left out.
Difference compare(const QImage& shown, const QImage& expected, const QRegion& outline);

// Looking at and acting on the desktop, through the same tools a person's scripts would use.
namespace Desktop {
QString run(const QString& program, const QStringList& args, int* exitCode = nullptr);
QStringList windowsOf(qint64 pid);
bool isViewable(const QString& window);
QRect geometry(const QString& window);
QString property(const QString& window, const QString& name);
QImage grab(const QString& window);
// What the desktop shows where no window is.
QRgb background();
// A viewable window of `pid` not in `known` and at least `atLeast` big, once one is mapped;
// empty when none came within `timeoutMs`.
QString newWindow(qint64 pid, const QStringList& known, QSize atLeast, int timeoutMs = 20000);
// Presses `key` in `window`.
void press(const QString& window, const QString& key);
// Presses `key` until `done` holds, a few times at most: a key injected into the virtual desktop
// is now and then lost on its way. False when it never took effect.
bool pressUntil(const QString& window, const QString& key, const std::function<bool()>& done);
// The small window of `pid` docked in the tray host, or empty when none docked in time.
QString trayIconOf(qint64 pid);
// Opens `pid`'s options dialog from its tray icon's menu; its X id, or empty.
QString optionsFromTray(qint64 pid);
// A left click at `at` in `window`'s own coordinates.
void click(const QString& window, QPoint at);
// Polls `condition` until it holds or the time is up; the desktop tells no one when it changed.
bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 20000);
// Saves a screenshot where a person can look at it after the run.
QString keep(const QImage& image, const QString& name);
} // namespace Desktop
