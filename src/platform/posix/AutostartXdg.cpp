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

bool StartsWithDesktop() {
    QFile entry(StartWithDesktopEntry());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    // An entry switched off by a desktop's own settings ("Hidden=true") starts nothing.
    for (const QByteArray& line : entry.readAll().split('\n'))
        if (line.trimmed() == "Hidden=true")
            return false;
    return true;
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
