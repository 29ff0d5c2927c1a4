#pragma once

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QTabBar;

// The skin galleries: one tab per folder under "Skins", and for the selected one a grid of the
// skins' thumbnails; a click on one, or Enter or Space on the one with the focus, opens that skin.
class TfmGallery : public QWidget {
    Q_OBJECT
public:
    explicit TfmGallery(QWidget* parent = nullptr);

    static constexpr int Side = 120;
    static constexpr int Pitch = 122;
    static constexpr int Columns = 3;

    // The gallery tabs from the folders under "Skins".
    void Init();
    // The selected gallery's folder with a trailing separator; empty when there is no gallery.
    QString ActiveSkinDir() const;
    void ClearImages();
    // Rebuilds the thumbnails of the selected gallery.
    void SkinsUpdate();
    QStringList Galleries() const;
    // The skin in use, whose thumbnail is marked wherever it shows.
    void SetActiveSkin(const QString& path);
    // The marked thumbnail's place in ImgArr, or -1.
    int ActiveIndex() const;
    // The picture `file` as a thumbnail for `ratio` device pixels per pixel; null when it cannot
    // be read.
    static QPixmap ReadThumbnail(const QString& file, qreal ratio);

    // Called with the clicked thumbnail's skin name (the file's base name).
    std::function<void(const QString& name)> OnImageClick;

    QTabBar* tbSkins;
    QScrollArea* ScrollBox1; // scrolls the chosen gallery's thumbnails
    // The thumbnails in placement order.
    std::vector<QLabel*> ImgArr;

private:
    void markActiveSkin();

    QWidget* fArea;
    QString fActiveSkin;
};
