#include "ClockProcess.h"

#include "alarms/AlarmRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

// No start, save or end leaves the user stuck: whatever the files say, there is a way through.
namespace {
const char* const Box = "Brevalon";

QString nameOf(const QString& window) {
    return Desktop::run("xdotool", {"getwindowname", window}).trimmed();
}

// The program's message box, once one is up; empty when none came. The clock may show beside
// it: it ticks inside the box.
QString messageBox(const ClockProcess& process, const QStringList& known = {}) {
    QString box;
    Desktop::waitUntil([&] {
        for (const QString& w : Desktop::windowsOf(process.pid())) {
            const QSize size = Desktop::geometry(w).size();
            if (!known.contains(w) && nameOf(w) == Box && size.width() >= 120 &&
                size.height() >= 60 && Desktop::isViewable(w)) {
                box = w;
                return true;
            }
        }
        return false;
    });
    return box;
}

// Presses `key` in `box` until the box is gone.
bool answer(const QString& box, const QString& key) {
    return Desktop::pressUntil(box, key, [&] { return !Desktop::isViewable(box); });
}

void write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A portable copy without settings or alarms of its own: both go to the user's data folder.
struct CopyWithoutData : PortableCopy {
    CopyWithoutData() {
        QFile::remove(folder() + "/brevalon.ini");
        QFile::remove(folder() + "/Alarms.cfg");
    }
};

// The user's data folder cannot be made while a file stands where it must go.
QProcessEnvironment blockedDataFolder(const QTemporaryDir& dir) {
    write(dir.filePath("in-the-way"), "a file, not a folder");
    QProcessEnvironment env;
    env.insert("XDG_DATA_HOME", dir.filePath("in-the-way"));
    return env;
}
} // namespace

TEST(StartAndEnd, ADamagedStartSkinIsToldAndTheClockStartsOnTheDefault) {
    PortableCopy copy;
    write(copy.folder() + "/Skins/Broken.clk", QByteArray(100, '\x07'));
    write(copy.folder() + "/brevalon.ini", "[Default]\nSkin=Broken.clk\n");
    ClockProcess process(copy);
    const QString box = messageBox(process);
    ASSERT_FALSE(box.isEmpty()) << "no error box; " << process.output().toStdString();
    Desktop::keep(Desktop::grab(box), "damaged-start-skin-box");
    ASSERT_TRUE(answer(box, "Return"));

    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << "the clock never came; " << process.output().toStdString();
    EXPECT_TRUE(process.running());
    EXPECT_EQ(process.closeAndWait(clock), 0);
    EXPECT_TRUE(read(copy.folder() + "/brevalon.ini").contains("Skin=default.clk"))
        << "the clock ends on the skin it started with";
}

// A portable copy whose first save must make the data folder: the settings land in it and the
// program ends.
TEST(StartAndEnd, TheFirstExitMakesTheDataFolderForTheSettings) {
    CopyWithoutData copy;
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty());
    const QString data = process.home() + "/.local/share/Brevalon Clock/";
    ASSERT_FALSE(QFileInfo::exists(data));
    const auto code = process.closeAndWait(clock);
    EXPECT_EQ(code, 0) << process.output().toStdString();
    EXPECT_TRUE(read(data + "brevalon.ini").contains("[Position]"));
    EXPECT_TRUE(QFileInfo(data + "Alarms.cfg").isFile());
}

// A close whose save fails asks; each answer is a way through.
TEST(StartAndEnd, ARefusedSaveAtExitIsAnsweredWithRetryExitWithoutSavingOrCancel) {
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"retry", "r"}, {"exit without saving", "e"}, {"cancel", "Escape"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopyWithoutData copy;
        QTemporaryDir dir;
        ClockProcess process(copy, {}, blockedDataFolder(dir));
        const QString clock = process.waitForWindow();
        ASSERT_FALSE(clock.isEmpty());
        Desktop::run("wmctrl", {"-i", "-c", clock});
        const QString box = messageBox(process, {clock});
        ASSERT_FALSE(box.isEmpty()) << process.output().toStdString();
        Desktop::keep(Desktop::grab(box), QString("refused-save-%1").arg(c.key));

        const QString settings = dir.filePath("in-the-way/Brevalon Clock/brevalon.ini");
        if (QString(c.key) == "r")
            QFile::remove(dir.filePath("in-the-way")); // the user made room
        ASSERT_TRUE(answer(box, c.key));
        if (QString(c.key) == "Escape") {
            EXPECT_FALSE(process.waitForExit(2000)) << "Cancel ended the clock";
            EXPECT_TRUE(Desktop::isViewable(clock));
            // Room made, the next Exit saves and ends.
            QFile::remove(dir.filePath("in-the-way"));
            EXPECT_EQ(process.closeAndWait(clock), 0);
            EXPECT_TRUE(read(settings).contains("[Position]"));
            continue;
        }
        EXPECT_EQ(process.waitForExit(), 0) << process.output().toStdString();
        EXPECT_EQ(QFileInfo::exists(settings), QString(c.key) == "r");
    }
}

// A signal nobody can answer: one try, a line on stderr, a non-zero end; never a box.
TEST(StartAndEnd, SigtermWithASaveThatCannotSucceedEndsWithAFailure) {
    CopyWithoutData copy;
    QTemporaryDir dir;
    ClockProcess process(copy, {}, blockedDataFolder(dir));
    ASSERT_FALSE(process.waitForWindow().isEmpty());
    ::kill(pid_t(process.pid()), SIGTERM);
    EXPECT_EQ(process.waitForExit(), 1);
    EXPECT_TRUE(process.output().contains("brevalon: not saved at the end: "))
        << process.output().toStdString();
}

// An alarms file the clock cannot read is never written over: kept untouched, or moved aside
// under a new name and the alarms read saved in its place.
TEST(StartAndEnd, AnAlarmsFileThatCannotBeReadIsKeptOrMovedAside) {
    // Root reads any file; without these capabilities it meets a file's mode as a user does.
    const QStringList noOverride = {"setpriv", "--inh-caps=-dac_override,-dac_read_search",
                                    "--bounding-set=-dac_override,-dac_read_search", "--"};
    QByteArray alarms(2 * sizeof(TAlarm), '\x11');
    const struct {
        const char* name;
        const char* key; // none: the session ends (a signal) while the question is up
        bool moved;
    } cases[] = {{"keep", "k", false}, {"move aside", "m", true}, {"ended", nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PortableCopy copy;
        const QString file = copy.folder() + "/Alarms.cfg";
        write(file, alarms);
        ASSERT_TRUE(QFile::setPermissions(file, {}));
        QProcessEnvironment env;
        env.insert("BREVALON_TEST_TIME", "2026-12-12T10:00:00");
        ClockProcess process(copy, {}, env, noOverride);
        const QString box = messageBox(process);
        ASSERT_FALSE(box.isEmpty()) << process.output().toStdString();
        Desktop::keep(Desktop::grab(box), QString("unread-alarms-%1").arg(c.name));
        if (c.key) {
            ASSERT_TRUE(answer(box, c.key));
            const QString clock = process.waitForWindow();
            ASSERT_FALSE(clock.isEmpty());
            EXPECT_EQ(process.closeAndWait(clock), 0)
                << "an error at exit? " << process.output().toStdString();
        } else {
            // Nobody answers at a logout: the question gives way and nothing is saved.
            ::kill(pid_t(process.pid()), SIGTERM);
            EXPECT_EQ(process.waitForExit(10000), 1) << "the question waited for a click";
        }

        const QString aside = file + ".damaged-2026-12-12";
        QFile::setPermissions(c.moved ? aside : file, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(read(c.moved ? aside : file), alarms) << "the unread file lost bytes";
        EXPECT_EQ(QFileInfo::exists(aside), c.moved);
        if (c.moved) {
            EXPECT_TRUE(QFileInfo(file).isFile())
                << "the alarms read (none) are saved in its place";
            EXPECT_EQ(QFileInfo(file).size(), 0);
        }
    }
}

// Two users start the same installed program: each gets a clock of their own.
TEST(StartAndEnd, TwoUsersRunTheSameProgramEachTheirOwnClock) {
    CopyWithoutData copy;
    // An installed program: everyone may read and run it, nobody but root may change it.
    for (const QString& path : {copy.folder(), copy.executable()})
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOther | QFile::ExeOther |
                                        QFile::ReadGroup | QFile::ExeGroup);
    Desktop::run("xhost", {"+si:localuser:nobody"});
    QTemporaryDir otherHome;
    ASSERT_EQ(::chown(QFile::encodeName(otherHome.path()).constData(), 65534, 65534), 0);
    QProcessEnvironment other;
    other.insert("HOME", otherHome.path());
    other.insert("XDG_DATA_HOME", otherHome.path() + "/.local/share");
    other.insert("XDG_CONFIG_HOME", otherHome.path() + "/.config");
    other.insert("XDG_RUNTIME_DIR", otherHome.path() + "/runtime");
    QDir().mkpath(otherHome.path() + "/runtime");
    ASSERT_EQ(::chown(QFile::encodeName(otherHome.path() + "/runtime").constData(), 65534, 65534),
              0);
    QFile::setPermissions(otherHome.path() + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QStringList asNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups",
                                  "--"};

    ClockProcess mine(copy);
    const QString myClock = mine.waitForWindow();
    ASSERT_FALSE(myClock.isEmpty());
    ClockProcess theirs(copy, {}, other, asNobody);
    const QString theirClock = theirs.waitForWindow();
    ASSERT_FALSE(theirClock.isEmpty())
        << "the second user got no clock: " << theirs.output().toStdString();

    // Each user's second start is still refused, and brings that user's own clock forward.
    {
        ClockProcess again(copy, {}, other, asNobody);
        EXPECT_EQ(again.waitForExit(), 0) << again.output().toStdString();
    }
    EXPECT_TRUE(theirs.running());
    EXPECT_TRUE(mine.running());

    ::kill(pid_t(theirs.pid()), SIGTERM);
    EXPECT_EQ(theirs.waitForExit(), 0) << theirs.output().toStdString();
    EXPECT_TRUE(QFileInfo(otherHome.path() + "/.local/share/Brevalon Clock/brevalon.ini").isFile())
        << "the second user's settings go to their own folder";
    EXPECT_EQ(mine.closeAndWait(myClock), 0);
    Desktop::run("xhost", {"-si:localuser:nobody"});
}

// After an upgrade replaced the running program's file, a second start still finds the first.
TEST(StartAndEnd, AStartAfterTheProgramFileWasReplacedBringsTheFirstForward) {
    PortableCopy copy;
    ClockProcess first(copy);
    const QString window = first.waitForWindow();
    ASSERT_FALSE(window.isEmpty());
    Desktop::run("xdotool", {"windowminimize", window});
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(window); }));

    const QString exe = copy.executable();
    ASSERT_TRUE(QFile::remove(exe));
    ASSERT_TRUE(QFile::copy(BREVALON_BIN_DIR "/brevalon", exe));
    QFile::setPermissions(exe, QFile::permissions(BREVALON_BIN_DIR "/brevalon"));
    {
        ClockProcess second(copy);
        EXPECT_EQ(second.waitForExit(), 0) << "a second clock ran beside the first";
    }
    EXPECT_TRUE(Desktop::waitUntil([&] { return Desktop::isViewable(window); }))
        << "the first did not come forward";
}

// Started with hang-ups ignored (nohup), a closed terminal does not end the clock; started in
// the background of a script, where interrupts are ignored, neither does a Ctrl+C there.
TEST(StartAndEnd, AnIgnoredHangUpOrInterruptStaysIgnored) {
    for (const auto& [signo, name] : {std::pair{SIGHUP, "HUP"}, std::pair{SIGINT, "INT"}}) {
        SCOPED_TRACE(name);
        PortableCopy copy;
        ClockProcess process(copy, {}, {},
                             {"bash", "-c", QString("trap '' %1; exec \"$0\" \"$@\"").arg(name)});
        ASSERT_FALSE(process.waitForWindow().isEmpty());
        ::kill(pid_t(process.pid()), signo);
        EXPECT_FALSE(process.waitForExit(3000)) << "an ignored signal ended the clock";
        ::kill(pid_t(process.pid()), SIGTERM);
        EXPECT_EQ(process.waitForExit(), 0);
    }
}
