#include "FolderListing.h"

#include <QDir>

// Sorted by name rather than in the file system's own order, so every machine shows the same.
bool GetFilesFromDirectory(const QString& Dir, const QString& Mask, QStringList& List) {
    List.clear();
    const QDir dir(Dir);
    if (Dir.isEmpty() || !dir.exists())
        return false;
    List = dir.entryList({Mask}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    return true;
}

bool GetDirsFromDirectory(const QString& Dir, QStringList& List) {
    List.clear();
    const QDir dir(Dir);
    if (Dir.isEmpty() || !dir.exists())
        return false;
    List = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    return true;
}
