#pragma once

#include "face/ClockRecord.h"

#include <QStringList>
#include <QTime>

#include <functional>
#include <optional>
#include <utility>

// The options the picture commands share.
struct ToolOptions {
    QString skin;
    std::optional<int> size;
    std::optional<QTime> time;
    std::optional<std::pair<double, double>> angles;
    QString out;

    static constexpr int MaxSize = 4000;

    // Throws BrevalonError with a one-line reason. `anglesAllowed` says whether --angles may
    // stand in for --time.
    static ToolOptions Parse(const QStringList& args, bool anglesAllowed);

    // The skin as the clock loads it (the built-in one without --skin), with its size checked
    // and replaced by --size when given.
    TClock LoadSkin() const;
};

class QImage;

// Writes `image` as a PNG, whole or not at all.
void WritePng(const QString& path, const QImage& image);

// Runs a command: prints `help` for --help, and turns a failure into one line on
// stderr, "brevalon-tool NAME: reason", and exit code 1.
int RunCommand(const char* name, const char* help, const QStringList& args,
               const std::function<void()>& body);
