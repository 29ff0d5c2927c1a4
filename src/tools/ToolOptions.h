#pragma once

#include "face/ClockRecord.h"

#include <QStringList>
#include <QTime>

#include <optional>
#include <utility>

class CommandLine;

// The options the picture commands share.
struct ToolOptions {
    QString skin;
    std::optional<int> size;
    std::optional<QTime> time;
    std::optional<std::pair<double, double>> angles;
    QString out;

    static constexpr int MaxSize = MaxClockSize;

    // What a command takes to pose the clock: --time or --angles, --time alone, or neither.
    enum class Pose { TimeOrAngles, Time, Fixed };

    // Adds the options of `pose` to a command's line, with the wording their help shares.
    static void addTo(CommandLine& line, Pose pose);
    // Reads them from the parsed line. Throws BrevalonError with a one-line reason.
    static ToolOptions from(const CommandLine& line, Pose pose);

    // The skin as the clock loads it (the built-in one without --skin), with its size checked
    // and replaced by --size when given.
    TClock LoadSkin() const;
};

class QImage;

// Writes `image` whole or not at all: a JPEG (quality 90, as the clock's own thumbnails) when
// the name ends in .jpg or .jpeg, else a PNG.
void WritePicture(const QString& path, const QImage& image);

// Prints what the clock would have shown in a message box as notes on stderr: a skin's missing
// texture is worth a note, not a failure, since the clock goes on too.
void PrintNotes(const char* name, const QStringList& told);
