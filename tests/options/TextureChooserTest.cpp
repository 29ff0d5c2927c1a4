/*
 * Drives the texture chooser (TBrushDialog) as the options dialog opens it, and checks what it
 * shows, what OK stores in the shared Clock record and what the live overlay draws meanwhile. Each
 * fixture points APPDATA at a temporary folder and collects every error report in fTold. It also
 * wires the options dialog to fOverlay, which the chooser edits in place while it is open. Because
 * the chooser is modal, runChooser queues the test's actions to run inside its event loop and
 * swaps in fixed answers for the colour and file questions. Clock, TexFile and TexIndex are shared
 * state that the tests set and read around each run.
 */
#include "face/ClockRecord.h"
#include "face/PatternBrush.h"
#include "face/TextureOverlay.h"
#include "options/BrushDlg.h"
#include "options/OptionsDialog.h"
#include "widgets/ErrorReport.h"
#include "widgets/SpinEdit.h"

#include "support/ScopedEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
class TextureChooserTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir().mkpath(fTextures);
        // The presenter captures this, so reports land in the fixture's list instead of a message
        // box and tests can assert on their exact text.
        ErrorReport::SetPresenter([this](const QString& text, const QString&) { fTold << text; });
        fDialog.SetOverlayBrush(&fOverlay);
    }
    // Resetting the presenter drops the lambda holding this, so no later report writes into a
    // destroyed fixture.
    void TearDown() override { ErrorReport::SetPresenter({}); }

    // The skin in force as the clock applies it on a full redraw.
    void applySkin(const QString& texStyle, qint32 transparency = 40) {
        // Each call starts from the defaults so one case's texture, colour or transparency never
        // leaks into the next.
        Clock = DefaultClock();
        Clock.TexStyle.setText(texStyle);
        Clock.TexTransparency = transparency;
        Clock.TexColor = 0x000000FF; // red
        // Cleared so a picture path resolved for an earlier case does not carry over into this
        // redraw.
        TexFile.clear();
        ApplyTextureOverlay(Clock, fOverlay, [this](const QString& m) { fTold << m; });
    }

    // Opens the chooser from " Texture" and runs `drive` while it is up; `drive` must close it.
    void runChooser(const std::function<void(TBrushDialog&)>& drive) {
        bool ran = false;
        // bbPatternClick does not return until the chooser closes, so the driving code must be
        // queued to run inside its modal loop; a zero delay fires as soon as that loop starts.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<TBrushDialog*>(QApplication::activeModalWidget());
            // If some other modal window came up, closing it lets bbPatternClick return, so the
            // test fails on ran instead of hanging.
            if (!chooser) {
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            // Pressing the colour button always yields green (0, 128, 0), and no real colour
            // dialog opens.
            chooser->ChooseColor = [](const QColor&) {
                return QColor(0, 128, 0);
            };
            // fPicture is read at click time, so a test can change the answer between clicks; an
            // empty string stands for a cancelled file question.
            chooser->GetPictureFileName = [this] {
                return fPicture;
            };
            drive(*chooser);
            ran = true;
        });
        fDialog.bbPatternClick();
        EXPECT_TRUE(ran) << "the texture chooser did not come up";
    }

    // Clicks the row as a user would, so the dialog's own click handling runs; the caption must
    // match exactly one row.
    static void click(TBrushDialog& chooser, const QString& caption) {
        const auto items = chooser.LStyle->findItems(caption, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << caption.toStdString();
        // Scrolling first matters because a row outside the viewport has a rectangle the click
        // would miss.
        chooser.LStyle->scrollToItem(items.first());
        QTest::mouseClick(chooser.LStyle->viewport(), Qt::LeftButton, {},
                          chooser.LStyle->visualItemRect(items.first()).center());
    }

    // Creates any missing parent folders, then writes a 12×10 BMP and returns its path so callers
    // can use it inline.
    QString writeBitmap(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QImage picture(12, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path, "BMP"));
        return path;
    }

    QTemporaryDir fRoot;
    // Members are built in declaration order, so APPDATA already points into fRoot when
    // TfrmOptions is constructed.
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    // Depends on fRoot being declared above it.
    QString fTextures = fRoot.path() + "/Brevalon Clock/Textures/";
    TfrmOptions fDialog;
    // What the clock draws; the chooser changes it live and must put it back on any exit but OK.
    ClockScene::Overlay fOverlay;
    QStringList fTold;
    QString fPicture; // what the file question answers
};
} // namespace

// Skin style "13" must open on the "Zig zag" row with its preview and the skin's transparency; OK
// without changes stores the same style and reports nothing.
TEST_F(TextureChooserTest, OpensOnTheFillInForce) {
    applySkin("13");
    runChooser([](TBrushDialog& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Texture Editor");
        EXPECT_EQ(chooser.LStyle->count(), 20);
        EXPECT_EQ(chooser.LStyle->currentItem()->text(), "Zig zag");
        EXPECT_EQ(chooser.Button1->text(), "Clea&r");
        EXPECT_FALSE(chooser.Image1->pixmap().isNull()) << "the pattern shows in the preview";
        EXPECT_EQ(chooser.SpinEdit1->Value(), 40);
        chooser.Button2->click();
    });
    EXPECT_EQ(Clock.TexStyle.text(), "13");
    EXPECT_TRUE(fTold.isEmpty());
}

TEST_F(TextureChooserTest, OkStoresTheChoice) {
    // A bitmap path longer than the skin field holds.
    const QString longPicture =
        writeBitmap(fRoot.path() + "/" + QString(70, 'd') + "/" + QString(60, 'e') + "/wood.bmp");
    // Guarantees the bitmap case really exceeds the 120 characters the stored field keeps.
    ASSERT_GT(longPicture.size(), 120);
    struct Case {
        const char* what;
        QString start;
        QStringList steps; // captions to click; "image" presses the image button
        QString stored;
        bool colourEnabled;
    } cases[] = {
        {"a hatch", "13", {"Cross"}, "6", true},
        {"none", "4", {"None"}, "1", false},
        {"a bitmap, cut to the field", "4", {"image"}, longPicture.left(120), true},
        {"a pattern after a bitmap", "4", {"image", "Fill 10%"}, "12", true},
        {"clearing a pattern falls back to the fill style",
         "2",
         {"Cross", "Diag. small", "image"},
         "6",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        applySkin(c.start);
        // Set on every pass so each "image" step answers with the long bitmap.
        fPicture = longPicture;
        runChooser([&](TBrushDialog& chooser) {
            for (const QString& step : c.steps) {
                if (step == "image")
                    chooser.Button1->click();
                else
                    click(chooser, step);
            }
            // The colour button is off only where nothing is painted, as with "None".
            EXPECT_EQ(chooser.BColor->isEnabled(), c.colourEnabled);
            chooser.Button2->click();
        });
        // The last case shows that clearing a pattern returns to the hatch picked before it
        // ("Cross" stores "6"), not to the starting style.
        EXPECT_EQ(Clock.TexStyle.text(), c.stored);
    }
}

// Straight after a full redraw (a start, a skin opened) the chooser opens on what the skin keeps,
// offers the colour wherever it paints, and what "Clear" shows is what OK stores and the next
// full redraw draws.
TEST_F(TextureChooserTest, AfterARedrawTheChooserShowsWhatTheSkinKeeps) {
    const QString oak = writeBitmap(fTextures + "oak.bmp");
    struct Case {
        QString start;
        QString row;
        bool colour;
        bool clear;
        QString stored;
    } cases[] = {
        {oak, "None", false, true, "1"},    {oak, "None", false, false, oak},
        {"13", "Zig zag", true, true, "1"}, {"6", "Cross", true, false, "6"},
        {"1", "None", false, false, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toStdString() + (c.clear ? " cleared" : ""));
        // The overlay is reset and given a stale solid hatch, so the chooser must go by the skin
        // and not by what the overlay still holds.
        fOverlay = {};
        fOverlay.hatch = Qt::SolidPattern; // left over from the skin before
        applySkin(c.start, 55);
        Qt::BrushStyle hatch = Qt::NoBrush;
        bool pattern = false, picture = false;
        runChooser([&](TBrushDialog& chooser) {
            EXPECT_EQ(chooser.LStyle->currentItem()->text(), c.row);
            EXPECT_EQ(chooser.BColor->isEnabled(), c.colour);
            if (c.clear)
                chooser.Button1->click();
            // Snapshot what the chooser shows before OK, so it can be compared with the redraw
            // below.
            hatch = fOverlay.hatch;
            pattern = !fOverlay.pattern.isNull();
            picture = !fOverlay.picture.isNull();
            chooser.Button2->click();
        });
        EXPECT_EQ(Clock.TexStyle.text(), c.stored);
        // Cleared so the redraw resolves the texture from the stored style alone, as a fresh start
        // would.
        TexFile.clear();
        ApplyTextureOverlay(Clock, fOverlay, [](const QString&) {});
        EXPECT_EQ(fOverlay.hatch, hatch) << "the next full redraw draws what was shown";
        EXPECT_EQ(!fOverlay.pattern.isNull(), pattern);
        EXPECT_EQ(!fOverlay.picture.isNull(), picture);
    }
}

TEST_F(TextureChooserTest, EveryChangeReachesTheClockAtOnce) {
    applySkin("4");
    const QString picture = writeBitmap(fTextures + "stone.bmp");
    fPicture = picture;
    runChooser([&](TBrushDialog& chooser) {
        // generation increases with every overlay change; changed() reports whether it moved since
        // the last check and re-arms it.
        quint64 generation = fOverlay.generation;
        const auto changed = [&] {
            const bool moved = fOverlay.generation != generation;
            generation = fOverlay.generation;
            return moved;
        };
        click(chooser, "Vertical small");
        EXPECT_TRUE(changed());
        EXPECT_FALSE(fOverlay.pattern.isNull());
        EXPECT_EQ(TexIndex, 14);

        // Button1 toggles between "Clea&r" while a texture is in force and "B&rowse..." when none
        // is.
        chooser.Button1->click(); // "Clea&r": back to the fill style
        EXPECT_TRUE(changed());
        EXPECT_EQ(chooser.LStyle->currentRow(), 4);
        EXPECT_TRUE(fOverlay.pattern.isNull());
        EXPECT_EQ(chooser.Button1->text(), "B&rowse...");

        chooser.Button1->click();
        EXPECT_TRUE(changed());
        EXPECT_FALSE(fOverlay.picture.isNull());
        EXPECT_EQ(TexFile, picture);
        EXPECT_EQ(chooser.Button1->text(), "Clea&r");

        chooser.BColor->click();
        EXPECT_TRUE(changed());
        EXPECT_EQ(fOverlay.color, QColor(0, 128, 0));

        // One arrow step moves by two: 40 becomes 42.
        chooser.SpinEdit1->stepBy(1);
        EXPECT_TRUE(changed());
        EXPECT_EQ(fOverlay.transparency, 42);
        chooser.Button2->click();
    });
    EXPECT_EQ(Clock.TexStyle.text(), picture);
    EXPECT_EQ(Clock.TexTransparency, 42);
    // The stored colour keeps red in the low byte: green (0, 128, 0) becomes 0x00008000, just as
    // red was 0x000000FF.
    EXPECT_EQ(Clock.TexColor, 0x00008000);
}

TEST_F(TextureChooserTest, TransparencyStepsByTwoWithinItsBounds) {
    // Built straight over fOverlay, without the options dialog, to test the transparency field
    // alone.
    TBrushDialog chooser(fOverlay);
    TSpinEdit& input = *chooser.SpinEdit1;
    EXPECT_TRUE(input.findChild<QLineEdit*>()->isReadOnly()) << "arrows only";
    input.SetValue(75);
    QList<int> up;
    for (int i = 0; i < 14; ++i) {
        input.stepBy(1);
        up << input.Value();
    }
    // Steps of two from 75 reach 99, then clamp at 100 and stay there.
    EXPECT_EQ(up, (QList<int>{77, 79, 81, 83, 85, 87, 89, 91, 93, 95, 97, 99, 100, 100}));
    EXPECT_EQ(fOverlay.transparency, 100);
    input.SetValue(3);
    // From 3, one step down gives 1 and the next clamps at 0.
    input.stepBy(-1);
    input.stepBy(-1);
    EXPECT_EQ(input.Value(), 0);
    // A stored value beyond 100 shows as 100.
    input.SetValue(140);
    EXPECT_EQ(input.Value(), 100);
}

TEST_F(TextureChooserTest, EveryWayOutButOkPutsEverythingBack) {
    const std::function<void(TBrushDialog&)> ways[] = {
        [](TBrushDialog& chooser) { chooser.Button3->click(); },
        [](TBrushDialog& chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); },
        [](TBrushDialog& chooser) { chooser.close(); },
    };
    for (const auto& leave : ways) {
        applySkin("16", 30);
        const ClockScene::Overlay before = fOverlay;
        // The whole record is snapshotted as raw bytes, so any field the chooser touched would
        // show as a difference.
        const QByteArray skin(reinterpret_cast<const char*>(&Clock), sizeof Clock);
        runChooser([&](TBrushDialog& chooser) {
            click(chooser, "Horizontal");
            chooser.BColor->click();
            chooser.SpinEdit1->stepBy(5);
            EXPECT_EQ(fOverlay.hatch, Qt::HorPattern);
            // Each exit (Button3, Escape, closing the window) runs after the same changes.
            leave(chooser);
        });
        EXPECT_EQ(fOverlay.hatch, before.hatch);
        EXPECT_EQ(fOverlay.pattern, before.pattern);
        EXPECT_EQ(fOverlay.color, before.color);
        EXPECT_EQ(fOverlay.transparency, 30);
        EXPECT_EQ(TexIndex, 16);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&Clock), sizeof Clock), skin);
    }
}

TEST_F(TextureChooserTest, TextureFilesThatCannotBeUsed) {
    // The stored picture moved: it is looked for in the Textures folder by name.
    const QString moved = writeBitmap(fTextures + "moved.bmp");
    // The skin names only the file, and TexFile is set to a stale path after the redraw, so
    // opening the chooser must resolve it to the copy in Textures.
    applySkin("moved.bmp");
    TexFile = "/gone/moved.bmp";
    runChooser([&](TBrushDialog& chooser) {
        EXPECT_EQ(TexFile, moved);
        EXPECT_EQ(chooser.Button1->text(), "Clea&r");
        chooser.Button3->click();
    });
    EXPECT_TRUE(fTold.isEmpty());

    // Gone from both places.
    applySkin("4");
    TexFile = "/gone/lost.bmp";
    runChooser([&](TBrushDialog& chooser) {
        // Missing from both places is reported once, and the chooser opens with no picture and
        // TexFile emptied.
        EXPECT_EQ(fTold, QStringList{"Texture file not found."});
        EXPECT_EQ(chooser.Button1->text(), "B&rowse...");
        EXPECT_EQ(TexFile, QString());

        // A chosen file that is no picture changes nothing and keeps the dialog open.
        fPicture = fTextures + "notes.bmp";
        QFile notes(fPicture);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        chooser.Button1->click();
        // The file that is not a picture adds exactly one more report.
        EXPECT_EQ(fTold.size(), 2);
        EXPECT_TRUE(fOverlay.picture.isNull());
        EXPECT_EQ(chooser.Button1->text(), "B&rowse...");
        EXPECT_TRUE(chooser.isVisible());

        // Cancelling the file question changes nothing either.
        fPicture.clear();
        // An empty answer counts as a cancelled file question: no report and no change.
        chooser.Button1->click();
        EXPECT_EQ(fTold.size(), 2);
        EXPECT_TRUE(fOverlay.picture.isNull());
        chooser.Button2->click();
    });
    EXPECT_EQ(Clock.TexStyle.text(), "4");
}

// The preview is drawn in the screen's own pixels: fitted into its box at every scale, a pattern
// kept square.
TEST(TexturePreview, IsDrawnForTheScreensScale) {
    QImage pattern;
    // Pattern 0 stands for any pattern; the expected sizes show every pattern kept square.
    GetPatternBrush(0, pattern);
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    struct Case {
        const QImage* source;
        qreal ratio;
        QSize size;
    } cases[] = {
        {&pattern, 1, {52, 52}}, {&pattern, 1.5, {78, 78}},  {&pattern, 2, {104, 104}},
        {&picture, 1, {69, 34}}, {&picture, 1.5, {104, 52}}, {&picture, 2, {138, 69}},
    };
    for (const Case& c : cases) {
        const QPixmap preview = TexturePreview(*c.source, QSize(69, 52), c.ratio);
        EXPECT_EQ(preview.size(), c.size) << c.source->width() << " at " << c.ratio;
        // The pixmap carries the ratio, so it paints at the box's logical size.
        EXPECT_DOUBLE_EQ(preview.devicePixelRatio(), c.ratio);
    }
}
