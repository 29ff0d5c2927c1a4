#include "platform/Platform.h"

#include "SignalPipe.h"

#include <QFile>

#include <xcb/xcb.h>

#include <csignal>
#include <optional>
#include <unistd.h>

namespace Platform {

namespace {
QString executableOf(const QString& process) {
    QString path = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(process));
    // A program file replaced while it runs (an upgrade) still names the same place.
    if (path.endsWith(QStringLiteral(" (deleted)")))
        path.chop(10);
    return path;
}
} // namespace

QString ExecutablePath() {
    // Where this run started: a later upgrade or move does not change what it is.
    static const QString path = executableOf(QStringLiteral("self"));
    return path;
}

quint32 CurrentProcessHandle() {
    return static_cast<quint32>(::getpid());
}

void RequestBringForward(quint32 handle) {
    const auto pid = static_cast<pid_t>(handle);
    if (pid <= 0 || pid == ::getpid())
        return;
    // Never signal a process that is not a copy of this very program.
    const QString target = executableOf(QString::number(pid));
    if (target.isEmpty() || target != ExecutablePath())
        return;
    ::kill(pid, SIGUSR1);
}

void ArmProcessSignals() {
    // From the very start: a request that comes before the window exists waits in the pipe.
    for (const int signo : {SIGUSR1, SIGTERM, SIGINT, SIGHUP})
        SignalPipe::Route(signo);
}

void DisarmProcessSignals() {
    for (const int signo : {SIGUSR1, SIGTERM, SIGINT, SIGHUP})
        SignalPipe::Release(signo);
}

namespace {
// The back-end the user's environment named, if any, before the clock chose X11.
std::optional<QByteArray> userPlatform;
bool chosenHere = false;
bool sharedMemoryOffHere = false;
} // namespace

void PrepareGuiEnvironment() {
    // Wayland clients may neither place nor stack their own windows, and the clock needs both:
    // it runs through X11 (XWayland in a Wayland session). Any other choice made is kept.
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        userPlatform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray chosen = userPlatform.value_or(QByteArray());
    chosenHere = chosen.isEmpty() || chosen.startsWith("wayland");
    if (chosenHere)
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The clock's second is a few small rectangles: sent in the request they cost less than
    // shared memory, whose hand-over waits for the X server at every paint.
    sharedMemoryOffHere = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (sharedMemoryOffHere)
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void RestoreChildEnvironment() {
    if (sharedMemoryOffHere)
        qunsetenv("QT_XCB_NO_MITSHM");
    if (!chosenHere)
        return;
    if (userPlatform)
        qputenv("QT_QPA_PLATFORM", *userPlatform);
    else
        qunsetenv("QT_QPA_PLATFORM");
}

QString DisplayProblem(const QStringList& args) {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Another back-end, a list to fall back along, or a choice on the command line: the
    // toolkit tells its own troubles.
    if ((!platform.isEmpty() && platform != "xcb") || args.contains(QStringLiteral("-platform")) ||
        args.contains(QStringLiteral("-display")))
        return {};
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("no display to show the clock on: DISPLAY is not set");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return QStringLiteral("cannot reach the display \"%1\"")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

} // namespace Platform
