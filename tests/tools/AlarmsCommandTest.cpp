/*
 * Runs the alarms command of brevalon-tool against alarm files written in a temporary directory,
 * and checks its tab-separated and JSON listings. The environment fixes the locale and time zone,
 * and every run names the moment with --at. That way next dates, due and missed indices come out
 * the same on any machine. Alarms are written as raw TAlarm records one after another. Snoozes go
 * through SnoozeList into Snoozes.cfg beside them, where the tool finds them.
 */
#include "../alarms/AlarmTestSupport.h"
#include "alarms/AlarmStore.h"
#include "alarms/SnoozeList.h"
#include "support/ToolRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// The C locale and a fixed zone keep month names and the local times of --at stable.
ToolRun tool(const QStringList& args) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C");
    env.insert("TZ", "Europe/Berlin");
    return RunTool(QStringList{"alarms"} + args, env);
}

// Three alarms: a weekday one at 7:30, a disabled monthly last Friday, and a once alarm gone by.
QString writeAlarms(const QTemporaryDir& dir) {
    // The listings read 2, 3 and 0 back as Weekly, Monthly and Once.
    TAlarm weekdays = MakeAlarm(2, QTime(7, 30));
    // Seven flag characters, copied without a terminator.
    std::memcpy(weekdays.WeeklyWeekdays.Flags, "NNNNNFF", 7);
    weekdays.WeeklyStartDate = Day(2026, 1, 1);
    weekdays.Name.setText("Work");
    TAlarm lastFriday = MakeAlarm(3, QTime(18, 5));
    lastFriday.MonthlyThe = 1;
    lastFriday.MonthlyThe1 = lastFriday.MonthlyThe2 = 5;
    std::memset(lastFriday.MonthlyMonths.Flags, 'N', 12);
    // Shows as disabled, yet its next date is still listed.
    lastFriday.Enabled = 0;
    lastFriday.Name.setText("Drinks");
    TAlarm past = MakeAlarm(0, QTime(6, 0));
    // The same day as the runs below, but 6:00 has already passed, so it lists as <Expired> with a
    // null next date.
    past.OnceDate = Day(2026, 12, 11);
    past.Name.setText("Dentist");
    QFile file(dir.filePath("Alarms.cfg"));
    file.open(QIODevice::WriteOnly);
    // The file is nothing but records of sizeof(TAlarm) bytes, back to back.
    for (const TAlarm& a : {weekdays, lastFriday, past})
        file.write(reinterpret_cast<const char*>(&a), sizeof a);
    return file.fileName();
}
} // namespace

TEST(AlarmsCommand, ListsTheAlarmsAsTheClockSeesThem) {
    QTemporaryDir dir;
    const QString file = writeAlarms(dir);
    // Friday 11 December 2026, in the due window of the weekday alarm.
    ToolRun run = tool({"--file", file, "--at", "2026-12-11 07:30:02"});
    // At 7:30:02 the weekday alarm still counts as due, and a Friday makes its date rule match.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Its time gone by, the weekday alarm next rings on Monday; December's last Friday is the 25th.
    EXPECT_EQ(run.out, "0\tWork\tWeekly\tenabled\t7: 30\t14 Dec 2026\n"
                       "1\tDrinks\tMonthly\tdisabled\t18: 05\t25 Dec 2026\n"
                       "2\tDentist\tOnce\tenabled\t6: 00\t<Expired>\n");

    run = tool({"--file", file, "--at", "2026-12-11 07:30:02", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The JSON report is a single line.
    EXPECT_EQ(run.out.count('\n'), 1);
    const QJsonObject report = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(report["at"].toString(), "2026-12-11T07:30:02");
    EXPECT_EQ(report["due"].toInt(), 0);
    EXPECT_EQ(report["missed"].toInt(), 0); // the lowest whose time has passed today
    const QJsonArray alarms = report["alarms"].toArray();
    ASSERT_EQ(alarms.size(), 3);
    const QJsonObject work = alarms[0].toObject();
    EXPECT_EQ(work["index"].toInt(), 0);
    EXPECT_EQ(work["name"].toString(), "Work");
    EXPECT_EQ(work["type"].toString(), "Weekly");
    EXPECT_TRUE(work["enabled"].toBool());
    EXPECT_EQ(work["time"].toString(), "7: 30");
    EXPECT_TRUE(work["matches"].toBool());
    EXPECT_EQ(work["next"].toString(), "2026-12-14");
    EXPECT_FALSE(alarms[1].toObject()["matches"].toBool());
    EXPECT_EQ(alarms[1].toObject()["next"].toString(), "2026-12-25");
    // The expired once alarm has a JSON null, not a string, as its next date.
    EXPECT_TRUE(alarms[2].toObject()["next"].isNull());

    // Earlier that morning: the weekday alarm rings today, nothing was missed yet.
    run = tool({"--file", file, "--at", "2026-12-11 05:00:00", "--json"});
    const QJsonObject early = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Both indices are -1 when no alarm applies.
    EXPECT_EQ(early["due"].toInt(), -1);
    EXPECT_EQ(early["missed"].toInt(), -1);
    EXPECT_EQ(early["alarms"].toArray()[0].toObject()["next"].toString(), "2026-12-11");
    // A Saturday: nothing due and no date rule of the weekday alarm matching.
    run = tool({"--file", file, "--at", "2026-12-12 07:30:02", "--json"});
    const QJsonObject saturday = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(saturday["due"].toInt(), -1);
    EXPECT_FALSE(saturday["alarms"].toArray()[0].toObject()["matches"].toBool());
}

// The snoozes beside the alarms file follow the alarms: the alarm each puts off, or "-" (null)
// for one whose alarm is gone.
TEST(AlarmsCommand, ListsTheSnoozes) {
    QTemporaryDir dir;
    const QString file = writeAlarms(dir);
    std::vector<TAlarm> alarms;
    {
        QFile read(file);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        ReadAlarms(read, alarms);
    }
    SnoozeList snoozes;
    snoozes.Open(dir.filePath("Snoozes.cfg"), alarms);
    // Snoozed against index 0; the second snooze, added with -1, lists with "-" and a null index.
    snoozes.Add(At(2026, 12, 11, QTime(7, 35, 5)), alarms[0], 0);
    TAlarm gone = MakeAlarm(0, QTime(7, 0));
    gone.Name.setText("Pill");
    snoozes.Add(At(2026, 12, 11, QTime(8, 0)), gone, -1);
    snoozes.Save();

    ToolRun run = tool({"--file", file, "--at", "2026-12-11 07:31:00"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The snooze lines follow the alarm lines, so only the end of the listing is compared.
    EXPECT_TRUE(run.out.endsWith("snoozed\t0\tWork\t2026-12-11T07:35:05\n"
                                 "snoozed\t-\tPill\t2026-12-11T08:00:00\n"))
        << run.out.toStdString();

    run = tool({"--file", file, "--json", "--at", "2026-12-11 07:31:00"});
    const QJsonArray list = QJsonDocument::fromJson(run.out.toUtf8()).object()["snoozes"].toArray();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toObject(),
              (QJsonObject{{"index", 0}, {"name", "Work"}, {"until", "2026-12-11T07:35:05"}}));
    EXPECT_TRUE(list[1].toObject()["index"].isNull());
}

TEST(AlarmsCommand, AMissingFileListsNothingAndABadMomentIsAnError) {
    QTemporaryDir dir;
    ToolRun run = tool({"--file", dir.filePath("none.cfg"), "--at", "2026-12-11 07:30:02"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QString());
    // Keys come out in alphabetical order, as QJsonObject keeps them.
    run = tool({"--file", dir.filePath("none.cfg"), "--json", "--at", "2026-12-11 07:30:02"});
    EXPECT_EQ(run.out, "{\"alarms\":[],\"at\":\"2026-12-11T07:30:02\",\"due\":-1,\"missed\":-1,"
                       "\"snoozes\":[]}\n");

    // Each of these ends with exit code 1 and one prefixed line on stderr: a date outside the
    // calendar, a word for a moment, an option without its value, an unknown option, and stray or
    // badly formed arguments.
    for (const QStringList& args :
         {QStringList{"--at", "2026-13-01 00:00:00"}, QStringList{"--at", "yesterday"},
          QStringList{"--at"}, QStringList{"--soon"}, QStringList{"--json", "extra"},
          QStringList{"--json=yes"}}) {
        run = tool(args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("brevalon-tool alarms: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
    }
}

TEST(AlarmsCommand, HelpListsTheOptions) {
    const ToolRun run = tool({"-h"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    // The help also names the "missed" key of the JSON report.
    for (const char* word : {"--file", "--at", "--json", "\"missed\""})
        EXPECT_TRUE(run.out.contains(word)) << word;
}
