/*
 * Runs the texture chooser over a clock overlay brush held by reference. The fill list (hatches
 * and patterns), the picture button with its preview, the colour button and the transparency field
 * each write straight into the brush, bump its generation and raise brushChanged so the clock
 * repaints at once. On the program's own show, the brush and the global TexIndex and TexFile are
 * backed up, and reject puts them back. EditOverlayBrush seeds the dialog from those globals
 * before exec and copies the brush colour into the skin afterwards.
 */
#include "BrushDlg.h"

#include "face/ClockRecord.h"
#include "face/PatternBrush.h"
#include "face/TextureEntry.h"
#include "face/TextureOverlay.h"
#include "storage/DataLocations.h"
#include "widgets/ErrorReport.h"
#include "widgets/PictureFileDialog.h"
#include "widgets/SpinEdit.h"

#include <QColorDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {
const QString BrowseCaption = QStringLiteral("B&rowse...");
const QString ClearCaption = QStringLiteral("Clea&r");

// Entries from TextureEntry::FirstPattern up to, but not including, TextureEntry::Count are bitmap
// patterns. Every lower entry maps to a Qt brush style through TextureEntry::Hatch.
bool isPatternEntry(int n) {
    return n >= TextureEntry::FirstPattern && n < TextureEntry::Count;
}

// Pattern bitmaps are numbered from zero at the first pattern entry. GetPatternBrush fills the
// image passed to it.
QImage pattern(int entry) {
    QImage picture;
    GetPatternBrush(entry - TextureEntry::FirstPattern, picture);
    return picture;
}

// A row: the selection or row colour, a swatch of the fill in black on white (none for
// "None"), then the caption.
class FillRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int entry = index.row();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QRect row = option.rect;
        p->save();
        p->fillRect(row, selected ? palette.highlight() : palette.base());
        // Row 1 gets no swatch. The swatch is inset 2 pixels and runs from left+2 to left+15. Its
        // brush origin is set to its own corner, so the pattern starts at the same point in every
        // row.
        if (entry != 1) {
            const QRect swatch(QPoint(row.left() + 2, row.top() + 2),
                               QPoint(row.left() + 15, row.bottom() - 2));
            // White goes down first, so hatch lines and pattern pixels show black on white
            // whatever the row colour is.
            p->fillRect(swatch, Qt::white);
            p->setBrushOrigin(swatch.topLeft());
            if (isPatternEntry(entry))
                p->fillRect(swatch, QBrush(pattern(entry)));
            else
                p->fillRect(swatch, QBrush(Qt::black, TextureEntry::Hatch(entry)));
        }
        p->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        // The caption starts 20 pixels in, past the swatch.
        p->drawText(row.adjusted(20, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                    index.data().toString());
        p->restore();
    }

    // Every row is 16 pixels high, which is the swatch's height plus its insets. Together with
    // setUniformItemSizes, the list need not measure each row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), 16};
    }
};
} // namespace

TBrushDialog::TBrushDialog(ClockScene::Overlay& brush, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , ChooseColor([this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this);
        return chosen.isValid() ? std::optional(chosen) : std::nullopt;
    })
    , GetPictureFileName([this] { return ::GetPictureFileName(this); })
    , LStyle(new QListWidget(this))
    , BColor(new QPushButton(QStringLiteral("&Color..."), this))
    , Button2(new QPushButton(QStringLiteral("OK"), this))
    , Button3(new QPushButton(QStringLiteral("Cancel"), this))
    , GroupBox2(new QGroupBox(QStringLiteral("Image:"), this))
    , Button1(new QPushButton(QStringLiteral("&Image..."), GroupBox2))
    , Image1(new QLabel(GroupBox2))
    , GroupBox1(new QGroupBox(QStringLiteral(" Transperancy"), this))
    , SpinEdit1(new TSpinEdit(0, 100, GroupBox1))
    , TheBrush(brush) {
    setObjectName(QStringLiteral("BrushDialog"));
    setWindowTitle(QStringLiteral("Texture Editor"));
    setFixedSize(362, 164);

    // Rows follow TextureEntry numbering, so a row index is the entry number used by the rest of
    // the dialog.
    for (int n = 0; n < TextureEntry::Count; ++n)
        LStyle->addItem(TextureEntry::Caption(n));
    LStyle->setItemDelegate(new FillRowDelegate(LStyle));
    LStyle->setUniformItemSizes(true);
    LStyle->setGeometry(4, 4, 138, 151);
    BColor->setGeometry(159, 4, 81, 26);
    Button2->setGeometry(262, 4, 80, 26);
    Button2->setDefault(true);
    Button3->setGeometry(262, 43, 80, 27);
    GroupBox2->setGeometry(150, 35, 99, 122);
    Button1->setGeometry(9, 23, 80, 27);
    Image1->setGeometry(14, 60, 69, 52);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->installEventFilter(this);
    GroupBox1->setGeometry(256, 109, 92, 48);
    SpinEdit1->setGeometry(14, 20, 50, 23);
    SpinEdit1->setSingleStep(2);
    SpinEdit1->SetTypingEnabled(false);
    auto* percent = new QLabel(QStringLiteral("%"), GroupBox1);
    percent->move(70, 24);

    // Rows set by the program through SelectEntry are ignored here. Only a user's change of row
    // reloads the brush.
    connect(LStyle, &QListWidget::currentRowChanged, this, [this] {
        if (!fSelecting)
            LStyleClick();
    });
    // A click on the row already selected still chooses it, e.g. after a picture was loaded.
    connect(LStyle, &QListWidget::itemClicked, this, [this] { LStyleClick(); });
    connect(BColor, &QPushButton::clicked, this, &TBrushDialog::BColorClick);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(true); });
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button3, &QPushButton::clicked, this, &TBrushDialog::reject);
    connect(SpinEdit1, &TSpinEdit::changed, this, &TBrushDialog::SpinEdit1Change);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());
}

void TBrushDialog::SelectEntry(int index) {
    // fSelecting mutes the currentRowChanged handler for the length of setCurrentRow, so the
    // brush, TexIndex and TexFile keep their values.
    fSelecting = true;
    LStyle->setCurrentRow(index);
    fSelecting = false;
}

void TBrushDialog::LStyleClick() {
    // A row of -1 (no selection) changes nothing. Otherwise any picture and pattern are dropped
    // and the file is forgotten. A pattern entry then sets only the pattern, and the hatch keeps
    // its earlier value; any other entry sets the hatch.
    const int entry = LStyle->currentRow();
    if (entry < 0)
        return;
    TheBrush.picture = QImage();
    TheBrush.pattern = QImage();
    TexIndex = entry;
    TexFile.clear();
    if (isPatternEntry(entry))
        TheBrush.pattern = pattern(entry);
    else
        TheBrush.hatch = TextureEntry::Hatch(entry);
    CheckImageButton();
    RedrawShape();
    edited();
}

void TBrushDialog::Button1Click(bool withSender) {
    // With a pattern entry selected, the list returns to the entry of the hatch still held in the
    // brush, because the pattern is about to be cleared or covered by a picture.
    if (isPatternEntry(LStyle->currentRow())) {
        TexIndex = TextureEntry::HatchEntry(TheBrush.hatch);
        SelectEntry(TexIndex);
    }
    // In clear state the button reads "Clear". The picture or pattern goes, and CheckImageButton
    // then shows "Browse" again and empties TexFile.
    if (fClearState) {
        TheBrush.picture = QImage();
        TheBrush.pattern = QImage();
    } else {
        QString file;
        if (withSender) {
            file = GetPictureFileName();
        } else {
            // On opening, the stored file is looked up again. When it is missing, only a message
            // is shown and the brush stays as the list entry left it.
            file = FindTextureFile(TexFile);
            if (file.isEmpty())
                ErrorReport::Inform(QStringLiteral("Texture file not found."));
        }
        if (!file.isEmpty()) {
            const QImage picture(file);
            if (picture.isNull()) {
                // Everything stays as it was; the user may pick another file.
                ErrorReport::Show(QStringLiteral("Texture file cannot be read."), file);
                return;
            }
            TheBrush.picture = picture;
            TheBrush.pattern = QImage();
            TexFile = QFileInfo(file).absoluteFilePath();
        }
    }
    CheckImageButton();
    RedrawShape();
    edited();
}

void TBrushDialog::BColorClick() {
    // A cancelled chooser changes nothing and raises no signal.
    if (const auto chosen = ChooseColor(TheBrush.color)) {
        TheBrush.color = *chosen;
        edited();
    }
}

void TBrushDialog::SpinEdit1Change() {
    // The clamp keeps the brush within 0..100 whatever the field reports.
    TheBrush.transparency = std::clamp(SpinEdit1->Value(), 0, 100);
    edited();
}

void TBrushDialog::showEvent(QShowEvent* event) {
    // Only a show the program asks for takes the backup. A spontaneous show from the window
    // system, such as a restore from minimised, would otherwise overwrite it with edited values.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TBrushDialog::FormShow() {
    // This runs after EditOverlayBrush has seeded the dialog, so the backup already holds a
    // picture reloaded from TexFile.
    BackupBrush = Backup{TheBrush, TexIndex, TexFile};
    SelectEntry(TexIndex);
    CheckImageButton();
    RedrawShape();
}

bool TBrushDialog::eventFilter(QObject* watched, QEvent* event) {
    // The preview is drawn for one device pixel ratio. When the label is painted at another ratio,
    // as on a screen of another scale, the preview is redrawn first. This applies only while a
    // picture is shown.
    if (watched == Image1 && event->type() == QEvent::Paint && fClearState &&
        Image1->devicePixelRatioF() != fPreviewRatio)
        CheckImageButton();
    return QDialog::eventFilter(watched, event);
}

void TBrushDialog::CheckImageButton() {
    // A picture wins over a pattern in the preview. With neither, the button offers Browse and the
    // preview is emptied.
    const QImage& picture = TheBrush.picture.isNull() ? TheBrush.pattern : TheBrush.picture;
    fClearState = !picture.isNull();
    if (fClearState) {
        Button1->setText(ClearCaption);
        fPreviewRatio = Image1->devicePixelRatioF();
        // For example, a 69x52 label at ratio 2 gets a pixmap of at most 138x104 device pixels,
        // shown at 69x52.
        Image1->setPixmap(TexturePreview(picture, Image1->size(), fPreviewRatio));
    } else {
        Button1->setText(BrowseCaption);
        Image1->clear();
        TexFile.clear();
    }
}

void TBrushDialog::RedrawShape() {
    // The colour paints fill styles and patterns; a picture keeps its own.
    BColor->setEnabled(TheBrush.hatch != Qt::NoBrush || !TheBrush.pattern.isNull());
}

void TBrushDialog::reject() {
    // BackupBrush exists only once the dialog has been shown. Without it, only the transparency is
    // restored.
    if (BackupBrush) {
        // The generation keeps counting upward instead of rolling back, and edited() below bumps
        // it again, so receivers see a change even though the values are old ones.
        const quint64 generation = TheBrush.generation;
        TheBrush = BackupBrush->brush;
        TheBrush.generation = generation;
        TexIndex = BackupBrush->texIndex;
        TexFile = BackupBrush->texFile;
    }
    // The field only ever edited the brush. The skin's Clock.TexTransparency, which
    // EditOverlayBrush loaded into the field, is the value put back.
    TheBrush.transparency = std::clamp<qint32>(Clock.TexTransparency, 0, 100);
    edited();
    QDialog::reject();
}

void TBrushDialog::edited() {
    // The generation rises before the signal, so whatever brushChanged triggers already sees the
    // new value.
    ++TheBrush.generation;
    emit brushChanged();
}

bool EditOverlayBrush(QWidget* owner, ClockScene::Overlay& brush,
                      const std::function<void()>& brushChanged) {
    TBrushDialog dialog(brush, owner);
    QObject::connect(&dialog, &TBrushDialog::brushChanged, &dialog, brushChanged);
    // With no texture file, the stored entry is selected silently. Otherwise the file is reloaded
    // through Button1Click(false), whose errors are reported without stopping the dialog. Both
    // happen before showEvent, so the backup includes their result.
    if (TexFile.isEmpty())
        dialog.SelectEntry(TexIndex);
    else
        dialog.Button1Click(false);
    dialog.SpinEdit1->SetValue(Clock.TexTransparency);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // This runs however the dialog closed. After Cancel it copies the backed-up colour.
    Clock.TexColor = Color::FromQColor(brush.color);
    return ok;
}

QPixmap TexturePreview(const QImage& picture, const QSize& box, qreal ratio) {
    // Patterns are a few pixels: keep them crisp when enlarged.
    const Qt::TransformationMode mode =
        picture.width() <= PatternBrush::Side ? Qt::FastTransformation : Qt::SmoothTransformation;
    // The box is scaled by the ratio and the aspect ratio is kept. setDevicePixelRatio then makes
    // the pixmap lay out at the box's logical size.
    QPixmap preview = QPixmap::fromImage(picture.scaled(box * ratio, Qt::KeepAspectRatio, mode));
    preview.setDevicePixelRatio(ratio);
    return preview;
}

QString GetPictureFileName(QWidget* owner) {
    // Only .bmp files are offered, starting in the "Textures" folder.
    PictureFileDialog dialog(owner, QueryPath(QStringLiteral("Textures")),
                             QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("bmp"));
    return dialog.Choose();
}
