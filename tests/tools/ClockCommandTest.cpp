/*
 * Checks the clock command of brevalon-tool, which renders a skin at a given time into a PNG. The
 * picture is compared pixel for pixel with OffscreenClock::RenderAt on the same skin, so the tool
 * and the in-process renderer must agree. Other tests check that a missing texture only prints a
 * note, that bad arguments give exit code 1 and one line, and what the help lists.
 */
#include "face/OffscreenClock.h"

#include "support/ToolRunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
ToolRun tool(const QStringList& args) {
    return RunTool(args);
}

} // namespace

TEST(ClockCommand, RendersTheDrawingAreaAfterOneOrdinaryTick) {
    QTemporaryDir dir;
    TClock round = DefaultClock();
    round.SqrShape = 0;
    round.SecStyle = 1; // a full circle
    round.Digit.Position = 1;
    QFile skin(dir.filePath("round.clk"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    // The skin file is the raw bytes of the TClock.
    skin.write(reinterpret_cast<const char*>(&round), sizeof round);
    skin.close();

    const ToolRun run = tool({"clock", "--skin", skin.fileName(), "--size", "300", "--time",
                              "10:10:30", "--out", dir.filePath("clock.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    const QImage picture = QImage(dir.filePath("clock.png")).convertToFormat(QImage::Format_RGB32);
    // --size 300 replaces the skin's size, so the expected render gets the same size.
    round.Size = 300;
    EXPECT_EQ(picture, OffscreenClock::RenderAt(round, QTime(10, 10, 30)));
    // Half past: the full red marker stands at 6 o'clock in the middle of the ticks ring.
    EXPECT_EQ(picture.pixel(150, 150 + 82), qRgb(255, 0, 0));
}

TEST(ClockCommand, AMissingTextureIsANoteAndBadArgumentsAreErrors) {
    QTemporaryDir dir;
    TClock textured = DefaultClock();
    textured.TexStyle.setText("/nowhere/wood.bmp");
    QFile skin(dir.filePath("textured.clk"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write(reinterpret_cast<const char*>(&textured), sizeof textured);
    skin.close();
    ToolRun run = tool(
        {"clock", "--skin", skin.fileName(), "--time", "08:00:00", "--out", dir.filePath("t.png")});
    EXPECT_EQ(run.exitCode, 0);
    // A missing texture is only a note: exit code 0, a picture written, one line on stderr.
    EXPECT_EQ(run.err, "brevalon-tool clock: Texture file not found.\n");
    EXPECT_TRUE(QFile::exists(dir.filePath("t.png")));

    // A missing --time, an --angles option the clock command does not take, and a size above 4000
    // are each errors.
    for (const QStringList& args :
         {QStringList{"--out", dir.filePath("x.png")},
          QStringList{"--angles", "1", "2", "--out", dir.filePath("x.png")},
          QStringList{"--time", "08:00:00", "--size", "5000", "--out", dir.filePath("x.png")}}) {
        run = tool(QStringList{"clock"} + args);
        EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("brevalon-tool clock: ")) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1);
    }
}

TEST(ClockCommand, HelpListsItsOwnOptions) {
    const ToolRun run = tool({"clock", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QString());
    for (const char* word : {"--skin", "--size", "--time", "--out", "1..4000"})
        EXPECT_TRUE(run.out.contains(word)) << word;
    EXPECT_FALSE(run.out.contains("--angles")) << "the clock command takes no angles";
}
