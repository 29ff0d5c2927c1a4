#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include "support/ToolRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {
QJsonArray alarmsIn(const QString& file) {
    const ToolRun run = RunTool({"alarms", "--file", file, "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object().value("alarms").toArray();
}
// An empty alarms file beside the program: the clock keeps its alarms there.
void emptyAlarms(const QString& file) {
    QFile empty(file);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

// The options dialog of `clock`, turned to its alarms page; empty when none came.
QString openAlarmsPage(ClockProcess& process, const QString& clock) {
    const QString dialog = process.openOptions(clock);
    if (dialog.isEmpty())
        return dialog;
    for (int i = 0; i < 2; ++i)
        Desktop::press(dialog, "ctrl+Tab");
    QThread::msleep(300);
    return dialog;
}

// Types `name` over the "New Alarm" an alarm just created is called.
void renameNewAlarm(const QString& dialog, const QString& name) {
    Desktop::click(dialog, {170, 452}); // the name
    Desktop::press(dialog, "End");
    for (int i = 0; i < 9; ++i)
        Desktop::press(dialog, "BackSpace");
    Desktop::run("xdotool", {"type", "--window", dialog, name});
}
} // namespace

TEST(AlarmEditor, AnAlarmMadeInTheDialogIsSavedOnOkAndAtExit) {
    PortableCopy copy;
    const QString file = copy.folder() + "/Alarms.cfg";
    emptyAlarms(file);
    copy.setStartSkin(DefaultClock());
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty()) << process.output().toStdString();
    const QString dialog = openAlarmsPage(process, clock);
    ASSERT_FALSE(dialog.isEmpty()) << "O opened no options dialog";

    Desktop::click(dialog, {60, 38}); // " Create alarm "
    Desktop::keep(Desktop::grab(dialog), "alarms-editing-once");
    // The schedule pages' tabs, then the daily one for the alarm.
    for (const auto& [x, name] : {std::pair{202, "monthly"}, {137, "weekly"}, {80, "daily"}}) {
        Desktop::click(dialog, {x, 285});
        Desktop::keep(Desktop::grab(dialog), QString("alarms-editing-%1").arg(name));
    }
    renameNewAlarm(dialog, "Standup");
    Desktop::click(dialog, {342, 620}); // OK
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(dialog); }));

    QJsonArray alarms = alarmsIn(file);
    ASSERT_EQ(alarms.size(), 1) << "OK wrote no alarm";
    EXPECT_EQ(alarms[0].toObject().value("name").toString(), "Standup");
    EXPECT_EQ(alarms[0].toObject().value("type").toString(), "Daily");

    // Browsing: the list shows it.
    const QString again = process.openOptions(clock);
    ASSERT_FALSE(again.isEmpty()) << "the dialog did not open again";
    QThread::msleep(300);
    Desktop::keep(Desktop::grab(again), "alarms-browsing");
    Desktop::run("wmctrl", {"-i", "-c", again});
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(again); }));

    // The closing clock writes them again.
    emptyAlarms(file);
    ASSERT_TRUE(process.closeAndWait(clock).has_value());
    alarms = alarmsIn(file);
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_EQ(alarms[0].toObject().value("name").toString(), "Standup");
}

// The natural way to fill in an alarm: another program's window comes to the front (a browser
// to copy an address from), then the dialog again. The edit in progress survives it.
TEST(AlarmEditor, AnEditSurvivesAnotherProgramsWindowAndEndEditingStoresIt) {
    PortableCopy copy;
    const QString file = copy.folder() + "/Alarms.cfg";
    emptyAlarms(file);
    copy.setStartSkin(DefaultClock());
    ClockProcess process(copy);
    const QString clock = process.waitForWindow();
    ASSERT_FALSE(clock.isEmpty());
    const QString dialog = openAlarmsPage(process, clock);
    ASSERT_FALSE(dialog.isEmpty());
    Desktop::click(dialog, {60, 38}); // " Create alarm "
    renameNewAlarm(dialog, "Standup");

    // Another program in front, then the dialog again.
    QProcess other;
    other.start("xmessage", {"-geometry", "+1100+100", "another program"});
    QString otherWindow;
    ASSERT_TRUE(Desktop::waitUntil([&] {
        otherWindow = Desktop::run("xdotool", {"search", "--class", "Xmessage"})
                          .section('\n', 0, 0)
                          .trimmed();
        return !otherWindow.isEmpty() && Desktop::isViewable(otherWindow);
    }));
    Desktop::run("xdotool", {"windowactivate", "--sync", otherWindow});
    QThread::msleep(300);
    Desktop::run("xdotool", {"windowactivate", "--sync", dialog});
    QThread::msleep(300);
    other.kill();
    other.waitForFinished();

    Desktop::click(dialog, {300, 38});  // " End Editing"
    Desktop::click(dialog, {342, 620}); // OK
    ASSERT_TRUE(Desktop::waitUntil([&] { return !Desktop::isViewable(dialog); }));
    const QJsonArray alarms = alarmsIn(file);
    ASSERT_EQ(alarms.size(), 1);
    EXPECT_EQ(alarms[0].toObject().value("name").toString(), "Standup")
        << "the edit was dropped when the dialog came back to the front";
    EXPECT_EQ(process.closeAndWait(clock), 0);
}
