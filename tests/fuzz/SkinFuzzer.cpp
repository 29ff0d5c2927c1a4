// Feeds arbitrary bytes to the skin loader as a skin file, then saves what it made of them.
#include "common/BrevalonError.h"
#include "face/SkinFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
struct World {
    int argc = 1;
    char arg0[16] = "fuzz_skin";
    char* argv[2] = {arg0, nullptr};
    QGuiApplication* app;
    QTemporaryDir dir;
    SkinFile skin;

    World()
        : app((qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv))) {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    const QString path = world.dir.filePath("input.clk");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        if (world.skin.OpenClock(path)) {
            Clock = world.skin.wClock;
            world.skin.SaveClock(world.dir.filePath("output.clk"));
        }
    } catch (const BrevalonError&) {
        // Short files are refused with an error; that is the expected outcome, not a finding.
    }
    return 0;
}
