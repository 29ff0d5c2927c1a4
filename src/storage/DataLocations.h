#pragma once

#include <QString>

// The two places that may hold the program's data, each ending in a folder separator: beside
// the executable (a portable copy) and in the user's application-data folder (an installation).
struct DataFolders {
    QString program;
    QString appData;

    // Worked out afresh at every call: nothing is cached.
    static DataFolders current();
};

// The application-data folder of this user, ending in a separator; it need not exist.
QString AppDataFolder();

// Full path of the existing file `fn` beside the executable, else in the application-data
// folder, else empty. A folder of that name does not count.
QString QueryFile(const QString& fn);
QString QueryFile(const QString& fn, const DataFolders& folders);

// Where the program keeps the file `fn`: the existing one (see QueryFile), else the path in the
// application-data folder where the first save makes it.
QString DataFileForSaving(const QString& fn);

// Full path, ending in a separator, of the existing folder `path` beside the executable, else
// in the application-data folder, else empty. A file of that name does not count.
QString QueryPath(const QString& path);
QString QueryPath(const QString& path, const DataFolders& folders);
