/*
 * Checks the face command of brevalon-tool, which draws only the clock face, for a time or for two
 * raw angles, and writes it as a PNG. Each picture is compared with FaceRenderer::Redraw run in
 * this process on the same skin and angles. So the tool must load skins and turn times into angles
 * as the clock does. The remaining tests hold the argument rules: both angle spellings, one error
 * line per failure with no picture left behind, and help taking precedence over everything else.
 */
#include "face/ClockStream.h"
#include "face/FaceRenderer.h"
#include "face/TickAngles.h"

#include "support/ToolRunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {
ToolRun tool(const QStringList& args) {
    return RunTool(args);
}

// The reference picture, drawn by Redraw into an image of the requested size.
QImage expected(const TClock& clock, int size, double inner, double outer) {
    QImage image(size, size, QImage::Format_RGB32);
    FaceRenderer().Redraw(inner, outer, image, clock);
    return image;
}

// The pixel `r` pixels from the centre in the direction `degrees` clockwise from 12 o'clock.
QRgb at(const QImage& image, double degrees, double r) {
    // On a 400 by 400 image, 90 degrees at r = 10 gives the pixel (210, 200): x grows with the
    // sine, y shrinks with the cosine.
    const double a = degrees * std::numbers::pi / 180;
    return image.pixel(int(std::lround(image.width() / 2.0 + r * std::sin(a))),
                       int(std::lround(image.height() / 2.0 - r * std::cos(a))));
}

class FaceCommandTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return fDir.filePath(name); }
    // Writes the first `bytes` bytes of the TClock; fewer than the default 444 makes a truncated
    // skin.
    QString writeSkin(const QString& name, const TClock& clock, int bytes = 444) const {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(&clock), bytes);
        return file.fileName();
    }
    QTemporaryDir fDir;
};
} // namespace

TEST_F(FaceCommandTest, RendersTheFaceTheClockShowsAtATime) {
    const ToolRun run = tool({"face", "--time", "10:10:30", "--out", path("face.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    const QImage face(path("face.png"));
    // Without --skin or --size, the default clock is drawn at 400 by 400.
    ASSERT_EQ(face.size(), QSize(400, 400));
    // TickAngles turns the time into the hour and minute angles the clock itself uses.
    const TickAngles angles(QTime(10, 10, 30));
    EXPECT_EQ(face.convertToFormat(QImage::Format_RGB32),
              expected(DefaultClock(), 400, angles.HourAlfa, angles.MinAlfaMy));
    // The hour line points at 10:11 (305.5 degrees), the minute line at 10 minutes (60).
    EXPECT_EQ(at(face, 305.5, 60), qRgb(192, 126, 120));
    EXPECT_EQ(at(face, 60, 160), qRgb(83, 101, 184));
}

TEST_F(FaceCommandTest, TakesASkinItsSizeAndRawAngles) {
    TClock round = DefaultClock();
    round.SqrShape = 0;
    round.Size = 300;
    round.MidBandColor = 0x00102030;
    round.InnerBand.MidColor = 0; // loaded as 50, as the clock loads it
    const QString skin = writeSkin("round.clk", round);

    ToolRun run = tool({"face", "--skin", skin, "--angles", "1.5", "2.5", "--out", path("a.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The expected picture uses the skin as the tool loads it, with the middle colour replaced.
    TClock loaded = round;
    loaded.InnerBand.MidColor = 50;
    EXPECT_EQ(QImage(path("a.png")).convertToFormat(QImage::Format_RGB32),
              expected(loaded, 300, 1.5, 2.5));

    // --size overrides the size stored in the skin, and negative angles are taken as given.
    run = tool(
        {"face", "--skin", skin, "--size", "64", "--angles", "-1", "7", "--out", path("b.png")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(path("b.png")).convertToFormat(QImage::Format_RGB32),
              expected(loaded, 64, -1, 7));
}

TEST_F(FaceCommandTest, TakesTheAnglesAsTwoWordsOrAsOne) {
    // A negative second angle is a value, not an option.
    const QImage wanted = expected(DefaultClock(), 400, 1.5, -2.5);
    for (const QStringList& angles :
         {QStringList{"--angles", "1.5", "-2.5"}, QStringList{"--angles", "1.5,-2.5"},
          QStringList{"--angles=1.5,-2.5"}, QStringList{"-angles", "1.5", "-2.5"}}) {
        SCOPED_TRACE(angles.join(' ').toStdString());
        // Removing the picture first keeps an earlier round's file from passing for this one.
        QFile::remove(path("a.png"));
        const ToolRun run =
            tool(QStringList{"face"} + angles + QStringList{"--out", path("a.png")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(path("a.png")).convertToFormat(QImage::Format_RGB32), wanted);
    }
}

TEST_F(FaceCommandTest, ErrorsAreOneClearLine) {
    // One byte short of what writeSkin writes by default, which the loader reports as reading past
    // the end.
    const QString shortSkin = writeSkin("short-443-bytes.clk", DefaultClock(), 443);
    TClock huge = DefaultClock();
    // A size taken from the skin goes through the same 1..4000 check as --size.
    huge.Size = 100000;
    const QString hugeSkin = writeSkin("huge.clk", huge);
    const QString out = path("out.png");
    struct Case {
        QStringList args;
        const char* says;
    };
    const Case cases[] = {
        {{"--skin", path("missing.clk"), "--time", "10:00:00", "--out", out}, "File not found"},
        {{"--skin", shortSkin, "--time", "10:00:00", "--out", out}, "Read beyond end of file"},
        {{"--time", "25:00:00", "--out", out}, "bad time"},
        {{"--time", "10:00", "--out", out}, "bad time"},
        {{"--angles", "1", "x", "--out", out}, "bad angle"},
        {{"--angles", "1", "--out", out}, "bad angle"},
        {{"--size", "4001", "--time", "10:00:00", "--out", out}, "outside 1..4000"},
        {{"--size", "0", "--time", "10:00:00", "--out", out}, "outside 1..4000"},
        {{"--skin", hugeSkin, "--time", "10:00:00", "--out", out}, "outside 1..4000"},
        {{"--time", "10:00:00", "--out", path("no/such/folder/x.png")}, "Path not found"},
        {{"--time", "10:00:00"}, "--out is missing"},
        {{"--out", out}, "either --time or --angles"},
        {{"--time", "10:00:00", "--angles", "1", "2", "--out", out}, "either --time or --angles"},
        {{"--colour", "red", "--time", "10:00:00", "--out", out}, "unknown argument"},
        {{"-colour", "red", "--time", "10:00:00", "--out", out}, "unknown argument \"-colour\""},
        {{"--time", "10:00:00", "--out", out, "stray"}, "unknown argument \"stray\""},
        {{"--angles", "1", "2", "3", "--out", out}, "unknown argument \"3\""},
        {{"--angles", "1,2,3", "--out", out}, "bad angles \"1,2,3\""},
        {{"--time", "10:00:00", "--out"}, "--out needs a value"},
    };
    for (const Case& c : cases) {
        const ToolRun run = tool(QStringList{"face"} + c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        // Only a nonzero code is required here, not a specific one.
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.startsWith("brevalon-tool face: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
    // Every failure is caught before out.png is written.
    EXPECT_FALSE(QFile::exists(out)) << "a failed run left a picture behind";
}

TEST_F(FaceCommandTest, HelpDescribesTheCommand) {
    const ToolRun run = tool({"face", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    // 1..4000 is the accepted size range as the help spells it.
    for (const char* word : {"--skin", "--size", "--time", "--angles", "--out", "1..4000"})
        EXPECT_TRUE(run.out.contains(word)) << word;
}

TEST_F(FaceCommandTest, HelpWinsOverTheOtherArguments) {
    // Help is given even beside an unknown argument or a full, valid set of options.
    for (const QStringList& args :
         {QStringList{"-h"}, QStringList{"--colour", "red", "--help"},
          QStringList{"--time", "10:00:00", "--out", path("h.png"), "-h"}}) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const ToolRun run = tool(QStringList{"face"} + args);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(run.out.startsWith("usage: brevalon-tool face ")) << run.out.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("h.png"))) << "asked for help, it drew a face";
}
