// Feeds arbitrary bytes to the skin loader as a skin file, then saves what it made of them and
// checks that the save reads back to the same record. Everything stays in memory, so the
// reader gets the time.
#include "common/BrevalonError.h"
#include "face/ClockStream.h"
#include "face/SkinFile.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
struct World {
    int argc = 1;
    char arg0[16] = "fuzz_skin";
    char* argv[2] = {arg0, nullptr};
    QGuiApplication* app;
    SkinFile skin;
    QSet<QString> families;

    World()
        : app((qputenv("QT_QPA_PLATFORM", "offscreen"), new QGuiApplication(argc, argv))) {
        // The installed fonts do not change while the fuzzer runs: ask the font database once.
        for (const QString& family : QFontDatabase::families())
            families.insert(family.toLower());
        skin.setFontCheck(
            [this](const QString& family) { return families.contains(family.toLower()); });
    }
};

void check(bool condition) {
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    try {
        world.skin.readFrom(in, QStringLiteral("input.clk"));
    } catch (const BrevalonError&) {
        // Short files are refused with an error; that is the expected outcome, not a finding.
        return 0;
    }
    Clock = world.skin.wClock;
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    world.skin.writeTo(out);
    check(saved.size() == qsizetype(sizeof(TClock)));

    QBuffer back(&saved);
    back.open(QIODevice::ReadOnly);
    TClock read{};
    ReadClock(back, read);
    check(std::memcmp(&read, &Clock, sizeof read) == 0);
    return 0;
}
