#include "TimeFormat.h"

#include <QLocale>

namespace {
bool startsWithAt(const QString& s, qsizetype i, QLatin1StringView token) {
    return QStringView(s).mid(i).startsWith(token, Qt::CaseInsensitive);
}

// How many times `c` repeats from position i, at most two.
int run(const QString& s, qsizetype i, QChar c) {
    return (i + 1 < s.size() && s[i + 1].toLower() == c) ? 2 : 1;
}
} // namespace

QChar TimeSeparator() {
    // The first character of the locale's short time format that is not part of a field.
    for (const QChar c : QLocale::system().timeFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace())
            return c;
    return u':';
}

QString FormatTime(const QString& pattern, QTime time, QChar timeSeparator) {
    static const QLatin1StringView amPm("am/pm");
    const bool twelveHour = pattern.contains(amPm, Qt::CaseInsensitive);
    int hour = time.hour();
    if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;

    QString out;
    bool afterHour = false; // "m" means minutes right after an hour token
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const QChar lower = c.toLower();
        const auto number = [&](int value, int width) {
            out += QString::number(value).rightJustified(width, u'0');
        };
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
        } else if (startsWithAt(pattern, i, amPm)) {
            const bool pm = time.hour() >= 12;
            QString text = pm ? QStringLiteral("PM") : QStringLiteral("AM");
            // The case of the letters written decides the case of the ones shown.
            if (pattern[i].isLower())
                text = text.toLower();
            out += text;
            i += amPm.size();
        } else if (lower == u'h') {
            const int n = run(pattern, i, u'h');
            number(hour, n);
            afterHour = true;
            i += n;
            continue;
        } else if (lower == u'n' || (lower == u'm' && afterHour)) {
            const int n = run(pattern, i, lower);
            number(time.minute(), n);
            i += n;
        } else if (lower == u'm') {
            // Not after an hour: the month of the pattern language, which a time of day lacks.
            const int n = run(pattern, i, u'm');
            number(1, n);
            i += n;
        } else if (lower == u's') {
            const int n = run(pattern, i, u's');
            number(time.second(), n);
            i += n;
        } else if (c == u':') {
            out += timeSeparator;
            ++i;
            continue;
        } else {
            out += c;
            ++i;
            continue;
        }
        afterHour = false;
    }
    return out;
}
