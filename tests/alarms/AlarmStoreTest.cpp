/*
 * Tests AlarmStore, which keeps the alarm list as fixed 672-byte records in one file under the
 * application-data folder, and WriteAlarms, which writes them to a device. The fixture points
 * APPDATA at a temporary folder and shares fAlarms with fStore. The hooks RowChecked, RowCount and
 * RebuildList stand in for the list view. Saves that must fail, or that must run as another user,
 * run in a death-test child and report through exit codes.
 */
#include "AlarmTestSupport.h"

#include "alarms/AlarmStore.h"
#include "common/BrevalonError.h"

#include "support/FailDevice.h"
#include "support/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {
// An installation whose only data folder is the application-data one.
class AlarmStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        // Every path the store resolves then lands inside the temporary folder.
        fAppData.emplace("APPDATA", QFile::encodeName(fRoot.path()));
        fFile = fRoot.path() + "/Brevalon Clock/Alarms.cfg";
    }
    void TearDown() override { fAppData.reset(); }

    void writeFile(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(fFile).path());
        QFile file(fFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray readFile() const {
        QFile file(fFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Only whole 32-bit words are filled, so a size that is not a multiple of 4 leaves zero bytes
    // at the end. This is why callers ask for size + 4 and cut.
    static QByteArray noise(int size, quint32 seed) {
        QByteArray bytes(size, '\0');
        QRandomGenerator(seed).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        return bytes;
    }

    QTemporaryDir fRoot;
    std::optional<ScopedEnv> fAppData;
    QString fFile;
    std::vector<TAlarm> fAlarms;
    // Constructed from fAlarms, so it must stay declared after it.
    AlarmStore fStore{fAlarms};
};
} // namespace

TEST_F(AlarmStoreTest, FileSizesGiveWholeRecordsOnly) {
    // Only whole records are read. 671 bytes give none, and 1400 bytes give two (1400 = 2 × 672 +
    // 56). Saving then writes 1344 bytes and drops the trailing 56.
    for (const auto& [size, count] : {std::pair{0, 0}, {671, 0}, {672, 1}, {1400, 2}}) {
        writeFile(noise(size + 4, 9).left(size));
        fStore.Open();
        EXPECT_EQ(fAlarms.size(), std::size_t(count)) << size;
    }
    fStore.Save();
    EXPECT_EQ(readFile().size(), 1344);
}

TEST_F(AlarmStoreTest, RoundTripsEveryByteButTheEnabledFlag) {
    QByteArray bytes = noise(3 * 672, 4);
    // Byte 0 of a record is the enabled flag; any nonzero value reads as enabled and is saved back
    // as 1.
    bytes[0] = 7;       // enabled, but not as 1
    bytes[672] = 0;     // disabled
    bytes[2 * 672] = 1; // enabled
    writeFile(bytes);
    fStore.Open();
    ASSERT_EQ(fAlarms.size(), 3u);
    fStore.Save();
    QByteArray expected = bytes;
    expected[0] = 1;
    EXPECT_EQ(readFile(), expected);

    // The list's check boxes decide.
    fStore.RowChecked = [](int row) {
        return row == 1;
    };
    fStore.Save();
    EXPECT_EQ(readFile()[0], '\0');
    EXPECT_EQ(readFile()[672], '\1');
}

TEST_F(AlarmStoreTest, ARecordWithAnUnknownModeIsKeptAsItIs) {
    TAlarm odd = MakeAlarm(7, QTime(7, 30));
    odd.WeeklyWeekdays.Length = 0;
    // A record with mode 7 is still loaded and written back byte for byte.
    writeFile(QByteArray(reinterpret_cast<const char*>(&odd), sizeof odd));
    fStore.Open();
    ASSERT_EQ(fAlarms.size(), 1u);
    EXPECT_EQ(fAlarms[0].AlarmMode, 7);
    fStore.Save();
    EXPECT_EQ(readFile(), QByteArray(reinterpret_cast<const char*>(&odd), sizeof odd));
}

TEST_F(AlarmStoreTest, AListThatDiffersFromTheAlarmsSavesNothing) {
    writeFile(noise(2 * 672, 5));
    fStore.Open();
    const QByteArray before = readFile();
    // One row against two alarms makes Save throw before writing, so the file keeps its old bytes.
    fStore.RowCount = [] {
        return 1;
    };
    try {
        fStore.Save();
        FAIL() << "saved with one row for two alarms";
    } catch (const BrevalonError& e) {
        EXPECT_EQ(e.text(), "Error: A8DD8161");
    }
    EXPECT_EQ(readFile(), before);
}

TEST_F(AlarmStoreTest, DeletingKeepsTheOrderAndTheLastOneLeavesAnEmptyFile) {
    std::vector<TAlarm> three(3, MakeAlarm(1, QTime(7, 0)));
    for (int i = 0; i < 3; ++i)
        three[std::size_t(i)].Name.setText(QString::number(i));
    fAlarms = three;
    int rebuilt = 0;
    // RebuildList runs on every DeleteAlarm call, even for indices 5 and -1 that delete nothing:
    // three calls, one removal.
    fStore.RebuildList = [&] {
        ++rebuilt;
    };
    fStore.DeleteAlarm(1);
    fStore.DeleteAlarm(5);
    fStore.DeleteAlarm(-1);
    ASSERT_EQ(fAlarms.size(), 2u);
    EXPECT_EQ(fAlarms[0].Name.text(), "0");
    EXPECT_EQ(fAlarms[1].Name.text(), "2");
    EXPECT_EQ(rebuilt, 3);
    // Removing the last alarms writes no file; Save then creates an empty one.
    fStore.DeleteAlarm(0);
    fStore.DeleteAlarm(0);
    // No alarms file anywhere yet: it is made in the application-data folder.
    EXPECT_FALSE(QFile::exists(fFile));
    fStore.Save();
    EXPECT_TRUE(QFile::exists(fFile));
    EXPECT_EQ(readFile().size(), 0);
}

TEST_F(AlarmStoreTest, AFailedSaveLeavesTheOldFileWhole) {
    writeFile(noise(3 * 672, 6));
    fStore.Open();
    const QByteArray before = readFile();
    fAlarms[0].Name.setText("changed");
    // Runs in a child. SIGXFSZ is ignored so that passing the 1000-byte limit makes the write fail
    // instead of killing the process; three records need 2016 bytes. Exit 0 means Save threw and
    // the old file is unchanged, 3 means Save threw but the file changed, and 4 means Save did not
    // throw.
    const auto saveWithASmallLimit = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        try {
            fStore.Save();
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
            std::_Exit(readFile() == before ? 0 : 3);
        }
        std::_Exit(4);
    };
    EXPECT_EXIT(saveWithASmallLimit(), ::testing::ExitedWithCode(0), "failed: ");

    FailDevice full(700);
    // WriteAlarms on FailDevice(700) must throw as well.
    EXPECT_THROW(WriteAlarms(full, fAlarms), BrevalonError);
}

// A file this user cannot read (made by another user, who keeps it): saves leave it untouched,
// or, once the user had it moved aside, write the alarms read beside its new name.
TEST_F(AlarmStoreTest, AFileThatCouldNotBeReadIsKeptOrMovedAsideNeverReplaced) {
    writeFile(noise(2 * 672, 8));
    const QByteArray before = readFile();
    const QString folder = QFileInfo(fFile).path();
    const QString aside = fFile + ".damaged-2026-12-13";
    // Write-only for the owner: Open cannot read it, even as the same user.
    QFile::setPermissions(fFile, QFileDevice::WriteOwner);
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The folders are opened to everyone so that the child, possibly running under another uid,
    // can create and rename files in them.
    QFile::setPermissions(fRoot.path(), everyone);
    QFile::setPermissions(folder, everyone);
    const auto asAnotherUser = [&](bool moveAside) {
        // As root, the child drops to uid and gid 65534, setting the group first because it cannot
        // be changed after setuid. Exit 5 means the drop failed, 6 that Open succeeded, 8 that the
        // unread path was not recorded, and 7 that Save threw.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            std::_Exit(5);
        try {
            fStore.Open();
            std::_Exit(6);
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "open: %s\n", qPrintable(e.text()));
        }
        if (fStore.UnreadFile() != fFile)
            std::_Exit(8);
        try {
            if (moveAside)
                std::fprintf(
                    stderr, "moved: %s\n",
                    qPrintable(QFileInfo(fStore.MoveUnreadAside({2026, 12, 13})).fileName()));
            fStore.Save();
            std::fprintf(stderr, "saved\n");
            std::_Exit(0);
        } catch (const BrevalonError& e) {
            std::fprintf(stderr, "failed: %s\n", qPrintable(e.text()));
            std::_Exit(7);
        }
    };
    EXPECT_EXIT(asAnotherUser(false), ::testing::ExitedWithCode(0),
                "open: File access denied\nsaved");
    // Gives the owner read access back so the parent can compare the bytes.
    QFile::setPermissions(fFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readFile(), before) << "kept: nothing was written over it";

    QFile::setPermissions(fFile, QFileDevice::WriteOwner);
    EXPECT_EXIT(asAnotherUser(true), ::testing::ExitedWithCode(0),
                "open: File access denied\nmoved: Alarms.cfg.damaged-2026-12-13\nsaved");
    QFile::setPermissions(aside, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile moved(aside);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), before) << "moved aside whole";
    EXPECT_TRUE(QFileInfo(fFile).isFile()) << "the alarms read were saved in its place";
    // The aside name is taken now, so the next one gets a "-2" suffix.
    EXPECT_EQ(AlarmStore::AsideName(fFile, {2026, 12, 13}), aside + "-2")
        << "the next one takes a new name";
}
