#include "common/BrevalonError.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Platform {

QString StartWithDesktopEntry() {
    // $XDG_CONFIG_HOME, or ~/.config: where every freedesktop session looks at login.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/brevalon.desktop");
}

namespace {
// The program an Exec line starts: its first word, unquoted as desktop entries quote.
QString programOf(const QString& exec) {
    if (!exec.startsWith(u'"'))
        return exec.section(u' ', 0, 0, QString::SectionSkipEmpty);
    QString program;
    QString value = exec.mid(1);
    value.replace(QLatin1String("\\\\"), QLatin1String("\\")); // the value's own escapes
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size())
            program += value[++i];
        else if (value[i] == u'"')
            break;
        else
            program += value[i];
    }
    return program.replace(QLatin1String("%%"), QLatin1String("%"));
}
} // namespace

bool StartsWithDesktop(const QString& executable) {
    QFile entry(StartWithDesktopEntry());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    QString program;
    for (const QByteArray& line : entry.readAll().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        // Switched off by a desktop's own settings: it starts nothing.
        if ((key == "Hidden" && value == "true") ||
            (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
        if (key == "Exec")
            program = programOf(QString::fromUtf8(value));
    }
    // An entry left by a copy that moved, or by another copy, does not start this one.
    if (!program.isEmpty() && !program.contains(u'/'))
        program = QStandardPaths::findExecutable(program);
    const QString target = QFileInfo(program).canonicalFilePath();
    return !target.isEmpty() && target == QFileInfo(executable).canonicalFilePath();
}

void SetStartWithDesktop(bool on, const QString& executable) {
    const QString path = StartWithDesktopEntry();
    if (!on) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            throw BrevalonError(QStringLiteral("The start with the desktop could not be removed."),
                                path);
        return;
    }
    // Quoted as desktop entries quote (the program may sit in a folder with blanks): the
    // reserved characters escaped inside the quotes, then every backslash of the value doubled,
    // and a percent sign doubled so that it is no field code.
    QString quoted;
    for (const QChar c : executable) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    quoted.replace(QLatin1String("%"), QLatin1String("%%"));
    const QByteArray text = QStringLiteral("[Desktop Entry]\n"
                                           "Type=Application\n"
                                           "Name=Brevalon Clock\n"
                                           "Comment=The desktop clock, started at login\n"
                                           "Exec=\"%1\"\n"
                                           "Icon=brevalon\n"
                                           "Terminal=false\n"
                                           "X-GNOME-Autostart-enabled=true\n")
                                .arg(quoted)
                                .toUtf8();
    QDir().mkpath(QFileInfo(path).path());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw BrevalonError(QStringLiteral("The start with the desktop could not be written: %1")
                                .arg(file.errorString()),
                            path);
}

} // namespace Platform
