/*
 * Builds the skin design page, lays its controls out in titled groups, and copies a clock skin
 * (TClock) into those controls and back out again. FillFrom loads a skin into the controls, and
 * CopyInto writes the controls back into a skin. The fFontPicked flag links the two: FillFrom
 * clears it, a font chosen from the list sets it, and CopyInto writes the font name only while it
 * is set. The two shape flags travel through the shape radio ids, and the "Show seconds" box is
 * the inverse of DigitSec in both directions. The options that outlast a skin sit below a hatched
 * strip, on a sunken panel with its own window colour.
 */
#include "SkinDesignPage.h"

#include "BrushDlg.h"
#include "face/DigitalReadout.h"
#include "face/PatternBrush.h"
#include "widgets/ColorButton.h"
#include "widgets/LayoutRow.h"
#include "widgets/ScaledIcon.h"
#include "widgets/SpinEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Ids of the shape radio buttons, in the order the captions are passed to Radios, so button id 0
// is Circular, 1 Square and 2 Rounded.
enum Shape { Circular, Square, Rounded };

// The group box takes the layout as its own through setLayout, so callers pass a fresh layout and
// never reuse it.
QGroupBox* Group(const QString& title, QLayout* inside) {
    auto* box = new QGroupBox(title);
    // Tight insides: the page must fit the dialog's width without a sideways scroll.
    inside->setContentsMargins(4, 1, 4, 2);
    inside->setSpacing(2);
    box->setLayout(inside);
    return box;
}

// The silver cross-hatched strip with a white outline between the skin's rows and the options
// that outlive it.
class DecorativeStrip : public QWidget {
public:
    DecorativeStrip() { setFixedHeight(8); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), Qt::white);
        // The cross-hatch brush paints only its lines, so the white shows through the gaps.
        // Starting one pixel in from each edge leaves the white outline around the hatch.
        painter.fillRect(rect().adjusted(1, 1, -1, -1),
                         QBrush(QColor(192, 192, 192), Qt::DiagCrossPattern));
    }
};

// Each button's id is the index of its caption. The first button is checked at once, so checkedId
// starts at 0 rather than -1. The captions must not be empty, or button(0) has nothing to return.
QButtonGroup* Radios(QBoxLayout* into, const QStringList& captions, QWidget* owner) {
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions[i]);
        group->addButton(button, i);
        into->addWidget(button);
    }
    group->button(0)->setChecked(true);
    return group;
}
} // namespace

// Each spin edit's range is fixed here, for example 50 to 1000 for the size. CopyInto relies on
// the size range when it clamps the value.
SkinDesignPage::SkinDesignPage(QWidget* parent)
    : QWidget(parent)
    , seTransparency(new TSpinEdit(0, 50))
    , seSize(new TSpinEdit(50, 1000))
    , bbPattern(new QPushButton(QStringLiteral(" Texture")))
    , bbHourStC(
          new TColorButton(QStringLiteral(" First"), QStringLiteral("First color for hours band")))
    , seHourMdC(new TSpinEdit(5, 95))
    , bbHourEndC(
          new TColorButton(QStringLiteral(" Last"), QStringLiteral("Last color for hours band")))
    , bbMinStC(new TColorButton(QStringLiteral(" First"),
                                QStringLiteral("First color for minutes band")))
    , seMinMdC(new TSpinEdit(5, 95))
    , bbMinEndC(
          new TColorButton(QStringLiteral(" Last"), QStringLiteral("Last color for minutes band")))
    , bbTicsColor(new TColorButton(QStringLiteral(" Color"), QStringLiteral("Choose tics color")))
    , seTicsWidth(new TSpinEdit(1, 30))
    , cbSecStyle(new QComboBox)
    , bbSecColor(
          new TColorButton(QStringLiteral(" Color"), QStringLiteral("Choose second hand color")))
    , bbBgColor(new TColorButton(QStringLiteral(" Background Color"),
                                 QStringLiteral("Choose tics band color")))
    , seInnerEdge(new TSpinEdit(5, 95))
    , seOuterEdge(new TSpinEdit(20, 95))
    , cbDigPosition(new QComboBox)
    , seDigSize(new TSpinEdit(10, 100))
    , chkDigSec(new QCheckBox(QStringLiteral("Show seconds")))
    , bbDigColor(
          new TColorButton(QStringLiteral(" Color"), QStringLiteral("Digital clock font color")))
    , cbFontNames(new QComboBox)
    , chkLastPos(new QCheckBox(QStringLiteral("Save last pos. on exit")))
    , chkKeepSize(new QCheckBox(QStringLiteral("Permanent clock size")))
    , chkStayOnTop(new QCheckBox(QStringLiteral("Always On Top")))
    , chkRandomSkin(new QCheckBox(QStringLiteral("Random Skin from")))
    , chkStartWithDesktop(new QCheckBox(QStringLiteral("Start with the desktop")))
    , cbRandomSkinGallery(new QComboBox)
    , sbSaveSettings(new QPushButton(QStringLiteral("Save skin as..."))) {
    setObjectName(QStringLiteral("tsSkinDesigner"));
    // Every group and widget added to this layout becomes a child of the page, which then owns it.
    auto* page = new QVBoxLayout(this);
    page->setSpacing(1);
    page->setContentsMargins(4, 3, 4, 3);

    auto* shapes = new QHBoxLayout;
    shapes->setSpacing(0);
    // The radio ids match the Shape enum, which FillFrom and CopyInto use to read and set the
    // shape.
    rgShape = Radios(
        shapes, {QStringLiteral("Circular"), QStringLiteral("Square"), QStringLiteral("Rounded")},
        this);
    QGroupBox* shapeBox = Group(QStringLiteral(" Shape "), shapes);
    shapeBox->setToolTip(QStringLiteral("Choose a clock shape"));
    auto* top = new QHBoxLayout;
    top->setSpacing(4);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(shapeBox);
    top->addWidget(Group(QStringLiteral("Transparency [%] "), LayoutRow(seTransparency)));
    page->addLayout(top);

    bbPattern->setToolTip(QStringLiteral("Overlaped texture"));
    // The zigzag pattern enlarged pixel by pixel for each scale, never blurred.
    bbPattern->setIcon(ScaledIcon(
        [](qreal ratio) {
            QImage zigzag;
            GetPatternBrush(5, zigzag);
            return TexturePreview(zigzag, zigzag.size(), ratio);
        },
        bbPattern->devicePixelRatioF()));
    sbSaveSettings->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QHBoxLayout* general = LayoutRow(QStringLiteral("Size"), seSize, QStringLiteral("pixels"));
    general->addWidget(bbPattern);
    page->addWidget(Group(QStringLiteral(" General "), general));
    page->addWidget(Group(QStringLiteral(" Hours Colors (inner band) "),
                          LayoutRow(bbHourStC, QStringLiteral("Middle color pos."), seHourMdC,
                                    QStringLiteral("%"), bbHourEndC)));
    page->addWidget(Group(QStringLiteral(" Minutes Colors (outer band) "),
                          LayoutRow(bbMinStC, QStringLiteral("Middle color pos."), seMinMdC,
                                    QStringLiteral("%"), bbMinEndC)));

    cbSecStyle->addItems(
        {QStringLiteral("Empty Circle"), QStringLiteral("Full Circle"), QStringLiteral("Star"),
         QStringLiteral("None"), QStringLiteral("Empty Square"), QStringLiteral("Full Square"),
         QStringLiteral("Cross"), QStringLiteral("Diamond"), QStringLiteral("Triangle")});
    cbSecStyle->setMaxVisibleItems(10);
    cbSecStyle->setToolTip(QStringLiteral("Choose second hand shape"));
    // The box is sized for about 7 characters rather than its longest item, so the Seconds group
    // stays narrow beside the Tics group.
    cbSecStyle->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbSecStyle->setMinimumContentsLength(7);
    auto* ticksAndSeconds = new QHBoxLayout;
    ticksAndSeconds->setSpacing(4);
    ticksAndSeconds->setContentsMargins(0, 0, 0, 0);
    ticksAndSeconds->addWidget(
        Group(QStringLiteral(" Tics with width "), LayoutRow(bbTicsColor, seTicsWidth)));
    ticksAndSeconds->addWidget(
        Group(QStringLiteral(" Seconds "), LayoutRow(cbSecStyle, bbSecColor)));
    page->addLayout(ticksAndSeconds);
    page->addWidget(Group(QStringLiteral(" Tics Band (middle) "),
                          LayoutRow(bbBgColor, QStringLiteral("From"), seInnerEdge,
                                    QStringLiteral("%  to"), seOuterEdge, QStringLiteral(" %"))));

    cbDigPosition->addItems({QStringLiteral("Off"), QStringLiteral("Top"), QStringLiteral("Middle"),
                             QStringLiteral("Bottom")});
    cbDigPosition->setToolTip(QStringLiteral("Digilal clock position/Off"));
    QStringList fonts = QFontDatabase::families();
    // Sorting only orders the list for the user; FillFrom finds a family by its exact text, so the
    // order does not affect matching.
    std::sort(fonts.begin(), fonts.end());
    cbFontNames->addItems(fonts);
    cbFontNames->setMaxVisibleItems(16);
    // Long family names must not widen the page; the open list shows them whole.
    cbFontNames->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbFontNames->setMinimumContentsLength(16);
    cbRandomSkinGallery->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbRandomSkinGallery->setMinimumContentsLength(5);
    cbFontNames->setToolTip(QStringLiteral("Digital clock font"));
    // Connected before the dialog's own handler, which writes the pick into the skin.
    connect(cbFontNames, &QComboBox::activated, this, [this] { fFontPicked = true; });
    auto* digital = new QVBoxLayout;
    digital->addLayout(LayoutRow(QStringLiteral("Pos."), cbDigPosition, QStringLiteral("Size"),
                                 seDigSize, QStringLiteral("%"), chkDigSec));
    // The font on a row of its own rather than in a frame within the frame: the page must show
    // whole at the dialog's size.
    digital->addLayout(LayoutRow(QStringLiteral("Font"), bbDigColor, cbFontNames));
    page->addWidget(Group(QStringLiteral(" Digital Clock "), digital));
    page->addWidget(new DecorativeStrip);

    auto* permanent = new QVBoxLayout;
    chkStayOnTop->setToolTip(QStringLiteral("The clock stays above all"));
    // These boxes are not part of the skin: FillFrom and CopyInto never touch them.
    for (QCheckBox* box : {chkLastPos, chkKeepSize, chkStayOnTop})
        permanent->addWidget(box);
    // Checked by default until they are set from elsewhere.
    chkLastPos->setChecked(true);
    chkKeepSize->setChecked(true);
    permanent->addLayout(LayoutRow(chkRandomSkin, cbRandomSkinGallery));
    chkStartWithDesktop->setToolTip(QStringLiteral("Start the clock when you log in"));
    permanent->addWidget(chkStartWithDesktop);
    // The gallery list starts disabled; nothing on this page enables it.
    cbRandomSkinGallery->setEnabled(false);
    QGroupBox* permanentBox = Group(QStringLiteral(" Permanent Options "), permanent);
    auto* formats = new QHBoxLayout;
    // Format ids are 0 for AMPM and 1 for 24.
    rgDigFormat = Radios(formats, {QStringLiteral("AMPM"), QStringLiteral("24")}, this);
    auto* right = new QVBoxLayout;
    right->addWidget(Group(QStringLiteral(" Digital Format "), formats));
    right->addStretch();
    right->addWidget(sbSaveSettings);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("permanentPanel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    // A copy of the panel's palette with only the window colour changed; together with
    // setAutoFillBackground this tints the panel behind both groups.
    QPalette light = panel->palette();
    light.setColor(QPalette::Window, QColor(244, 243, 234));
    panel->setPalette(light);
    auto* bottom = new QHBoxLayout(panel);
    bottom->setSpacing(4);
    bottom->setContentsMargins(3, 2, 3, 3);
    bottom->addWidget(permanentBox, 1);
    bottom->addLayout(right);
    page->addWidget(panel);
    page->addStretch();
}

// Returns all eight colour buttons the constructor builds, in a fixed order; the scale spin edits
// and other controls are not included.
QList<TColorButton*> SkinDesignPage::ColorButtons() const {
    return {bbHourStC, bbHourEndC,  bbMinStC,   bbMinEndC,
            bbBgColor, bbTicsColor, bbSecColor, bbDigColor};
}

// Sets each control from the skin. Combo indices that fall outside a list become -1, which shows a
// blank box instead of a wrong entry.
void SkinDesignPage::FillFrom(const TClock& c) {
    bbHourStC->SetColor(c.InnerBand.StColor);
    seHourMdC->SetValue(c.InnerBand.MidColor);
    bbHourEndC->SetColor(c.InnerBand.EndColor);
    seInnerEdge->SetValue(c.InnerBand.Edge);
    bbMinStC->SetColor(c.OuterBand.StColor);
    seMinMdC->SetValue(c.OuterBand.MidColor);
    bbMinEndC->SetColor(c.OuterBand.EndColor);
    seOuterEdge->SetValue(c.OuterBand.Edge);
    bbBgColor->SetColor(c.MidBandColor);
    bbTicsColor->SetColor(c.TicsColor);
    seTicsWidth->SetValue(c.TicsWidth);
    bbSecColor->SetColor(c.SecColor);
    seTransparency->SetValue(c.Trans);
    seSize->SetValue(c.Size);
    // SqrShape false gives Circular whatever Rounded holds. SqrShape and Rounded both true give
    // Rounded. SqrShape true with Rounded false gives Square.
    rgShape->button(!c.SqrShape ? Circular : c.Rounded ? Rounded : Square)->setChecked(true);
    // With nine styles listed, a SecStyle of 12 or -3 gives index -1. CopyInto then writes -1 back
    // unless the user picks a style.
    cbSecStyle->setCurrentIndex(c.SecStyle >= 0 && c.SecStyle < cbSecStyle->count() ? c.SecStyle
                                                                                    : -1);
    // The bound 4 is the number of items: Off, Top, Middle and Bottom.
    cbDigPosition->setCurrentIndex(c.Digit.Position >= 0 && c.Digit.Position < 4 ? c.Digit.Position
                                                                                 : -1);
    seDigSize->SetValue(c.Digit.Size);
    // A family this system lacks shows as the one drawn in its place, never as the last skin's.
    int font =
        cbFontNames->findText(c.Digit.FontName.text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (font < 0)
        font = cbFontNames->findText(ReadoutFamily(c), Qt::MatchExactly | Qt::MatchCaseSensitive);
    cbFontNames->setCurrentIndex(font);
    // activated fires only on a user's choice, never on setCurrentIndex. Clearing the flag here
    // means a pick made for an earlier skin is not written into this one.
    fFontPicked = false;
    bbDigColor->SetColor(c.Digit.Color);
    // The box is the inverse of DigitSec: a skin with DigitSec false shows "Show seconds" checked.
    chkDigSec->setChecked(!c.DigitSec);
}

// Writes back the same fields FillFrom reads, with the colours taken from each colour button's
// Tag.
void SkinDesignPage::CopyInto(TClock& c) const {
    // The brace order is first colour, middle position, last colour, edge, the same order in which
    // FillFrom reads the band fields.
    c.InnerBand = {bbHourStC->Tag, seHourMdC->Value(), bbHourEndC->Tag, seInnerEdge->Value()};
    c.OuterBand = {bbMinStC->Tag, seMinMdC->Value(), bbMinEndC->Tag, seOuterEdge->Value()};
    c.MidBandColor = bbBgColor->Tag;
    c.TicsColor = bbTicsColor->Tag;
    c.TicsWidth = seTicsWidth->Value();
    // Circular gives SqrShape false and Rounded false. Square gives true and false, and Rounded
    // gives true and true, matching the mapping in FillFrom.
    c.SqrShape = rgShape->checkedId() != Circular;
    c.Rounded = rgShape->checkedId() == Rounded;
    c.SecColor = bbSecColor->Tag;
    c.SecStyle = cbSecStyle->currentIndex();
    // A typed value outside the spin's range is pulled back into it: 2000 becomes 1000 and 20
    // becomes 50.
    c.Size = std::clamp(seSize->Value(), seSize->MinValue(), seSize->MaxValue());
    // Clamping before the cast keeps a typed 300 at 255; cast directly, 300 would wrap to 44.
    c.Trans = std::uint8_t(std::clamp(seTransparency->Value(), 0, 255)); // typed text never wraps
    c.Digit.Position = cbDigPosition->currentIndex();
    c.Digit.Size = seDigSize->Value();
    // Only a font the user picked is written: a stand-in for a missing one is not.
    if (fFontPicked)
        c.Digit.FontName.setText(cbFontNames->currentText().left(30));
    c.Digit.Color = bbDigColor->Tag;
    // The inverse again: a checked "Show seconds" stores DigitSec as false.
    c.DigitSec = !chkDigSec->isChecked();
}
