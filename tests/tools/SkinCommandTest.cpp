/*
 * Drives the tool executable through RunTool and checks its exit code, its standard output and
 * error text, and the files it leaves behind. A skin file holds the raw bytes of one TClock
 * record, so the tests build and inspect skins by copying that struct to and from disk. "skin
 * --from" turns a "Key = value" description into such a record and "--to-text" turns a record back
 * into text. "thumbnail" renders a skin to a JPEG that is compared with SkinThumbnail::Render.
 * Every fault must exit with 1, print one line on standard error and leave no output file.
 */
#include "face/ClockRecord.h"
#include "face/SkinThumbnail.h"
#include "face/WindowShape.h"

#include "support/ToolRunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {
// Writes the bytes exactly as given, so CR characters and non-UTF-8 bytes reach the tool
// unchanged, and returns the full path so it can be passed as an argument.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return file.fileName();
}

// Starts from a zero-filled record; a file shorter than a record fails the EXPECT_EQ, but the
// partly filled record is still returned to the caller.
TClock read(const QString& path) {
    TClock clock{};
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    EXPECT_EQ(file.read(reinterpret_cast<char*>(&clock), sizeof clock), qint64(sizeof clock));
    return clock;
}
} // namespace

TEST(SkinCommand, BuildsTheSkinFromEveryKeyAndKeepsTheBuiltInValuesOfTheOthers) {
    QTemporaryDir dir;
    // The description mixes a comment, a CRLF ending, a lower-case key, a blank line and names
    // with blanks. The parser must accept all of them while leaving out keys such as InnerBand and
    // Size.
    const QString description = write(dir, "wood.skin",
                                      "# a comment\r\n"
                                      "shape = Rounded\n"
                                      "OuterBand = #ff0000 40 #0000ff 72\n"
                                      "Seconds = #00ff00 8\n"
                                      "\n"
                                      "Texture = 55 #102030 Brushed Metal.bmp\n"
                                      "Readout = bottom 48 #010203 DejaVu Sans Mono\n"
                                      "ReadoutSeconds = no\n"
                                      "Trans = 20\n");
    const ToolRun run = RunTool({"skin", "--from", description, "--out", dir.filePath("wood.clk")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const TClock c = read(dir.filePath("wood.clk"));
    // "Rounded" sets both flags, so a rounded face is stored as a square one with rounding.
    EXPECT_TRUE(c.SqrShape && c.Rounded);
    EXPECT_EQ(c.OuterBand.StColor, Color::RGB(255, 0, 0));
    EXPECT_EQ(c.OuterBand.MidColor, 40);
    EXPECT_EQ(c.OuterBand.EndColor, Color::RGB(0, 0, 255));
    EXPECT_EQ(c.OuterBand.Edge, 72);
    EXPECT_EQ(c.SecColor, Color::RGB(0, 255, 0));
    EXPECT_EQ(c.SecStyle, 8);
    EXPECT_EQ(c.TexTransparency, 55);
    EXPECT_EQ(c.TexColor, Color::RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(c.TexStyle.text(), "Brushed Metal.bmp");
    // The word "bottom" is stored as position 3.
    EXPECT_EQ(c.Digit.Position, 3);
    EXPECT_EQ(c.Digit.Size, 48);
    EXPECT_EQ(c.Digit.FontName.text(), "DejaVu Sans Mono");
    // "ReadoutSeconds = no" is stored as 1, so this field is not a plain true/false flag.
    EXPECT_EQ(c.DigitSec, 1);
    EXPECT_EQ(c.Trans, 20);
    // Untouched parts are the built-in skin's, byte for byte.
    const TClock builtIn = DefaultClock();
    // Compares the whole InnerBand sub-record byte by byte, including any padding, not just its
    // named members.
    EXPECT_EQ(std::memcmp(&c.InnerBand, &builtIn.InnerBand, sizeof c.InnerBand), 0);
    EXPECT_EQ(c.Size, builtIn.Size);
    EXPECT_EQ(c.TicsWidth, builtIn.TicsWidth);
}

// A description built into a skin and described again comes back as it was, for every shape,
// a read-out off and on, names with blanks and a texture by number or by file.
TEST(SkinCommand, ToTextIsTheReverseOfFrom) {
    QTemporaryDir dir;
    const auto text = [](const char* shape, const char* texture, const char* readout,
                         const char* seconds) {
        return QStringLiteral("Shape = %1\n"
                              "Size = 320\n"
                              "OuterBand = #e2bf8f 50 #6b3e1f 74\n"
                              "InnerBand = #f7e6c8 0 #8a4f24 60\n"
                              "MidBandColor = #3b2414\n"
                              "Tics = #fff4e0 3\n"
                              "Seconds = #c0392b 3\n"
                              "Texture = 55 #000000 %2\n"
                              "Readout = %3\n"
                              "ReadoutSeconds = %4\n"
                              "Trans = 20\n")
            .arg(QLatin1String(shape), QLatin1String(texture), QLatin1String(readout),
                 QLatin1String(seconds));
    };
    // The output must equal the input character for character, so each description is already in
    // the tool's own layout: key order, lower-case shape words, and single blanks except inside
    // names such as "Nope  Sans", which must survive with both blanks.
    const QString cases[] = {
        text("round", "13", "bottom 22 #3b2414 DejaVu Serif", "yes"),
        text("square", "Brushed Metal.bmp", "off 30 #000000 Arial", "no"),
        text("rounded", "/home/me/My Textures/oak.bmp", "middle 100 #ffffff Nope  Sans", "yes"),
    };
    for (const QString& description : cases) {
        SCOPED_TRACE(description.toStdString());
        const QString from = write(dir, "in.skin", description.toUtf8());
        // Both runs reuse the same file names, so each case overwrites the previous one's files.
        ToolRun run = RunTool({"skin", "--from", from, "--out", dir.filePath("out.clk")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        run = RunTool({"skin", "--to-text", dir.filePath("out.clk")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Exact equality means --to-text adds no header, no comment and no trailing blank line.
        EXPECT_EQ(run.out, description);
        EXPECT_EQ(run.err, "");
    }
}

// A skin field no line can hold is named, and nothing is written on standard output.
TEST(SkinCommand, ToTextNamesAFieldNoLineCanHold) {
    QTemporaryDir dir;
    // Each case breaks one field of an otherwise default record. Only the start of the message is
    // checked, so the texture case just has to name its key.
    struct Case {
        std::function<void(TClock&)> change;
        const char* error;
    } cases[] = {
        {[](TClock& c) { c.TicsColor = TColor(0x80000005); }, "Tics: colour 80000005 has no"},
        {[](TClock& c) { c.Size = 9000; }, "Size: 9000 is outside 50..4000"},
        {[](TClock& c) { c.Digit.FontName.setText(" Arial"); }, "Readout: \" Arial\" cannot"},
        {[](TClock& c) { c.Rounded = 1, c.SqrShape = 0; }, "Shape: square 0 with rounded 1"},
        {[](TClock& c) {
             std::memcpy(c.TexStyle.Chars, "Caf\xE9.bmp", 8); // not UTF-8
             c.TexStyle.Length = 8;
         },
         "Texture: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Starting from the built-in skin keeps every other field valid, so the error can only
        // come from the changed field.
        TClock clock = DefaultClock();
        c.change(clock);
        QFile file(dir.filePath("odd.clk"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(&clock), sizeof clock);
        file.close();
        const ToolRun run = RunTool({"skin", "--to-text", file.fileName()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("brevalon-tool skin: ") + c.error))
            << run.err.toStdString();
        EXPECT_EQ(run.out, "");
    }
    // A three-byte file is shorter than one record; the error must name the file rather than print
    // a field.
    const ToolRun shortFile = RunTool({"skin", "--to-text", write(dir, "short.clk", "abc")});
    EXPECT_EQ(shortFile.exitCode, 1);
    EXPECT_TRUE(shortFile.err.contains("short.clk")) << shortFile.err.toStdString();
}

TEST(SkinCommand, AFaultNamesItsLineAndWritesNothing) {
    QTemporaryDir dir;
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"Shape = round\nColour = #ffffff\n", "line 2: unknown key \"Colour\""},
        {"Tics = white 3\n", "line 1: bad colour \"white\" (#rrggbb)"},
        {"Tics = #ffffff 51\n", "line 1: bad number \"51\" (0..50)"},
        {"OuterBand = #ffffff 50 #000000\n", "line 1: expected 4 values"},
        {"Shape = oval\n", "line 1: bad value \"oval\" (round | square | rounded)"},
        {"\n\nsquare\n", "line 3: expected \"Key = value\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString description = write(dir, "bad.skin", c.text);
        const ToolRun run =
            RunTool({"skin", "--from", description, "--out", dir.filePath("bad.clk")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err,
                  QStringLiteral("brevalon-tool skin: %1: %2\n").arg(c.error, description));
        // All cases share one output path, so this proves that no failing run created the file.
        EXPECT_FALSE(QFile::exists(dir.filePath("bad.clk")));
    }
}

TEST(ThumbnailCommand, WritesTheGalleryPictureWithTheBackdropOutsideTheOutline) {
    QTemporaryDir dir;
    TClock round = DefaultClock();
    round.SqrShape = 0;
    round.Size = 123; // a thumbnail always has the gallery's size
    QFile skin(dir.filePath("round.clk"));
    ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
    skin.write(reinterpret_cast<const char*>(&round), sizeof round);
    skin.close();

    const ToolRun run =
        RunTool({"thumbnail", "--skin", skin.fileName(), "--out", dir.filePath("round.jpg")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile jpeg(dir.filePath("round.jpg"));
    ASSERT_TRUE(jpeg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(jpeg.read(3) == QByteArray("\xFF\xD8\xFF")) << "not a JPEG";
    const QImage picture(jpeg.fileName());
    // Whatever Size the skin holds, the gallery picture is 300 by 300.
    ASSERT_EQ(picture.size(), QSize(300, 300));
    const QImage fresh = SkinThumbnail::Render(round);
    // Checks the fresh render first: the corner lies outside the round outline, and the top middle
    // lies inside it, so the backdrop must differ there.
    EXPECT_EQ(fresh.pixel(3, 3), SkinThumbnail::Backdrop.rgb());
    EXPECT_NE(fresh.pixel(150, 3), SkinThumbnail::Backdrop.rgb()) << "inside the circle";
    // JPEG compression is lossy, so each channel of the decoded picture may differ from the fresh
    // render by up to 12.
    for (const QPoint p : {QPoint(3, 3), QPoint(190, 190), QPoint(40, 110)}) {
        const QColor a = picture.pixelColor(p), b = fresh.pixelColor(p);
        EXPECT_NEAR(a.red(), b.red(), 12);
        EXPECT_NEAR(a.green(), b.green(), 12);
        EXPECT_NEAR(a.blue(), b.blue(), 12);
    }
}

TEST(SkinCommand, ArgumentFaultsAreOneLineNamingTheCommand) {
    QTemporaryDir dir;
    const QString description = write(dir, "plain.skin", "Shape = round\n");
    const QString skin = dir.filePath("plain.clk");
    const struct {
        QStringList args;
        QString error;
    } cases[] = {
        {{"skin", "--from", description}, "brevalon-tool skin: give --from and --out\n"},
        {{"skin", "--from", description, "--out"}, "brevalon-tool skin: --out needs a value\n"},
        {{"skin", "--from", description, "--out", skin, "--size", "64"},
         "brevalon-tool skin: unknown argument \"--size\"\n"},
        {{"skin", "--from", description, "--out", skin, "Oak"},
         "brevalon-tool skin: unknown argument \"Oak\"\n"},
        {{"thumbnail", "--time", "10:10:30", "--out", dir.filePath("t.png")},
         "brevalon-tool thumbnail: unknown argument \"--time\"\n"},
        {{"thumbnail", "--transparent=yes", "--out", dir.filePath("t.png")},
         "brevalon-tool thumbnail: --transparent takes no value\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun run = RunTool(c.args);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, c.error);
    }
    // None of the failing runs may create its output file, even when the output path itself was
    // valid.
    EXPECT_FALSE(QFile::exists(skin));
    EXPECT_FALSE(QFile::exists(dir.filePath("t.png")));
}

TEST(SkinCommand, HelpListsTheOptionsAndTheKeys) {
    const struct {
        const char* command;
        std::initializer_list<const char*> words;
    } cases[] = {
        {"skin", {"--from", "--out", "ReadoutSeconds", "OuterBand"}},
        {"thumbnail", {"--skin", "--size", "--transparent", "--out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Help goes to standard output with exit code 0 and nothing on standard error; each listed
        // option or key must appear somewhere in the text.
        const ToolRun run = RunTool({c.command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QString());
        for (const char* word : c.words)
            EXPECT_TRUE(run.out.contains(word)) << word;
    }
}
