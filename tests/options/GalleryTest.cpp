#include "face/ClockRecord.h"
#include "face/TextureOverlay.h"
#include "options/BrushDlg.h"
#include "options/GalleryFrame.h"
#include "options/OptionsDialog.h"
#include "options/SkinDesignPage.h"
#include "storage/FolderListing.h"
#include "widgets/SpinEdit.h"

#include "support/ScopedEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fRoot.isValid());
        QDir().mkpath(fSkins + "Natural");
        QDir().mkpath(fSkins + "Synthetic");
        QDir().mkpath(fSkins + ".hidden");
    }
    void skin(const QString& gallery, const QString& name, int size = 400) {
        TClock clock = DefaultClock();
        clock.Size = size;
        QFile file(fSkins + gallery + "/" + name + ".clk");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(reinterpret_cast<const char*>(&clock), sizeof clock);
    }
    void picture(const QString& gallery, const QString& name) {
        QImage image(60, 60, QImage::Format_RGB32);
        image.fill(Qt::yellow);
        ASSERT_TRUE(image.save(fSkins + gallery + "/" + name + ".jpg", "JPG"));
    }
    QTemporaryDir fRoot;
    ScopedEnv fAppData{"APPDATA", QFile::encodeName(fRoot.path())};
    QString fSkins = fRoot.path() + "/Brevalon Clock/Skins/";
};
} // namespace

TEST_F(GalleryTest, ListingsSkipHiddenEntries) {
    QStringList list{"stale"};
    EXPECT_TRUE(GetDirsFromDirectory(fSkins, list));
    EXPECT_EQ(list, (QStringList{"Natural", "Synthetic"}));
    picture("Natural", "a");
    picture("Natural", ".secret");
    skin("Natural", "a");
    EXPECT_TRUE(GetFilesFromDirectory(fSkins + "Natural/", "*.JPG", list));
    EXPECT_EQ(list, QStringList{"a.jpg"});
    EXPECT_FALSE(GetFilesFromDirectory(fSkins + "Gone/", "*.jpg", list));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(GalleryTest, OnlyPairsShowInRowsOfThreeAndAClickOpensTheSkin) {
    for (const char* name : {"a", "c", "d", "e", "f", "g", "x.y"}) {
        picture("Natural", name);
        skin("Natural", name, name == QString("x.y") ? 321 : 400);
    }
    picture("Natural", "b");   // no skin file
    skin("Natural", "lonely"); // no picture
    QFile broken(fSkins + "Natural/h.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    skin("Natural", "h");

    TfrmOptions dialog;
    TfmGallery& gallery = dialog.Gallery();
    gallery.Init();
    EXPECT_EQ(gallery.Galleries(), (QStringList{"Natural", "Synthetic"}));
    gallery.tbSkins->setCurrentIndex(0);
    gallery.SkinsUpdate();
    ASSERT_EQ(gallery.ImgArr.size(), 7u);
    const auto at = [&](std::size_t n) {
        return gallery.ImgArr[n]->geometry();
    };
    EXPECT_EQ(at(0), QRect(0, 0, 120, 120));
    EXPECT_EQ(at(1), QRect(122, 0, 120, 120)) << "b has no skin and takes no place";
    EXPECT_EQ(at(3), QRect(0, 122, 120, 120));
    EXPECT_EQ(at(6), QRect(0, 244, 120, 120));
    EXPECT_EQ(gallery.ImgArr[6]->toolTip(), "x.y");

    dialog.show();
    QTest::mouseClick(gallery.ImgArr[6], Qt::LeftButton);
    EXPECT_EQ(Clock.Size, 400) << "Permanent clock size keeps the size";
    dialog.Design().chkKeepSize->setChecked(false);
    QTest::mouseClick(gallery.ImgArr[6], Qt::LeftButton);
    EXPECT_EQ(Clock.Size, 321);
    EXPECT_EQ(dialog.Skin().GetSettingFile(), fSkins + "Natural/x.y.clk");

    gallery.tbSkins->setCurrentIndex(1);
    EXPECT_TRUE(gallery.ImgArr.empty()) << "the other gallery is empty";
    gallery.ClearImages();
}

// A gallery click over a skin edited since it was opened or saved asks first; Cancel keeps the
// edit and the skin in use, Discard opens the other. Nothing to lose, nothing asked.
TEST_F(GalleryTest, AnEditedSkinIsNotDroppedWithoutAsking) {
    for (const char* name : {"a", "b"}) {
        picture("Natural", name);
        skin("Natural", name, name == QString("a") ? 400 : 321);
    }
    struct Case {
        const char* what;
        bool asked;
        bool discard;
        QString inUse;
    } cases[] = {
        {"nothing", false, false, "b"},
        {"ticks", true, false, "a"},
        {"ticks", true, true, "b"},
        {"ticks, then saved", false, false, "b"},
        {"size, kept anyway", false, false, "b"},
        {"texture", true, false, "a"},
        {"texture unchanged", false, false, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (c.discard ? " discard" : ""));
        TfrmOptions dialog;
        dialog.Design().chkKeepSize->setChecked(std::string(c.what) == "size, kept anyway");
        TfmGallery& gallery = dialog.Gallery();
        gallery.Init();
        gallery.SkinsUpdate();
        ASSERT_EQ(gallery.ImgArr.size(), 2u);
        dialog.show();
        QTest::mouseClick(gallery.ImgArr[0], Qt::LeftButton);
        ASSERT_EQ(dialog.Skin().GetSettingFile(), fSkins + "Natural/a.clk");
        int asked = 0;
        dialog.AskDiscardSkin = [&](const QString& name) {
            EXPECT_EQ(name, "a");
            ++asked;
            return c.discard;
        };
        const std::string what = c.what;
        if (what.starts_with("ticks"))
            dialog.Design().seTicsWidth->SetValue(9);
        if (what == "ticks, then saved") {
            dialog.AskSkinFileName = [&](const QString&) {
                return fSkins + "Natural/a.clk";
            };
            dialog.sbSaveSettingsClick();
        }
        if (what == "size, kept anyway")
            dialog.Design().seSize->SetValue(222);
        if (what.starts_with("texture")) {
            QTimer::singleShot(0, [what] {
                auto* chooser = qobject_cast<TBrushDialog*>(QApplication::activeModalWidget());
                if (!chooser)
                    return;
                if (what == "texture")
                    chooser->LStyle->setCurrentRow(6); // "Cross"
                chooser->accept();
            });
            ClockScene::Overlay overlay; // as the clock's last full redraw left it
            ApplyTextureOverlay(Clock, overlay, [](const QString&) {});
            dialog.SetOverlayBrush(&overlay);
            dialog.bbPatternClick(); // OK in the texture chooser
        }
        QTest::mouseClick(gallery.ImgArr[1], Qt::LeftButton);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_EQ(dialog.Skin().GetSettingFile(), fSkins + "Natural/" + c.inUse + ".clk");
        if (c.asked && !c.discard && what == "ticks") {
            EXPECT_EQ(Clock.TicsWidth, 9) << "the edit stays";
        }
    }
}

// The thumbnails are reached and opened from the keyboard, and the skin in use is marked.
TEST_F(GalleryTest, TheKeyboardMovesThroughTheThumbnailsAndOpensOne) {
    for (const char* name : {"a", "b", "c", "d", "e"}) {
        picture("Natural", name);
        skin("Natural", name, 300 + name[0]);
    }
    TfrmOptions dialog;
    dialog.Design().chkKeepSize->setChecked(false);
    TfmGallery& gallery = dialog.Gallery();
    gallery.Init();
    gallery.SkinsUpdate();
    ASSERT_EQ(gallery.ImgArr.size(), 5u);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(gallery.ActiveIndex(), -1);

    gallery.ImgArr[0]->setFocus();
    ASSERT_TRUE(gallery.ImgArr[0]->hasFocus()) << "a thumbnail takes the focus";
    const auto press = [&](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
    };
    press(Qt::Key_Right);
    EXPECT_TRUE(gallery.ImgArr[1]->hasFocus());
    press(Qt::Key_Down);
    EXPECT_TRUE(gallery.ImgArr[4]->hasFocus());
    press(Qt::Key_Down); // no row below: stays
    EXPECT_TRUE(gallery.ImgArr[4]->hasFocus());
    press(Qt::Key_Return);
    EXPECT_EQ(dialog.Skin().GetSettingFile(), fSkins + "Natural/e.clk");
    EXPECT_EQ(Clock.Size, 300 + 'e');
    EXPECT_EQ(gallery.ActiveIndex(), 4);
    EXPECT_EQ(gallery.ImgArr[4]->accessibleDescription(), "in use");

    press(Qt::Key_Up);
    press(Qt::Key_Left);
    EXPECT_TRUE(gallery.ImgArr[0]->hasFocus());
    press(Qt::Key_Space);
    EXPECT_EQ(dialog.Skin().GetSettingFile(), fSkins + "Natural/a.clk");
    EXPECT_EQ(gallery.ActiveIndex(), 0) << "one thumbnail marked";
    EXPECT_EQ(gallery.ImgArr[4]->accessibleDescription(), "");
    gallery.ImgArr[2]->setFocus();
    gallery.SkinsUpdate();
    EXPECT_EQ(gallery.ActiveIndex(), 0) << "marked again when the gallery is rebuilt";
    EXPECT_TRUE(gallery.ImgArr[0]->hasFocus()) << "the focus stays in the grid, on the skin in use";
}

// A thumbnail is read for the screen's scale, with as many device pixels as it covers.
TEST_F(GalleryTest, ThumbnailsAreReadForTheScreensScale) {
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    const QString file = fSkins + "Natural/big.jpg";
    ASSERT_TRUE(picture.save(file, "JPG"));
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap thumbnail = TfmGallery::ReadThumbnail(file, ratio);
        EXPECT_EQ(thumbnail.size(), QSize(120, 120) * ratio) << ratio;
        EXPECT_DOUBLE_EQ(thumbnail.devicePixelRatio(), ratio);
    }
}
