#include "ClockProcess.h"

#include "app/SingleInstance.h"
#include "face/ClockRecord.h"
#include "platform/SharedSection.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cstring>

PortableCopy::PortableCopy() {
    const QString bin = BREVALON_BIN_DIR;
    QFile::copy(bin + "/brevalon", executable());
    QFile::setPermissions(executable(), QFile::permissions(bin + "/brevalon"));
    for (const char* entry : {"Skins", "Textures", "Pics", "Alarms"}) {
        QDirIterator it(bin + "/" + entry, QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QDir().mkpath(folder() + "/" + QString::fromLatin1(entry));
        while (it.hasNext()) {
            const QString source = it.next();
            const QString target = folder() + source.mid(bin.size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
        }
    }
    for (const char* file : {"brevalon.ini", "Alarms.cfg"})
        QFile::copy(bin + "/" + file, folder() + "/" + file);
}

void PortableCopy::setStartSkin(const TClock& clock) const {
    QFile file(folder() + "/Skins/default.clk");
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(&clock), sizeof clock);
    // A start takes the kept size from the settings, never the skin's own.
    QFile settings(folder() + "/brevalon.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write(QStringLiteral("[Default]\nSkin=default.clk\n[Size]\nKeepIt=1\nLastOne=%1\n")
                       .arg(clock.Size)
                       .toLatin1());
}

std::optional<std::pair<quint32, qint32>> PortableCopy::instanceRecord() const {
    const QString name = MappingNameFor(QFileInfo(executable()).canonicalFilePath());
    QFile file(SharedSection::Location(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(8);
    if (bytes.size() != 8)
        return std::nullopt;
    TInstanceInfo info;
    std::memcpy(&info, bytes.constData(), 8);
    return std::make_pair(info.PreviousHandle, info.RunCounter);
}

ClockProcess::ClockProcess(const PortableCopy& copy, const QStringList& args,
                           const QProcessEnvironment& extra, const QStringList& wrapper) {
    // Every run starts with the pointer in the same resting place, whatever the last one did.
    Desktop::run("xdotool", {"mousemove", "1", "1"});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", fHome.path());
    env.insert("XDG_DATA_HOME", fHome.path() + "/.local/share");
    env.insert("XDG_CONFIG_HOME", fHome.path() + "/.config");
    env.remove("APPDATA");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert(extra);
    fProcess.setProcessEnvironment(env);
    fProcess.setWorkingDirectory(env.value("HOME"));
    if (wrapper.isEmpty())
        fProcess.start(copy.executable(), args);
    else
        fProcess.start(wrapper[0], wrapper.mid(1) + QStringList{copy.executable()} + args);
    fProcess.waitForStarted();
}

ClockProcess::~ClockProcess() {
    if (running()) {
        fProcess.terminate();
        if (!fProcess.waitForFinished(5000)) {
            fProcess.kill();
            fProcess.waitForFinished();
        }
    }
}

QString ClockProcess::waitForWindow(int timeoutMs) {
    QString found;
    Desktop::waitUntil(
        [&] {
            for (const QString& window : Desktop::windowsOf(pid())) {
                if (Desktop::run("xdotool", {"getwindowname", window}).trimmed() == "ZizAza" &&
                    Desktop::isViewable(window)) {
                    found = window;
                    return true;
                }
            }
            return !running();
        },
        timeoutMs);
    return found;
}

std::optional<int> ClockProcess::waitForExit(int timeoutMs) {
    if (!fProcess.waitForFinished(timeoutMs) && running())
        return std::nullopt;
    return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -1;
}

QString ClockProcess::openOptions(const QString& clock) {
    QString dialog;
    Desktop::pressUntil(clock, "o", [&] {
        dialog = Desktop::newWindow(pid(), {clock}, {380, 479}, 0);
        return !dialog.isEmpty();
    });
    return dialog;
}

std::optional<int> ClockProcess::closeAndWait(const QString& window) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        Desktop::run("wmctrl", {"-i", "-c", window});
        if (const auto code = waitForExit(10000))
            return code;
    }
    return std::nullopt;
}

void ClockProcess::kill() {
    fProcess.kill();
    fProcess.waitForFinished();
}

Difference compare(const QImage& shown, const QImage& expected, const QRegion& outline) {
    constexpr int Tile = 10;
    Difference d;
    long long total = 0, counted = 0;
    for (int ty = 0; ty + Tile <= expected.height(); ty += Tile)
        for (int tx = 0; tx + Tile <= expected.width(); tx += Tile) {
            long long sum = 0, pixels = 0;
            for (int y = ty; y < ty + Tile; ++y)
                for (int x = tx; x < tx + Tile; ++x) {
                    if (!outline.contains(QPoint(x, y)))
                        continue;
                    const QRgb p = shown.pixel(x, y), q = expected.pixel(x, y);
                    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                           std::abs(qBlue(p) - qBlue(q));
                    ++pixels;
                }
            total += sum;
            counted += pixels;
            // A tile cut by the outline holds too few pixels to average a JPEG's ringing out.
            if (pixels == Tile * Tile)
                d.worstTile = std::max(d.worstTile, double(sum) / (3.0 * double(pixels)));
        }
    d.mean = double(total) / (3.0 * double(counted));
    return d;
}

namespace Desktop {

QString run(const QString& program, const QStringList& args, int* exitCode) {
    QProcess process;
    process.start(program, args);
    process.waitForFinished(10000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList windowsOf(qint64 pid) {
    return run("xdotool", {"search", "--pid", QString::number(pid)})
        .split('\n', Qt::SkipEmptyParts);
}

bool isViewable(const QString& window) {
    return run("xwininfo", {"-id", window}).contains("Map State: IsViewable");
}

QRect geometry(const QString& window) {
    // xwininfo gives the window's own client area in root coordinates.
    const QString info = run("xwininfo", {"-id", window});
    auto field = [&](const QString& name) {
        const qsizetype at = info.indexOf(name);
        return at < 0 ? -1 : info.mid(at + name.size()).section('\n', 0, 0).trimmed().toInt();
    };
    return QRect(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                 field("Height:"));
}

QString property(const QString& window, const QString& name) {
    return run("xprop", {"-id", window, name}).trimmed();
}

QImage grab(const QString& window) {
    const QRect area = geometry(window);
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

QString newWindow(qint64 pid, const QStringList& known, QSize atLeast, int timeoutMs) {
    const auto candidate = [&] {
        for (const QString& w : windowsOf(pid)) {
            const QSize size = geometry(w).size();
            if (!known.contains(w) && isViewable(w) && size.width() >= atLeast.width() &&
                size.height() >= atLeast.height())
                return w;
        }
        return QString();
    };
    // A window may be replaced right after it is first mapped: take one that stays.
    QString found;
    waitUntil(
        [&] {
            found = candidate();
            if (found.isEmpty())
                return false;
            QThread::msleep(300);
            return candidate() == found;
        },
        timeoutMs);
    return found;
}

void press(const QString& window, const QString& key) {
    // Sent to the window itself: the X focus may lie elsewhere, and taking it by force leaves
    // the window manager confused for the programs that come after.
    run("xdotool", {"key", "--window", window, key});
    // A key whose window closed on its press can be left down, repeating into the next window
    // that takes the focus, in this test or a later one: let go of it for sure.
    run("xdotool", {"keyup", key});
}

bool pressUntil(const QString& window, const QString& key, const std::function<bool()>& done) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        press(window, key);
        if (waitUntil(done, 4000))
            return true;
    }
    return false;
}

QString trayIconOf(qint64 pid) {
    QString icon;
    waitUntil([&] {
        for (const QString& w : windowsOf(pid)) {
            const QRect g = geometry(w);
            if (isViewable(w) && g.width() <= 64 && g.height() <= 64 && g.width() > 1) {
                icon = w;
                return true;
            }
        }
        return false;
    });
    return icon;
}

QString optionsFromTray(qint64 pid) {
    const QString icon = trayIconOf(pid);
    if (icon.isEmpty())
        return {};
    QString dialog;
    for (int attempt = 0; attempt < 3 && dialog.isEmpty(); ++attempt) {
        const QStringList known = windowsOf(pid);
        run("xdotool", {"mousemove", "--window", icon, "5", "5", "click", "3"});
        QThread::msleep(500);
        // Show, Hide, Options: the separators are stepped over.
        run("xdotool", {"key", "Down", "Down", "Down", "Return"});
        dialog = newWindow(pid, known, {380, 479}, 5000);
    }
    return dialog;
}

void click(const QString& window, QPoint at) {
    run("xdotool", {"mousemove", "--window", window, QString::number(at.x()),
                    QString::number(at.y()), "click", "1"});
    // The program handles the click on its own time.
    QThread::msleep(300);
}

QRgb background() {
    // The top-right corner: clocks start at the top left, the tray sits at the bottom right.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, screen.right() - 5, 5, 1, 1)
        .toImage()
        .pixel(0, 0);
}

bool waitUntil(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

QString keep(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(BREVALON_BIN_DIR "/../e2e-screenshots");
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    image.save(path);
    return path;
}

} // namespace Desktop
