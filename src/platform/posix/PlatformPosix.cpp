#include "platform/Platform.h"

#include "SignalPipe.h"

#include <QFile>

#include <csignal>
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
    return executableOf(QStringLiteral("self"));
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

void PrepareGuiEnvironment() {
    // Wayland clients may neither place nor stack their own windows, and the clock needs both:
    // it runs through X11 (XWayland in a Wayland session). Any other choice made is kept.
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    if (chosen.isEmpty() || chosen.startsWith("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace Platform
