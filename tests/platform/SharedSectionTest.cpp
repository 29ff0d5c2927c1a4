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
    return "brevalon-test-" + QUuid::createUuid().toString(QUuid::Id128);
}
} // namespace

TEST(SharedSection, LivesWhileAnyHolderKeepsIt) {
    const QString name = uniqueName();
    SharedSection first, second, third;

    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    ASSERT_NE(first.data(), nullptr);
    std::memcpy(first.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8);

    ASSERT_EQ(second.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    EXPECT_EQ(std::memcmp(second.data(), "\x01\x02\x03\x04\x05\x06\x07\x08", 8), 0);

    first.close();
    ASSERT_EQ(third.createOrOpen(name, 8), SharedSection::OpenResult::Existed);
    third.close();
    second.close();

    // The last holder took it away; the next one starts from zeros.
    ASSERT_EQ(first.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(std::memcmp(first.data(), "\0\0\0\0\0\0\0\0", 8), 0);
}

TEST(SharedSection, NamesComeFromTheExecutablePathWithoutSeparators) {
    EXPECT_EQ(MappingNameFor("/opt/Brevalon Clock/brevalon"), "optBrevalon Clockbrevalon");
    // Names longer than a file name may be still work and stay distinct.
    const QString longName = QString(300, u'a');
    SharedSection a, b;
    EXPECT_EQ(a.createOrOpen(longName + "1", 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(b.createOrOpen(longName + "2", 8), SharedSection::OpenResult::Created);
}

TEST(SharedSection, TheRecordLiesInTheUsersOwnRuntimeFolderForNoOneElse) {
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = uniqueName();

    EXPECT_EQ(SharedSection::Location(name), runtime.path() + "/" + name);
    SharedSection section;
    ASSERT_EQ(section.createOrOpen(name, 8), SharedSection::OpenResult::Created);
    EXPECT_EQ(QFileInfo(SharedSection::Location(name)).permissions() & 0x7777,
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    section.close();
    EXPECT_FALSE(QFileInfo::exists(SharedSection::Location(name))) << "the last one out removes it";
}

TEST(SharedSection, AShareableRuntimeFolderIsPassedOverForAPrivateOneOfTheUsers) {
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    const QString location = SharedSection::Location(uniqueName());
    EXPECT_FALSE(location.startsWith(shared.path()));
    EXPECT_TRUE(
        location.startsWith(QDir::tempPath() + "/brevalon-" + QString::number(::geteuid()) + "/"))
        << location.toStdString();
    const QFileInfo folder(QFileInfo(location).path());
    EXPECT_EQ(folder.ownerId(), ::geteuid());
    EXPECT_EQ(folder.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther), 0);
}

// Another user may make the temporary folder's name first: the record goes to the user's own
// cache instead of refusing the start.
TEST(SharedSection, ATemporaryFolderTakenByAnotherMovesTheRecordToTheUsersCache) {
    QTemporaryDir shared, tmp, cache;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    ScopedEnv runtime("XDG_RUNTIME_DIR", QFile::encodeName(shared.path()));
    ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    ScopedEnv cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache.path() + "/made"));
    const QString taken = tmp.path() + "/brevalon-" + QString::number(::geteuid());
    ASSERT_TRUE(QDir().mkpath(taken));
    // Open to all, as a folder made by someone else for everyone would be.
    ASSERT_EQ(::chmod(QFile::encodeName(taken).constData(), 0777), 0);

    const QString location = SharedSection::Location(uniqueName());
    EXPECT_TRUE(location.startsWith(cache.path() + "/made/brevalon-")) << location.toStdString();
    SharedSection section;
    EXPECT_EQ(section.createOrOpen(QFileInfo(location).fileName(), 8),
              SharedSection::OpenResult::Created);
    EXPECT_EQ(QFileInfo(QFileInfo(location).path()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              0);
}

TEST(SharedSection, ARecordPlantedByALinkIsRefusedNotFollowed) {
    QTemporaryDir runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString name = uniqueName();
    const QString victim = runtime.path() + "/victim";
    ASSERT_TRUE(QFile::link(victim, SharedSection::Location(name)));

    SharedSection section;
    EXPECT_THROW(section.createOrOpen(name, 8), BrevalonError);
    EXPECT_FALSE(QFileInfo::exists(victim)) << "the link was followed";

    if (::geteuid() != 0)
        return; // only root can hand a file to another user
    const QString other = uniqueName();
    QFile planted(SharedSection::Location(other));
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    ASSERT_EQ(::fchown(planted.handle(), 65534, 65534), 0);
    planted.close();
    EXPECT_THROW(section.createOrOpen(other, 8), BrevalonError) << "another user's record";
}
