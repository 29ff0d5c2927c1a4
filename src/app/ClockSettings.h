#pragma once

#include "storage/IniFile.h"

#include <QStringList>

#include <functional>

class TfrmOptions;
class TfrmZizAza;

// The program's own preferences in "brevalon.ini": read once at start, written at every save.
// Their live copies are the options dialog's permanent options, the skin and the window.
class ClockSettings {
public:
    // The file beside the program or in the application-data folder; when neither holds one,
    // the first save makes it in the application-data folder.
    ClockSettings();
    explicit ClockSettings(const QString& path);

    // Opens the start-up skin and applies the stored options, the position and "-hide".
    void Load(TfrmZizAza& window, TfrmOptions& options, const QStringList& arguments);
    // Throws on the first key that cannot be written; the keys after it are not written.
    void Save(const TfrmZizAza& window, TfrmOptions& options);

    QString FileName() const { return fIni.FileName(); } // read by tests only
    // Draws the random skin's index from 0 .. count-1; tests fix it.
    std::function<int(int count)> Pick;

private:
    IniFile fIni;
};
