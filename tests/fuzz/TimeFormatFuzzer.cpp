// Feeds arbitrary read-out patterns (the settings file's "DigFrmAMPM" and "DigFrm24" are typed
// by hand) to the time formatter at a time of day taken from the input.
#include "common/TimeFormat.h"
#include "face/DigitalReadout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::uint32_t ms = (std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                              std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24) %
                             86'400'000u;
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(ms));
    const QString pattern =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 4), qsizetype(size - 4));
    const QString text = FormatTime(pattern, time, u':');
    // Every token stands for at most a few characters: the read-out never grows without bound.
    if (text.size() > 8 * (pattern.size() + 1))
        std::abort();
    (void)FormatTime(ReadoutPattern(0, pattern, pattern, false), time);
    (void)FormatTime(ReadoutPattern(1, pattern, pattern, true), time, QChar(0x2236));
    return 0;
}
