#pragma once

#include <QFileDialog>

class QLabel;

// A file-open dialog that previews the picture under the cursor beside the file list.
class PictureFileDialog : public QFileDialog {
    Q_OBJECT
public:
    PictureFileDialog(QWidget* owner, const QString& folder, const QString& filter,
                      const QString& defaultSuffix);

    // The chosen file, or an empty string when the user cancels.
    QString Choose();

private:
    void preview(const QString& path);

    QLabel* fPreview;
};
