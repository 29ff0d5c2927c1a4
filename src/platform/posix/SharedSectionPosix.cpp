#include "platform/SharedSection.h"

#include "common/BrevalonError.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void throwSystemError(const char* what, int code = errno) {
    throw BrevalonError(QStringLiteral("System Error.  Code: %1.\n%2")
                            .arg(code)
                            .arg(QString::fromLocal8Bit(std::strerror(code))),
                        QString::fromLatin1(what));
}

// A folder only this user can reach: nobody else can make, open or lock what lies in it.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// Makes `path` a folder of this user's only, unless it is one already.
bool madePrivate(const QByteArray& path) {
    return (::mkdir(path.constData(), 0700) == 0 || errno == EEXIST) && isPrivateFolder(path);
}

// The session's runtime folder; where there is none, a private folder in this user's cache,
// and failing that in the temporary folder, where another user may have taken the name first.
QByteArray privateFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime;
    // The session's folder is there even where the variable was lost (su, cron, ssh).
    const QByteArray session = "/run/user/" + QByteArray::number(::geteuid());
    if (isPrivateFolder(session))
        return session;
    // Per machine: a home folder may be shared by several.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QByteArray machine = QSysInfo::machineUniqueId().toHex();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8().replace('/', '_');
    if (!cache.isEmpty() && QDir().mkpath(cache)) {
        const QByteArray cached = QFile::encodeName(cache) + "/brevalon-" + machine;
        if (madePrivate(cached))
            return cached;
    }
    const QByteArray own =
        QFile::encodeName(QDir::tempPath()) + "/brevalon-" + QByteArray::number(::geteuid());
    if (madePrivate(own))
        return own;
    throwSystemError(own.constData(), EACCES);
}

// Long executable paths are cut and made unique by their hash; room is left for ".lock".
QByteArray fileName(const QString& name) {
    QByteArray bytes = name.toUtf8();
    constexpr int Room = NAME_MAX - 5;
    if (bytes.size() > Room) {
        const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex();
        bytes = bytes.left(Room - hash.size() - 1) + "-" + hash;
    }
    return bytes;
}

// Opens (making it when missing) a file of this user's; never through a link, never another's.
int openOwnFile(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throwSystemError("open");
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throwSystemError("open", EACCES);
    }
    return fd;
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

QString SharedSection::Location(const QString& name) {
    return QFile::decodeName(privateFolder() + "/" + fileName(name));
}

std::unique_ptr<SharedSection::Guard> SharedSection::lock(const QString& name) {
    // A lock file beside the record, in the same private folder, so that no other user can hold
    // it; it stays, empty, for the next start.
    const int fd = openOwnFile(QFile::encodeName(Location(name)) + ".lock");
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    return std::make_unique<FileGuard>(fd);
}

SharedSection::OpenResult SharedSection::createOrOpen(const QString& name, std::size_t size) {
    close();
    d->name = QFile::encodeName(Location(name));
    d->size = size;
    d->fd = openOwnFile(d->name);

    // Exclusive first: converting an already shared lock would drop it when the try fails.
    OpenResult result = OpenResult::Existed;
    if (::flock(d->fd, LOCK_EX | LOCK_NB) == 0) {
        result = OpenResult::Created;
        if (::ftruncate(d->fd, 0) != 0 || ::ftruncate(d->fd, static_cast<off_t>(size)) != 0) {
            const int code = errno;
            ::close(d->fd);
            d->fd = -1;
            throwSystemError("ftruncate", code);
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
            ::unlink(d->name.constData());
        ::close(d->fd);
    }
    d->fd = -1;
}
