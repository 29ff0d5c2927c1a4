#pragma once

#include <QString>
#include <QStringList>

// The visible plain files of `Dir` matching `Mask` (letter case ignored), by name; false and an
// empty list when the folder does not exist.
bool GetFilesFromDirectory(const QString& Dir, const QString& Mask, QStringList& List);
// The visible subfolders of `Dir`, by name; false and an empty list when it does not exist.
bool GetDirsFromDirectory(const QString& Dir, QStringList& List);
