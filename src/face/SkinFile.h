#pragma once

#include "ClockRecord.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QIODevice;

// Loading, naming and saving the skin in use. The options dialog owns one and drives `Locked`
// and `KeepSize` from its controls.
class SkinFile : public QObject {
    Q_OBJECT
public:
    using FontCheck = std::function<bool(const QString& family)>;

    explicit SkinFile(TClock& live = Clock, QObject* parent = nullptr);

    // Reads `Filename` (or the fallback skin when it does not exist) into wClock and corrects it.
    // False when neither exists. Throws on a file that cannot be read whole.
    bool OpenClock(const QString& Filename);
    // The same from `device`, named `path` in errors and corrected as a file would be; a
    // `rememberedSize` above 0 replaces the skin's size when KeepSize is on.
    void readFrom(QIODevice& device, const QString& path, std::int32_t rememberedSize = 0);
    // Makes the skin at `Value` (or the fallback) the live one and remembers `Value` as its name.
    void SetSettingFile(const QString& Value);
    // Names `Value` as the skin in use without reading it: the live skin was just saved there.
    void NameSettingFile(const QString& Value);
    // The skin in use, or the fallback skin's path before any was set.
    QString GetSettingFile() const;
    // Writes the live skin to `Filename`, or to GetSettingFile() when it is empty. The old file
    // stays intact when the write fails.
    void SaveClock(const QString& Filename);
    // Writes the live skin to `device` as SaveClock writes it to a file.
    void writeTo(QIODevice& device);

    // The "Skins" folder followed by "default.clk".
    static QString FallbackPath();

    // Where a skin file is read before it becomes live.
    TClock wClock{};
    // Set while the dialog fills its controls from the live skin: no skin is loaded then.
    bool Locked = false;
    // "Permanent clock size": opening another skin keeps the window's size.
    bool KeepSize = false;
    // The live skin was edited since it was opened or saved.
    bool Edited = false;

    // Replaces the installed-font lookup (tests); an empty one restores it.
    void setFontCheck(FontCheck check);

signals:
    // The live skin was replaced: the dialog refills its controls, the clock redraws.
    void liveSkinChanged();
    // The skin's name as the dialog shows it: file name without folder and extension.
    void activeSkinNameChanged(const QString& name);

private:
    TClock& fClock;
    QString fSettingFile;
    FontCheck fFontInstalled;
};
