#include "platform/ProcessSignals.h"

#include "SignalPipe.h"

#include <QSocketNotifier>

#include <csignal>
#include <unistd.h>

struct ProcessSignals::Impl {
    QSocketNotifier* notifier = nullptr;
};

ProcessSignals::ProcessSignals(QObject* parent)
    : QObject(parent)
    , d(new Impl) {
    for (const int signo : {SIGUSR1, SIGTERM, SIGINT, SIGHUP})
        SignalPipe::Route(signo);
    const int fd = SignalPipe::ReadEnd();
    if (fd < 0)
        return;
    d->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(d->notifier, &QSocketNotifier::activated, this, [this, fd] {
        unsigned char signo = 0;
        while (::read(fd, &signo, 1) == 1) {
            if (signo == SIGUSR1)
                emit bringForwardRequested();
            else if (signo == SIGTERM || signo == SIGINT || signo == SIGHUP)
                emit closeRequested();
        }
    });
}

ProcessSignals::~ProcessSignals() {
    delete d;
}
