#include "ClockProcess.h"

#include "face/ClockRecord.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {
// A virtual screen of its own with the tiling window manager i3 on it, for the life of the
// object.
class TilingDesktop {
public:
    TilingDesktop() {
        for (int n = 160; n < 200 && display.isEmpty(); ++n)
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) &&
                !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                display = QStringLiteral(":%1").arg(n);
        fXvfb.start("Xvfb",
                    {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"});
        Desktop::waitUntil([&] { return QFile::exists("/tmp/.X11-unix/X" + display.mid(1)); },
                           10000);
        QFile config(fDir.filePath("i3.config"));
        config.open(QIODevice::WriteOnly);
        config.write("# i3 config file (v4)\nfont pango:monospace 8\n");
        config.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        fI3.setProcessEnvironment(env);
        fI3.start("i3", {"-c", config.fileName()});
        Desktop::waitUntil([&] { return !i3("get_version").isEmpty(); }, 10000);
    }
    ~TilingDesktop() {
        for (QProcess* p : {&fI3, &fXvfb}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished();
        }
    }
    // What `i3-msg -t type` answers, as JSON text; empty when i3 does not answer.
    QString i3(const QString& type) const {
        QProcess msg;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        msg.setProcessEnvironment(env);
        msg.start("i3-msg", {"-t", type});
        msg.waitForFinished(5000);
        return msg.exitCode() == 0 ? QString::fromUtf8(msg.readAllStandardOutput()) : QString();
    }

    QString display;

private:
    QTemporaryDir fDir;
    QProcess fXvfb, fI3;
};

// The container of the window titled `title` in i3's tree, and whether it floats.
std::optional<std::pair<QJsonObject, bool>>
findWindow(const QJsonObject& node, const QString& title, bool floating = false) {
    if (node["window_properties"].toObject()["title"].toString() == title)
        return std::make_pair(node, floating);
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node[children].toArray())
            if (auto found = findWindow(child.toObject(), title,
                                        floating || QByteArray(children) == "floating_nodes"))
                return found;
    return std::nullopt;
}
} // namespace

// Under a tiling window manager the borderless clock floats at its own size instead of being
// stretched over a tile.
TEST(Tiling, TheClockFloatsUnderATilingWindowManager) {
    if (QStandardPaths::findExecutable("i3").isEmpty())
        GTEST_SKIP() << "i3 is not installed";
    TilingDesktop desktop;
    ASSERT_FALSE(desktop.i3("get_version").isEmpty()) << "i3 did not start";
    PortableCopy copy;
    TClock skin = DefaultClock();
    skin.Size = 300;
    copy.setStartSkin(skin);
    QProcessEnvironment env;
    env.insert("DISPLAY", desktop.display);
    ClockProcess clock(copy, {}, env);
    std::optional<std::pair<QJsonObject, bool>> found;
    Desktop::waitUntil(
        [&] {
            found = findWindow(QJsonDocument::fromJson(desktop.i3("get_tree").toUtf8()).object(),
                               "ZizAza");
            // Shaped by its first tick to the skin's size.
            return found && found->first["rect"].toObject()["width"].toInt() == 300;
        },
        20000);
    ASSERT_TRUE(found) << "the clock never appeared in i3's tree: " << clock.output().toStdString();
    EXPECT_TRUE(found->second) << "the clock was tiled";
    const QJsonObject rect = found->first["rect"].toObject();
    EXPECT_EQ(rect["width"].toInt(), 300);
    EXPECT_EQ(rect["height"].toInt(), 300);
}
