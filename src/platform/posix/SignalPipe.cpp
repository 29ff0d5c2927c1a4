#include "SignalPipe.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace SignalPipe {
namespace {
int gPipe[2] = {-1, -1};

void onSignal(int signo) {
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    // A full pipe already holds a pending request of every kind that matters; dropping is fine.
    [[maybe_unused]] const auto n = ::write(gPipe[1], &byte, 1);
    errno = saved;
}
} // namespace

void Route(int signo) {
    if (gPipe[0] < 0 && ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    // A hang-up or interrupt ignored by whoever started us (nohup, "&" in a script) stays so.
    if ((signo == SIGHUP || signo == SIGINT) && ::sigaction(signo, nullptr, &action) == 0 &&
        action.sa_handler == SIG_IGN)
        return;
    action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signo, &action, nullptr);
}

void Release(int signo) {
    struct sigaction action {};
    if (::sigaction(signo, nullptr, &action) != 0 || action.sa_handler != onSignal)
        return; // ignored, as whoever started us asked, or never routed
    action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signo, &action, nullptr);
}

int ReadEnd() {
    return gPipe[0];
}

} // namespace SignalPipe
