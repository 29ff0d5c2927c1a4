/*
 * Shows the skin galleries. A tab bar holds one tab per folder under "Skins", above a scroll area
 * whose blue inner widget holds a grid of thumbnail labels. Changing tab runs SkinsUpdate, which
 * deletes the old thumbnails and creates one for each JPEG that has a matching .clk file, Columns
 * to a row at Pitch spacing. Thumbnails report clicks through OnImageClick with their skin name
 * and pass the focus to neighbours through ImgArr. SetActiveSkin records the skin in use, and
 * markActiveSkin frames the thumbnail whose absolute skin path matches it.
 */
#include "GalleryFrame.h"

#include "storage/DataLocations.h"
#include "storage/FolderListing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// A thumbnail that opens its skin on a left click, or from the keyboard with Enter or Space;
// the arrow keys move to its neighbours. The skin in use wears a frame.
class Thumbnail : public QLabel {
public:
    std::function<void()> clicked;
    std::function<void(int key)> moved;
    bool inUse = false;
    QString file;    // the picture, read again for a screen of another scale
    qreal ratio = 1; // the device pixel ratio it was last read for

    Thumbnail() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A release counts only inside the label, so pressing and then dragging off cancels the
        // click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked)
            clicked();
        QLabel::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (clicked)
                clicked();
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (moved)
                moved(event->key());
            return;
        default:
            QLabel::keyPressEvent(event);
        }
    }
    void paintEvent(QPaintEvent* event) override {
        // The picture is read again from file when the label is painted at a device pixel ratio
        // other than the one it was read for.
        if (devicePixelRatioF() != ratio) {
            ratio = devicePixelRatioF();
            // A picture gone since keeps the one shown.
            const QPixmap picture = TfmGallery::ReadThumbnail(file, ratio);
            if (!picture.isNull())
                setPixmap(picture);
        }
        QLabel::paintEvent(event);
        QPainter painter(this);
        if (inUse) {
            // A 3-pixel pen centred on a rectangle inset by 1 keeps the frame inside the label's
            // edges.
            painter.setPen(QPen(QColor(255, 204, 0), 3));
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
        if (hasFocus()) {
            // The dotted focus mark sits 5 pixels in, inside the gold frame.
            painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(5, 5, -6, -6));
        }
    }
};
} // namespace

TfmGallery::TfmGallery(QWidget* parent)
    : QWidget(parent)
    , tbSkins(new QTabBar)
    , ScrollBox1(new QScrollArea)
    , fArea(new QWidget) {
    setObjectName(QStringLiteral("fmGallery1"));
    tbSkins->setExpanding(false);
    tbSkins->setDrawBase(false);
    fArea->setAutoFillBackground(true);
    QPalette blue = fArea->palette();
    blue.setColor(QPalette::Window, QColor(51, 102, 153));
    fArea->setPalette(blue);
    fArea->setCursor(Qt::PointingHandCursor);
    ScrollBox1->setWidget(fArea);
    // A resizable widget with no horizontal bar takes the viewport's width. The minimum height set
    // in SkinsUpdate is what lets it scroll vertically.
    ScrollBox1->setWidgetResizable(true);
    ScrollBox1->setFrameShape(QFrame::StyledPanel);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setPalette(blue);
    ScrollBox1->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbSkins);
    layout->addWidget(ScrollBox1, 1);
    connect(tbSkins, &QTabBar::currentChanged, this, [this] { SkinsUpdate(); });
}

void TfmGallery::Init() {
    // Blocking the signals keeps removeTab and addTab from running SkinsUpdate once per change.
    // The grid itself is not rebuilt here.
    const QSignalBlocker quiet(tbSkins);
    while (tbSkins->count() > 0)
        tbSkins->removeTab(0);
    QStringList folders;
    GetDirsFromDirectory(QueryPath(QStringLiteral("Skins")), folders);
    for (const QString& folder : folders)
        tbSkins->addTab(folder);
}

QStringList TfmGallery::Galleries() const {
    QStringList names;
    for (int i = 0; i < tbSkins->count(); ++i)
        names << tbSkins->tabText(i);
    return names;
}

QString TfmGallery::ActiveSkinDir() const {
    // The index is -1 when the bar has no tabs.
    if (tbSkins->currentIndex() < 0)
        return {};
    return QueryPath(QStringLiteral("Skins")) + tbSkins->tabText(tbSkins->currentIndex()) +
           QDir::separator();
}

void TfmGallery::ClearImages() {
    // Deleting the labels removes them from fArea. The minimum height drops to 0 so that an empty
    // gallery does not scroll.
    for (QLabel* image : ImgArr)
        delete image;
    ImgArr.clear();
    fArea->setMinimumHeight(0);
}

void TfmGallery::SkinsUpdate() {
    // A thumbnail with the focus goes with the old grid: the new grid takes it over.
    const bool hadFocus = fArea->isAncestorOf(QApplication::focusWidget());
    ClearImages();
    const QString dir = ActiveSkinDir();
    QStringList pictures;
    // With no gallery, or a listing that fails, the grid stays empty and any lost focus goes to
    // the tab bar.
    if (dir.isEmpty() || !GetFilesFromDirectory(dir, QStringLiteral("*.jpg"), pictures)) {
        if (hadFocus)
            tbSkins->setFocus(Qt::OtherFocusReason);
        return;
    }
    const qreal ratio = fArea->devicePixelRatioF();
    for (const QString& picture : pictures) {
        const QString name = QFileInfo(picture).completeBaseName();
        // Only pictures with a skin of the same base name become thumbnails; for example,
        // "Sun.jpg" needs "Sun.clk".
        if (!QFileInfo(dir + name + QStringLiteral(".clk")).isFile())
            continue;
        // A thumbnail that cannot be read is left out; the others still show.
        const QPixmap image = ReadThumbnail(dir + picture, ratio);
        if (image.isNull())
            continue;
        // n counts thumbnails placed, not files seen, so skipped files leave no gaps. For example,
        // the fifth thumbnail (n = 4) goes to column 1, row 1, at (122, 122).
        const int n = int(ImgArr.size());
        auto* thumbnail = new Thumbnail;
        thumbnail->setParent(fArea);
        thumbnail->setGeometry((n % Columns) * Pitch, (n / Columns) * Pitch, Side, Side);
        thumbnail->file = dir + picture;
        thumbnail->ratio = ratio;
        thumbnail->setPixmap(image);
        // The tooltip holds the skin name, which markActiveSkin reads back to build the skin's
        // path.
        thumbnail->setToolTip(name);
        thumbnail->setAccessibleName(name);
        thumbnail->clicked = [this, name] {
            if (OnImageClick)
                OnImageClick(name);
        };
        // Left and Right step by 1 and cross rows: from n = 3, Left goes to 2 at the end of the
        // row above. Up and Down step by Columns. A target outside ImgArr, such as Up from the
        // first row, is ignored.
        thumbnail->moved = [this, n](int key) {
            const int step = key == Qt::Key_Left    ? -1
                             : key == Qt::Key_Right ? 1
                             : key == Qt::Key_Up    ? -Columns
                                                    : Columns;
            const int next = n + step;
            if (next >= 0 && next < int(ImgArr.size())) {
                ImgArr[std::size_t(next)]->setFocus(Qt::TabFocusReason);
                ScrollBox1->ensureWidgetVisible(ImgArr[std::size_t(next)], 0, 0);
            }
        };
        thumbnail->show();
        // The position in ImgArr equals n, which the moved handler relies on.
        ImgArr.push_back(thumbnail);
    }
    markActiveSkin();
    // Every row is reachable: the area grows and scrolls.
    const int rows = (int(ImgArr.size()) + Columns - 1) / Columns;
    fArea->setMinimumHeight(rows * Pitch);
    if (hadFocus && !ImgArr.empty())
        ImgArr[std::size_t(std::max(0, ActiveIndex()))]->setFocus(Qt::OtherFocusReason);
    else if (hadFocus)
        tbSkins->setFocus(Qt::OtherFocusReason);
}

void TfmGallery::SetActiveSkin(const QString& path) {
    // The path is stored absolute so it can be compared with the absolute path built for each
    // thumbnail.
    fActiveSkin = QFileInfo(path).absoluteFilePath();
    markActiveSkin();
}

int TfmGallery::ActiveIndex() const {
    for (std::size_t i = 0; i < ImgArr.size(); ++i)
        if (static_cast<const Thumbnail*>(ImgArr[i])->inUse)
            return int(i);
    return -1;
}

QPixmap TfmGallery::ReadThumbnail(const QString& file, qreal ratio) {
    QImageReader reader(file);
    // For example, ratio 2 asks for 240x240 device pixels, shown at 120x120.
    const QSize size = QSize(Side, Side) * ratio;
    QImage image;
    if (ratio == 1) {
        // The decoder's own quick reduction, as plain screens have always shown it.
        reader.setScaledSize(size);
        image = reader.read();
    } else {
        // A denser screen shows the picture's own detail, smoothed from the full picture.
        image = reader.read();
        if (!image.isNull())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // A failed read gives a null image and so a null pixmap, which SkinsUpdate skips and
    // paintEvent ignores.
    QPixmap thumbnail = QPixmap::fromImage(image);
    thumbnail.setDevicePixelRatio(ratio);
    return thumbnail;
}

void TfmGallery::markActiveSkin() {
    const QString dir = ActiveSkinDir();
    for (QLabel* image : ImgArr) {
        auto* thumbnail = static_cast<Thumbnail*>(image);
        const QString skin = dir + thumbnail->toolTip() + QStringLiteral(".clk");
        // A thumbnail of a skin in another folder, or any thumbnail when no skin is set, stays
        // unmarked. update() repaints the frame.
        thumbnail->inUse = QFileInfo(skin).absoluteFilePath() == fActiveSkin;
        thumbnail->setAccessibleDescription(thumbnail->inUse ? QStringLiteral("in use")
                                                             : QString());
        thumbnail->update();
    }
}
