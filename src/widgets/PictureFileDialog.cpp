/*
 * An open dialog for one existing file, with a fixed-size preview label beside the file list that
 * is redrawn on every currentChanged from a reading of the highlighted file. Choose runs the
 * dialog modally and returns the first selected path.
 */
#include "PictureFileDialog.h"

#include <QGridLayout>
#include <QImageReader>
#include <QLabel>

namespace {
constexpr QSize PreviewSize(160, 160);
} // namespace

PictureFileDialog::PictureFileDialog(QWidget* owner, const QString& folder, const QString& filter,
                                     const QString& defaultSuffix)
    : QFileDialog(owner, QString(), folder, filter)
    , fPreview(new QLabel) {
    // The preview pane lives inside the dialog, which only the widget-based dialog allows.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    setDefaultSuffix(defaultSuffix);

    fPreview->setFixedSize(PreviewSize);
    fPreview->setAlignment(Qt::AlignCenter);
    fPreview->setFrameShape(QFrame::StyledPanel);
    // The preview takes a new last column spanning all rows; if the layout is not a grid, no
    // preview is shown.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(fPreview, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &PictureFileDialog::preview);
}

QString PictureFileDialog::Choose() {
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty())
        return {};
    return selectedFiles().constFirst();
}

void PictureFileDialog::preview(const QString& path) {
    QImageReader reader(path);
    QSize size = reader.size();
    if (size.isValid()) {
        // This only shrinks and keeps the aspect: 400x200 becomes 160x80, while 100x50 stays
        // 100x50. A file whose size is unknown is read unscaled.
        size.scale(size.boundedTo(PreviewSize), Qt::KeepAspectRatio);
        reader.setScaledSize(size);
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        fPreview->clear();
    else
        fPreview->setPixmap(QPixmap::fromImage(picture));
}
