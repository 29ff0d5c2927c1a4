#include "GalleryFrame.h"

#include "storage/DataLocations.h"
#include "storage/FolderListing.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// A thumbnail that reports a left click.
class Thumbnail : public QLabel {
public:
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            clicked)
            clicked();
        QLabel::mouseReleaseEvent(event);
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
    if (tbSkins->currentIndex() < 0)
        return {};
    return QueryPath(QStringLiteral("Skins")) + tbSkins->tabText(tbSkins->currentIndex()) +
           QDir::separator();
}

void TfmGallery::ClearImages() {
    for (QLabel* image : ImgArr)
        delete image;
    ImgArr.clear();
    fArea->setMinimumHeight(0);
}

void TfmGallery::SkinsUpdate() {
    ClearImages();
    const QString dir = ActiveSkinDir();
    QStringList pictures;
    if (dir.isEmpty() || !GetFilesFromDirectory(dir, QStringLiteral("*.jpg"), pictures))
        return;
    for (const QString& picture : pictures) {
        const QString name = QFileInfo(picture).completeBaseName();
        if (!QFileInfo(dir + name + QStringLiteral(".clk")).isFile())
            continue;
        // A thumbnail that cannot be read is left out; the others still show.
        QImageReader reader(dir + picture);
        reader.setScaledSize(QSize(Side, Side));
        const QImage image = reader.read();
        if (image.isNull())
            continue;
        const int n = int(ImgArr.size());
        auto* thumbnail = new Thumbnail;
        thumbnail->setParent(fArea);
        thumbnail->setGeometry((n % Columns) * Pitch, (n / Columns) * Pitch, Side, Side);
        thumbnail->setPixmap(QPixmap::fromImage(image));
        thumbnail->setToolTip(name);
        thumbnail->clicked = [this, name] {
            if (OnImageClick)
                OnImageClick(name);
        };
        thumbnail->show();
        ImgArr.push_back(thumbnail);
    }
    // Every row is reachable: the area grows and scrolls.
    const int rows = (int(ImgArr.size()) + Columns - 1) / Columns;
    fArea->setMinimumHeight(rows * Pitch);
}
