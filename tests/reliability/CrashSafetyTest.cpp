#include "SaveGenerations.h"

#include "support/ScopedEnv.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <random>

using namespace SaveGenerations;

namespace {
const QString Helper = QStringLiteral(SAVE_LOOP_PATH);

struct Files {
    QString skin, alarms, settings;
};

Files filesIn(const QString& folder) {
    return {SkinPath(folder), folder + "/Alarms.cfg", folder + "/brevalon.ini"};
}
} // namespace

// A process killed at any moment while it saves leaves every file whole: each holds either what
// it held before or one generation the killed process was writing, never a mix or a stump.
TEST(CrashSafety, FilesSurviveKillsAtRandomMomentsWhole) {
    QTemporaryDir root;
    const QString folder = root.path() + "/Brevalon Clock";
    ASSERT_TRUE(QDir().mkpath(folder));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", root.path());
    const Files files = filesIn(folder);

    std::random_device seed;
    const unsigned seedValue = seed();
    std::mt19937 rng(seedValue);
    SCOPED_TRACE("seed " + std::to_string(seedValue));
    // From before the first save is done to well into the saves.
    std::uniform_int_distribution<int> delayUs(0, 60'000);

    int next = 1, interrupted = 0;
    std::optional<int> held[3];
    constexpr int Kills = 220;
    for (int kill = 0; kill < Kills; ++kill) {
        QProcess child;
        child.setProcessEnvironment(env);
        child.start(Helper, {"loop", folder, QString::number(next)});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        // The first run gets the files made before the killing starts.
        if (kill == 0)
            while (!output.contains("gen 3") && child.waitForReadyRead())
                output += child.readAllStandardOutput();
        else
            QThread::usleep(unsigned(delayUs(rng)));
        ::kill(pid_t(child.processId()), SIGKILL);
        ASSERT_TRUE(child.waitForFinished());
        output += child.readAllStandardOutput();

        const QList<QByteArray> said = output.split('\n');
        int last = next - 1;
        for (const QByteArray& line : said)
            if (line.startsWith("gen "))
                last = std::max(last, line.mid(4).toInt());
        interrupted += last >= next;

        const std::optional<int> now[3] = {SkinGeneration(files.skin),
                                           AlarmsGeneration(files.alarms),
                                           SettingsGeneration(files.settings)};
        const char* names[3] = {"skin", "alarms", "settings"};
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(std::string(names[f]) + " after kill " + std::to_string(kill));
            ASSERT_TRUE(now[f].has_value()) << "a damaged file";
            // The old content, or the one being written when the kill came (or the one before).
            const bool old = held[f] == now[f];
            EXPECT_TRUE(old || (*now[f] >= last - 1 && *now[f] <= last))
                << "holds " << *now[f] << " after generations " << next << ".." << last;
            held[f] = now[f];
        }
        next = last + 1;
    }
    // Most kills must have landed in the middle of saving, or the test proves little.
    EXPECT_GT(interrupted, Kills / 2);
    std::printf("%d kills, %d of them while saving, %d generations saved\n", Kills, interrupted,
                next - 1);
}

// A full disk: every save fails with the user's text, and every file keeps what it held.
TEST(CrashSafety, AFullDiskKeepsTheOldFilesAndSaysSo) {
    QTemporaryDir root;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("APPDATA", root.path());
    child.setProcessEnvironment(env);
    // A small file system of its own, in a mount namespace of its own: nothing outside sees it.
    child.start("unshare", {"-rm", "sh", "-c",
                            "mount -t tmpfs -o size=256k tmpfs \"$1\" || exit 77; "
                            "mkdir \"$1/Brevalon Clock\" && exec \"$2\" fill \"$1/Brevalon Clock\"",
                            "sh", root.path(), Helper});
    if (!child.waitForFinished(60000) || child.exitCode() == 77 ||
        child.error() == QProcess::FailedToStart)
        GTEST_SKIP() << "no small file system to fill here: "
                     << child.readAllStandardError().toStdString();
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.readAllStandardOutput().toStdString(),
              "skin: Disk full\n"
              "alarms: Disk full\n"
              "settings: Disk full\n"
              "skin holds 1\n"
              "alarms holds 1\n"
              "settings holds 1\n"
              "files Alarms.cfg brevalon.ini filler skin.clk\n");
}
