/*
 * Finds the program's data files and folders by looking first beside the executable and then in
 * the user's application-data folder, and picks where a file that does not exist yet is first
 * saved. The one-argument forms use DataFolders::current(); the others take any pair of folders,
 * each ending in a native separator.
 */
#include "DataLocations.h"

#include "platform/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString withSeparator(const QString& folder) {
    return QDir::toNativeSeparators(folder + QLatin1Char('/'));
}
} // namespace

QString AppDataFolder() {
    // APPDATA wins when it is set; where it is not, Qt's generic data location holds the "Brevalon
    // Clock" subfolder.
    QString base = qEnvironmentVariable("APPDATA");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return withSeparator(base + QStringLiteral("/Brevalon Clock"));
}

DataFolders DataFolders::current() {
    return {withSeparator(QFileInfo(Platform::ExecutablePath()).path()), AppDataFolder()};
}

QString QueryFile(const QString& fn) {
    return QueryFile(fn, DataFolders::current());
}

QString DataFileForSaving(const QString& fn) {
    const QString found = QueryFile(fn);
    // An existing copy beside the executable is saved back in place; a file found nowhere goes to
    // application data.
    return found.isEmpty() ? AppDataFolder() + fn : found;
}

QString QueryFile(const QString& fn, const DataFolders& folders) {
    for (const QString& base : {folders.program, folders.appData}) {
        const QString candidate = base + fn;
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return {};
}

QString QueryPath(const QString& path) {
    return QueryPath(path, DataFolders::current());
}

QString QueryPath(const QString& path, const DataFolders& folders) {
    for (const QString& base : {folders.program, folders.appData}) {
        const QString candidate = base + path + QDir::separator();
        if (QFileInfo(candidate).isDir())
            return candidate;
    }
    return {};
}
