#include "platform/SharedSection.h"

#include "common/BrevalonError.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Every running copy holds a shared lock on the section; one that can take the exclusive lock
// is alone with it, so whatever the section holds was left by copies that are gone.
QByteArray posixName(const QString& name) {
    QByteArray bytes = "/" + name.toUtf8();
    if (bytes.size() > NAME_MAX) {
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        bytes = bytes.left(NAME_MAX - hash.size() - 1) + "-" + hash;
    }
    return bytes;
}

[[noreturn]] void throwSystemError(const char* what) {
    const int code = errno;
    throw BrevalonError(QStringLiteral("System Error.  Code: %1.\n%2")
                            .arg(code)
                            .arg(QString::fromLocal8Bit(std::strerror(code))),
                        QString::fromLatin1(what));
}

class FileGuard : public SharedSection::Guard {
public:
    explicit FileGuard(int fd)
        : fFd(fd) {}
    ~FileGuard() override {
        if (fFd >= 0)
            ::close(fFd); // closing drops the lock
    }

private:
    int fFd;
};
} // namespace

struct SharedSection::Impl {
    QByteArray name;
    int fd = -1;
    void* view = nullptr;
    std::size_t size = 0;
};

SharedSection::SharedSection()
    : d(std::make_unique<Impl>()) {}

SharedSection::~SharedSection() {
    close();
}

std::unique_ptr<SharedSection::Guard> SharedSection::lock(const QString& executablePath) {
    // The executable itself is the one file every copy of it shares, and it needs no clean-up.
    int fd = ::open(QFile::encodeName(executablePath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    return std::make_unique<FileGuard>(fd);
}

SharedSection::OpenResult SharedSection::createOrOpen(const QString& name, std::size_t size) {
    close();
    d->name = posixName(name);
    d->size = size;
    d->fd = ::shm_open(d->name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (d->fd < 0)
        throwSystemError("shm_open");

    // Exclusive first: converting an already shared lock would drop it when the try fails.
    OpenResult result = OpenResult::Existed;
    if (::flock(d->fd, LOCK_EX | LOCK_NB) == 0) {
        result = OpenResult::Created;
        if (::ftruncate(d->fd, 0) != 0 || ::ftruncate(d->fd, static_cast<off_t>(size)) != 0) {
            const int code = errno;
            ::close(d->fd);
            d->fd = -1;
            errno = code;
            throwSystemError("ftruncate");
        }
    }
    ::flock(d->fd, LOCK_SH);

    struct stat st {};
    if (::fstat(d->fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= size) {
        void* view = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, d->fd, 0);
        d->view = view == MAP_FAILED ? nullptr : view;
    }
    return result;
}

void* SharedSection::data() const {
    return d->view;
}

void SharedSection::close() {
    if (d->view)
        ::munmap(d->view, d->size);
    d->view = nullptr;
    if (d->fd >= 0) {
        if (::flock(d->fd, LOCK_EX | LOCK_NB) == 0)
            ::shm_unlink(d->name.constData());
        ::close(d->fd);
    }
    d->fd = -1;
}
