/*
 * Runs the alarms subcommand: read() turns the parsed command line into Options, load() reads the
 * alarms file, and the snooze file is opened against those alarms so each snooze can name its
 * alarm. The moment is fixed once and kept both as a QDateTime, for printing, and as a TDateTime,
 * for the alarm rules, so every line of the report looks from the same instant. The output is
 * either tab-separated lines or one compact JSON object on standard output.
 */
#include "AlarmsCommand.h"

#include "CommandLine.h"
#include "alarms/AlarmListText.h"
#include "alarms/AlarmSchedule.h"
#include "alarms/AlarmStore.h"
#include "alarms/SnoozeList.h"
#include "common/BrevalonError.h"
#include "storage/DataLocations.h"
#include "storage/IoError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

namespace {
const char* const Usage =
    "usage: brevalon-tool alarms [--file Alarms.cfg] [--snoozes Snoozes.cfg]\n"
    "                            [--at \"YYYY-MM-DD HH:MM:SS\"] [--json]\n";
const char* const About =
    "Lists the alarms of an alarms file as the clock sees them at a moment: one line per alarm\n"
    "with its number, name, type, whether it is enabled, its time and the next day it rings;\n"
    "then one line per snooze: \"snoozed\", the number of the alarm it puts off (\"-\" when\n"
    "that alarm is gone), its name and the moment it rings again.\n";

struct Options {
    QString file;
    QString snoozes;
    TDateTime at;
    QDateTime atMoment;
    bool json = false;
};

void addOptions(CommandLine& line) {
    line.add("file", "FILE", "the alarms file; default: the one the clock uses");
    line.add("snoozes", "FILE", "the snooze file; default: the one beside the alarms file");
    line.add("at", "MOMENT", "the local date and time to look from; default: now");
    line.addSwitch("json",
                   "one JSON object instead: the moment, the alarm due then (\"due\"), the\n"
                   "alarm missed earlier that day (\"missed\"), every alarm, with whether\n"
                   "its date rule matches that day and its next date to ring, and every\n"
                   "snooze (\"snoozes\")");
}

Options read(const CommandLine& line) {
    Options o;
    // This is taken before the options are read, so without --at every query below uses this one
    // instant.
    o.atMoment = QDateTime::currentDateTime();
    o.file = line.value(QStringLiteral("file")).value_or(QString());
    if (const std::optional<QString> text = line.value(QStringLiteral("at"))) {
        // The text must match the format exactly; anything else gives an invalid moment, and the
        // command fails with exit code 1 through CommandLine::run.
        o.atMoment = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!o.atMoment.isValid())
            throw BrevalonError(
                QStringLiteral("bad moment \"%1\" (YYYY-MM-DD HH:MM:SS)").arg(*text));
    }
    o.json = line.isSet(QStringLiteral("json"));
    o.at = DateTime::FromQDateTime(o.atMoment);
    if (o.file.isEmpty())
        o.file = QueryFile(QStringLiteral("Alarms.cfg"));
    // When no alarms file exists anywhere, the snooze file is looked for beside the path in the
    // application-data folder where the clock would first save one.
    o.snoozes =
        line.value(QStringLiteral("snoozes"))
            .value_or(SnoozeList::FileBeside(
                o.file.isEmpty() ? DataFileForSaving(QStringLiteral("Alarms.cfg")) : o.file));
    return o;
}

std::vector<TAlarm> load(const QString& path) {
    std::vector<TAlarm> alarms;
    // A missing or unnamed alarms file lists as no alarms rather than as an error; one that exists
    // but will not open throws.
    if (path.isEmpty() || !QFile::exists(path))
        return alarms;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        IoError::throwOpenForRead(path);
    ReadAlarms(file, alarms);
    return alarms;
}

QString timeOf(const TAlarm& a) {
    return AlarmListText::TimeText(a.AlarmTime, false);
}

QString momentOf(TDateTime t) {
    return DateTime::ToQDateTime(t).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}
} // namespace

// Returns 0 once the listing or the help is printed, and 1 after printing a BrevalonError to
// standard error.
int RunAlarmsCommand(const QStringList& args) {
    CommandLine line("alarms", Usage, About);
    addOptions(line);
    return line.run(args, [&] {
        const Options o = read(line);
        const std::vector<TAlarm> alarms = load(o.file);
        SnoozeList snoozes;
        // Opened with the alarms so each snooze can be matched to its alarm; an Index below zero
        // marks a snooze whose alarm is gone.
        snoozes.Open(o.snoozes, alarms);
        QTextStream out(stdout);
        if (o.json) {
            QJsonArray list;
            for (std::size_t i = 0; i < alarms.size(); ++i) {
                const TAlarm& a = alarms[i];
                // A result of 0 means the alarm has no next date: JSON then gives null and the
                // text listing gives <Expired>.
                const TDateTime next = NextDateRing(a, o.at);
                list.append(QJsonObject{
                    {"index", int(i)},
                    {"name", a.Name.text()},
                    {"type", AlarmListText::TypeText(a.AlarmMode)},
                    {"enabled", a.Enabled != 0},
                    {"time", timeOf(a)},
                    {"matches", MatchDates(o.at, a)},
                    {"next",
                     next == 0 ? QJsonValue() : DateTime::ToQDate(next).toString(Qt::ISODate)},
                });
            }
            QJsonArray snoozed;
            for (const TSnooze& s : snoozes.Items())
                snoozed.append(QJsonObject{
                    {"index", s.Index < 0 ? QJsonValue() : QJsonValue(s.Index)},
                    {"name", s.Alarm.Name.text()},
                    {"until", momentOf(s.Due)},
                });
            // "due" and "missed" come from the same check, with its first argument false and then
            // true, both at the given moment.
            const QJsonObject report{
                {"at", o.atMoment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))},
                {"due", CheckAlarm(false, o.at, -1, alarms)},
                {"missed", CheckAlarm(true, o.at, -1, alarms)},
                {"alarms", list},
                {"snoozes", snoozed},
            };
            out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
            // This returns from the body only, which skips the text listing.
            return;
        }
        // The default locale, so month names follow its language.
        const QLocale locale;
        for (std::size_t i = 0; i < alarms.size(); ++i) {
            const TAlarm& a = alarms[i];
            const TDateTime next = NextDateRing(a, o.at);
            out << i << '\t' << a.Name.text() << '\t' << AlarmListText::TypeText(a.AlarmMode)
                << '\t' << (a.Enabled ? "enabled" : "disabled") << '\t' << timeOf(a) << '\t'
                << (next == 0
                        ? QStringLiteral("<Expired>")
                        : locale.toString(DateTime::ToQDate(next), QStringLiteral("d MMM yyyy")))
                << '\n';
        }
        for (const TSnooze& s : snoozes.Items())
            out << "snoozed\t" << (s.Index < 0 ? QStringLiteral("-") : QString::number(s.Index))
                << '\t' << s.Alarm.Name.text() << '\t' << momentOf(s.Due) << '\n';
    });
}
