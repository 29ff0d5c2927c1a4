/*
 * Tests SharedSection, a named record shared between processes that reports whether it was created
 * or opened and disappears once its last holder closes it. The tests also check where its backing
 * file goes. The user's runtime folder is used when it is private; otherwise a private folder in
 * the user's cache or the temporary folder holds it, and a symbolic link or a file owned by
 * someone else is refused with BrevalonError. Each test uses a fresh UUID-based name and sets the
 * environment through ScopedEnv, so runs do not meet each other's records.
 */
#include "platform/SharedSection.h"
#include "app/SingleInstance.h"
#include "common/BrevalonError.h"
#include "support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString uniqueName() {
    // Id128 gives bare hex digits, so the name carries no separators or braces.
    return "brevalon-test-" + QUuid::createUuid().toString(QUuid::Id128);
}

// A folder of this user's that nobody else may enter.
bool isPrivate(const QString& path) {
    // lstat rather than stat, so a symbolic link to a private folder does not count; group and
    // other must have no permission bits at all.
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}
} // namespace

TEST(SharedSection, LivesWhileAnyHolderKeepsIt) {
    const QString name = uniqueName();
    SharedSection first, second, third;

    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    ASSERT_NE(first.data(), nullptr);
    std::memcpy(first.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8);

    // A second holder sees the bytes the first one wrote.
    ASSERT_EQ(second.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    EXPECT_EQ(std::memcmp(second.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8), 0);

    first.close();
    // Still Existed after first closed, because second keeps the record alive.
    ASSERT_EQ(third.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    third.close();
    second.close();

    // The last holder took it away; the next one starts from zeros.
    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    // Recreated after every holder closed, the record holds none of the old bytes.
    EXPECT_EQ(std::memcmp(first.data(), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST(SharedSection, NamesComeFromTheExecutablePathWithoutSeparators) {
    // Only the slashes go; blanks stay.
    EXPECT_EQ(MappingNameFor("/opt/Brevalon Clock/brevalon"), "optBrevalon Clockbrevalon");
    // Names longer than a file name may be still work and stay distinct.
    const QString longName = QString(300, u'a');
    SharedSection a, b;
    EXPECT_EQ(a.createOrOpen(longName + "1", 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(b.createOrOpen(longName + "2", 8), SharedSection::OpenResult::Created);
}

TEST(SharedSection, TheRecordLiesInTheUsersOwnRuntimeFolderForNoOneElse) {
    QTemporaryDir runtime;
    // Makes the runtime folder private, so it qualifies.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = uniqueName();

    EXPECT_EQ(SharedSection::Location(name), runtime.path() + "/" + name);
    SharedSection section;
    ASSERT_EQ(section.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    // Masking with 0x7777 keeps only Qt's permission flags; the record must be readable and
    // writable by its owner alone, with no execute bit.
    EXPECT_EQ(QFileInfo(SharedSection::Location(name)).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    section.close();
    EXPECT_FALSE(QFileInfo::exists(SharedSection::Location(name))) << "the last one out removes it";
}

// Without a private runtime folder the record goes to a private folder of the user's cache, or,
// without a cache, of the temporary folder; one another user made first there is refused.
TEST(SharedSection, WithoutARuntimeFolderTheUsersCacheOrTheTemporaryFolderHoldsIt) {
    if (isPrivate("/run/user/" + QString::number(::geteuid())))
        GTEST_SKIP() << "this session's own runtime folder takes precedence";
    QTemporaryDir shared, tmp, cache;
    // World-writable with the sticky bit, so this runtime folder is not private and must be passed
    // over.
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    // A regular file, so a cache path beneath it can never be made: this stands for no usable
    // cache.
    const QString noCache = cache.path() + "/a-file";
    QFile(noCache).open(QIODevice::WriteOnly);
    const QString own = tmp.path() + "/brevalon-" + QString::number(::geteuid());
    struct Case {
        const char* name;
        QString cacheHome;
        QString folder; // where the record goes, empty for a refused start
        bool taken;     // the temporary folder's name was taken by someone else
    } cases[] = {
        {"cache", cache.path() + "/made", cache.path() + "/made/brevalon-", false},
        {"cache, temporary folder taken", cache.path() + "/made", cache.path() + "/made/brevalon-",
         true},
        {"no cache", noCache + "/cache", own + "/", false},
        {"no cache, temporary folder taken", noCache + "/cache", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv cacheHome("XDG_CACHE_HOME", QFile::encodeName(c.cacheHome));
        // Removed before each case so a folder left by the previous case does not decide this one.
        QDir(own).removeRecursively();
        if (c.taken) {
            ASSERT_TRUE(QDir().mkpath(own));
            // Open to all, as a folder made by someone else for everyone would be.
            ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0);
        }
        if (c.folder.isEmpty()) {
            EXPECT_THROW(SharedSection::Location(uniqueName()), BrevalonError);
            continue;
        }
        const QString location = SharedSection::Location(uniqueName());
        EXPECT_TRUE(location.startsWith(c.folder)) << location.toStdString();
        EXPECT_TRUE(isPrivate(QFileInfo(location).path()));
        SharedSection section;
        // createOrOpen takes the bare name and places it through Location itself.
        EXPECT_EQ(section.createOrOpen(QFileInfo(location).fileName(), 8),
                  SharedSection::OpenResult::Created);
    }
}

TEST(SharedSection, ARecordPlantedByALinkIsRefusedNotFollowed) {
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = uniqueName();
    const QString victim = runtime.path() + "/victim";
    // The link points at a file that does not exist, so following it would create that file.
    ASSERT_TRUE(QFile::link(victim, SharedSection::Location(name)));

    SharedSection section;
    EXPECT_THROW(section.createOrOpen(name, 8), BrevalonError);
    EXPECT_FALSE(QFileInfo::exists(victim)) << "the link was followed";

    if (::geteuid() != 0)
        return; // only root can hand a file to another user
    const QString other = uniqueName();
    QFile planted(SharedSection::Location(other));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    // Gives the file to another owner, which the record's ownership check must refuse.
    ASSERT_EQ(::fchown(planted.handle(), 65534, 65534), 0);
    planted.close();
    EXPECT_THROW(section.createOrOpen(other, 8), BrevalonError) << "another user's record";
}
