#include "face/ClockRecord.h"

#include "support/ToolRunner.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What scripts rely on: the usage and each command's help on stdout with 0, an unknown command
// with the usage on stderr and 2, a bad argument as one line on stderr and 1.
TEST(ToolCommands, ExitCodesAndWhereTheTextGoes) {
    QTemporaryDir dir;
    const QString skin = dir.filePath("default.clk");
    const struct {
        QStringList args;
        int exitCode;
        const char* out;
        const char* err;
    } cases[] = {
        {{"--help"}, 0, "usage: brevalon-tool <command>", ""},
        {{}, 2, "", "usage: brevalon-tool <command>"},
        {{"paint"}, 2, "", "usage: brevalon-tool <command>"},
        {{"default-skin", "--help"}, 0, "usage: brevalon-tool default-skin FILE", ""},
        {{"builtin-face", "-h"}, 0, "usage: brevalon-tool builtin-face FILE", ""},
        {{"default-skin"}, 1, "", "brevalon-tool default-skin: FILE is missing\n"},
        {{"default-skin", skin, "more"},
         1,
         "",
         "brevalon-tool default-skin: unknown argument \"more\"\n"},
        {{"builtin-face", "--size", "3", skin},
         1,
         "",
         "brevalon-tool builtin-face: unknown argument \"--size\"\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // An empty expectation means nothing at all on that stream.
        const auto begins = [](const QString& text, const char* start) {
            return *start ? text.startsWith(QLatin1String(start)) : text.isEmpty();
        };
        EXPECT_TRUE(begins(run.out, c.out)) << run.out.toStdString();
        EXPECT_TRUE(begins(run.err, c.err)) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists("--help") || QFile::exists("-h")) << "help written as a file";
    }
    ASSERT_EQ(RunTool({"default-skin", skin}).exitCode, 0);
    QFile written(skin);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const TClock builtIn = DefaultClock();
    EXPECT_EQ(written.readAll(),
              QByteArray(reinterpret_cast<const char*>(&builtIn), sizeof builtIn));
}
