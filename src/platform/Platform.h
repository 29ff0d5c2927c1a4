#pragma once

#include <QAbstractNativeEventFilter>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class QRegion;
class QWindow;

// The few things the program needs from the operating system beyond Qt.
namespace Platform {
// Full path of the running executable, symbolic links resolved.
QString ExecutablePath();

// What a running copy records so that a later start can bring it forward.
quint32 CurrentProcessHandle();

// Asks the copy recorded under `handle` to come forward. Silently does nothing when that copy
// is gone or is not this program.
void RequestBringForward(quint32 handle);

// Must run before anything can request bring-forward from this process (before it counts itself
// in), so that an early request, or a request to end, is queued instead of ending the process
// on the spot.
void ArmProcessSignals();
// Ends that queueing where nothing will read the queue any more (a last message box before the
// end): a signal then ends the process at once, as it would any program.
void DisarmProcessSignals();

// Asks the desktop to keep `window` off the task bar and the pager. Call it each time before
// the window is shown: a hidden window loses the request.
void KeepOffTaskbar(QWindow* window);

// Cuts `window` to `devicePixels`, an outline in the screen's own pixels, finer than the
// window's logical ones where the desktop is scaled. False where the window system cannot, and
// the caller falls back to the toolkit's mask.
bool SetWindowOutline(QWindow* window, const QRegion& devicePixels);

// Starting with the desktop: whether the user's session starts the program `executable` at
// login, as the file system holds it now, and making it so or not. Throws BrevalonError when the
// entry cannot be written or removed.
bool StartsWithDesktop(const QString& executable);
void SetStartWithDesktop(bool on, const QString& executable);
// Where that entry lives (the session's autostart folder), for messages and tests.
QString StartWithDesktopEntry();

// Mouse releases on windows that a modal window blocks, which the toolkit drops: `onRelease`
// gets the button (1 left, 2 middle, 3 right) of each release on a window `wanted` picks by its
// native id. Watches while the result lives.
std::unique_ptr<QAbstractNativeEventFilter>
WatchBlockedReleases(std::function<bool(quintptr window)> wanted,
                     std::function<void(int button)> onRelease);

// Chooses the windowing back-end before the application object exists.
void PrepareGuiEnvironment();
// Puts the environment back as the user had it once the application object exists, so that
// the programs the clock opens (a document, a browser) start with the user's own back-end.
void RestoreChildEnvironment();
// Why no window can be shown, in one line; empty when the display can be reached, or when the
// command line `args` names its own back-end or display, or the back-end may fall back to
// another. Call it after PrepareGuiEnvironment and before the application object exists.
QString DisplayProblem(const QStringList& args);
} // namespace Platform
