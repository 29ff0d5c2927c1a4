// A child for the crash-safety tests, run with APPDATA pointing above FOLDER's "Brevalon Clock":
//   save_loop loop FOLDER FIRST   saves generation FIRST, FIRST + 1, ... until killed, saying
//                                 "gen N" on stdout before it starts on generation N
//   save_loop fill FOLDER         saves generation 1, fills the file system, tries generation 2
//                                 and says what each save reported and what each file then holds
#include "SaveGenerations.h"

#include "common/BrevalonError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace SaveGenerations;

namespace {
int loop(const QString& folder, int first) {
    for (int gen = first;; ++gen) {
        std::printf("gen %d\n", gen);
        std::fflush(stdout);
        Save(folder, gen);
    }
}

int fill(const QString& folder) {
    QTextStream out(stdout);
    Save(folder, 1);
    QFile filler(folder + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 2;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    // Each save on its own, so each reports.
    const auto attempt = [&](const char* name, const std::function<void()>& save) {
        try {
            save();
            out << name << ": saved\n";
        } catch (const BrevalonError& error) {
            out << name << ": " << error.text() << '\n';
        }
    };
    TClock skin = SkinOf(2);
    attempt("skin", [&] { SkinFile(skin).SaveClock(SkinPath(folder)); });
    std::vector<TAlarm> alarms = AlarmsOf(2);
    attempt("alarms", [&] { AlarmStore(alarms).Save(); });
    attempt("settings", [&] {
        IniFile(DataFileForSaving(QStringLiteral("brevalon.ini")))
            .WriteString(QStringLiteral("Default"), QStringLiteral("Skin"), Tag(2));
    });
    const auto held = [](std::optional<int> gen) {
        return gen ? QString::number(*gen) : "damaged";
    };
    out << "skin holds " << held(SkinGeneration(SkinPath(folder))) << '\n'
        << "alarms holds " << held(AlarmsGeneration(AlarmStore::FilePath())) << '\n'
        << "settings holds " << held(SettingsGeneration(DataFileForSaving("brevalon.ini"))) << '\n'
        << "files " << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(u' ') << '\n';
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == u"loop")
        return loop(args[2], args[3].toInt());
    if (args.size() == 3 && args[1] == u"fill")
        return fill(args[2]);
    return 2;
}
