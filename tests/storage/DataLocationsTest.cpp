/*
 * Checks how data files and folders are looked up in two places: a program folder, and an
 * application data folder under the user's roaming or XDG data folder. Each test builds both
 * folders inside a fresh temporary directory and fills them with files, folders or links. It then
 * asks QueryFile or QueryPath for a name. The answer is the full path from the first place that
 * holds the right kind of entry, or an empty string if neither does. The last test sets
 * environment variables for its own scope to see where the application data folder lands.
 */
#include "storage/DataLocations.h"

#include "support/ScopedEnv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
class DataLocationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // Both paths end in a slash, so the expected results are built by appending the bare name.
        fFolders = {fRoot.path() + "/program/", fRoot.path() + "/appdata/Brevalon Clock/"};
        QDir().mkpath(fFolders.program);
        QDir().mkpath(fFolders.appData);
    }
    static void touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir fRoot;
    DataFolders fFolders;
};
} // namespace

TEST_F(DataLocationsTest, TheProgramFolderWinsAndEachLookupGoesItsOwnWay) {
    touch(fFolders.program + "brevalon.ini");
    touch(fFolders.appData + "brevalon.ini");
    touch(fFolders.appData + "Alarms.cfg");
    QDir().mkpath(fFolders.appData + "Skins");

    EXPECT_EQ(QueryFile("brevalon.ini", fFolders), fFolders.program + "brevalon.ini");
    // Alarms.cfg is only in the application data folder, so the lookup falls through to it.
    EXPECT_EQ(QueryFile("Alarms.cfg", fFolders), fFolders.appData + "Alarms.cfg");
    EXPECT_EQ(QueryPath("Skins", fFolders), fFolders.appData + "Skins/");
    EXPECT_EQ(QueryFile("missing.cfg", fFolders), QString());
    EXPECT_EQ(QueryPath("Pics", fFolders), QString());
}

TEST_F(DataLocationsTest, FilesAndFoldersDoNotStandInForEachOther) {
    // A folder named like a file, and a file named like a folder.
    QDir().mkpath(fFolders.program + "Alarms.cfg");
    touch(fFolders.program + "Skins");
    EXPECT_EQ(QueryFile("Alarms.cfg", fFolders), QString());
    EXPECT_EQ(QueryPath("Skins", fFolders), QString());

    // The other place still counts when the first holds the wrong kind.
    touch(fFolders.appData + "Alarms.cfg");
    QDir().mkpath(fFolders.appData + "Skins");
    EXPECT_EQ(QueryFile("Alarms.cfg", fFolders), fFolders.appData + "Alarms.cfg");
    EXPECT_EQ(QueryPath("Skins", fFolders), fFolders.appData + "Skins/");
}

TEST_F(DataLocationsTest, LinksCountAsWhatTheyPointTo) {
    touch(fRoot.path() + "/real.ini");
    ASSERT_TRUE(QFile::link(fRoot.path() + "/real.ini", fFolders.program + "brevalon.ini"));
    ASSERT_TRUE(QFile::link(fRoot.path(), fFolders.program + "Skins"));
    // A dangling link counts as nothing at all.
    ASSERT_TRUE(QFile::link(fRoot.path() + "/nowhere", fFolders.program + "Pics"));
    EXPECT_EQ(QueryFile("brevalon.ini", fFolders), fFolders.program + "brevalon.ini");
    EXPECT_EQ(QueryPath("Skins", fFolders), fFolders.program + "Skins/");
    EXPECT_EQ(QueryPath("Pics", fFolders), QString());
}

TEST_F(DataLocationsTest, TheApplicationDataFolderFollowsTheEnvironment) {
    {
        ScopedEnv appData("APPDATA", QByteArray("/somewhere/roaming"));
        EXPECT_EQ(AppDataFolder(), "/somewhere/roaming/Brevalon Clock/");
    }
    // With APPDATA unset, the XDG data home takes its place.
    ScopedEnv noAppData("APPDATA", std::nullopt);
    ScopedEnv xdg("XDG_DATA_HOME", QByteArray("/xdg/data"));
    EXPECT_EQ(AppDataFolder(), "/xdg/data/Brevalon Clock/");
    EXPECT_EQ(DataFolders::current().appData, "/xdg/data/Brevalon Clock/");
    // The program folder is this test program's own folder.
    EXPECT_EQ(DataFolders::current().program, QCoreApplication::applicationDirPath() + "/");
}
