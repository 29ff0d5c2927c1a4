/*
 * Checks that one folder runs one clock at a time. Each test starts the program from a
 * PortableCopy and reads that copy's instance record, an optional pair of process id and count. A
 * second start in the same folder must exit with 0 and bring the first forward. A crashed copy
 * must not block the next start, and separate folders must not share a record. An orderly end must
 * remove the record.
 */
#include "ClockProcess.h"

#include <gtest/gtest.h>

namespace {
using Record = std::optional<std::pair<quint32, qint32>>;

// The pid is narrowed to quint32 to match the record's first member, so pid 4242 with count 1
// compares equal to {4242u, 1}.
Record countedIn(qint64 pid, qint32 count) {
    return std::make_pair(static_cast<quint32>(pid), count);
}
} // namespace

TEST(SingleInstance, ASecondStartBringsTheFirstForwardAndLeaves) {
    PortableCopy copy;
    ClockProcess first(copy);
    const QString window = first.waitForWindow();
    ASSERT_FALSE(window.isEmpty()) << first.output().toStdString();
    EXPECT_EQ(copy.instanceRecord(), countedIn(first.pid(), 1));

    // Minimized first, so the later visibility check proves the second start brought the window
    // back.
    Desktop::run("xdotool", {"windowminimize", window});
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(window); }));

    ClockProcess second(copy);
    EXPECT_EQ(second.waitForExit(), 0) << second.output().toStdString();
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::isViewable(window); }))
        << "the first copy was not brought back";
    EXPECT_TRUE(Desktop::waitUntil([&] {
        return Desktop::run("xdotool", {"getactivewindow"}).trimmed() == window;
    })) << "the first copy was not made the active window";
    EXPECT_TRUE(first.running());
    // The refused start must not have shown a window of its own.
    EXPECT_EQ(Desktop::windowsOf(second.pid()), QStringList());
    EXPECT_EQ(copy.instanceRecord(), countedIn(first.pid(), 1)) << "the refused start counted";
}

TEST(SingleInstance, ACrashedCopyNeverBlocksTheNextStart) {
    PortableCopy copy;
    ClockProcess crashed(copy);
    ASSERT_FALSE(crashed.waitForWindow().isEmpty());
    const qint64 crashedPid = crashed.pid();
    // Killed rather than closed, so nothing removes the record and it keeps the dead pid.
    crashed.kill();
    EXPECT_EQ(copy.instanceRecord(), countedIn(crashedPid, 1)) << "the record outlives it";

    ClockProcess next(copy);
    EXPECT_FALSE(next.waitForWindow().isEmpty()) << next.output().toStdString();
    EXPECT_EQ(copy.instanceRecord(), countedIn(next.pid(), 1));
}

TEST(SingleInstance, CopiesInDifferentFoldersRunSideBySide) {
    PortableCopy here, there;
    ClockProcess one(here), two(there);
    EXPECT_FALSE(one.waitForWindow().isEmpty());
    EXPECT_FALSE(two.waitForWindow().isEmpty());
    EXPECT_TRUE(one.running());
    EXPECT_TRUE(two.running());
}

TEST(SingleInstance, AnOrderlyEndTakesTheRecordAwayAndTheNextStartIsFirst) {
    PortableCopy copy;
    ClockProcess first(copy);
    const QString window = first.waitForWindow();
    ASSERT_FALSE(window.isEmpty());
    {
        ClockProcess refused(copy);
        EXPECT_EQ(refused.waitForExit(), 0);
    }
    EXPECT_EQ(copy.instanceRecord(), countedIn(first.pid(), 1));

    EXPECT_EQ(first.closeAndWait(window), 0) << first.output().toStdString();
    // An empty optional means no record is left after the only running copy ends normally.
    EXPECT_EQ(copy.instanceRecord(), Record()) << "the last copy out left the record behind";

    ClockProcess again(copy);
    EXPECT_FALSE(again.waitForWindow().isEmpty());
    EXPECT_EQ(copy.instanceRecord(), countedIn(again.pid(), 1));
}
