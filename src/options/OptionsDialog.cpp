#include "OptionsDialog.h"

#include "BrushDlg.h"
#include "GalleryFrame.h"
#include "HelpPages.h"
#include "SkinDesignPage.h"
#include "Snapshot.h"
#include "alarms/AlarmEditor.h"
#include "common/BrevalonError.h"
#include "face/SkinThumbnail.h"
#include "face/TextureOverlay.h"
#include "platform/Platform.h"
#include "storage/AtomicFile.h"
#include "widgets/ColorButton.h"
#include "widgets/ErrorReport.h"
#include "widgets/SpinEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace {
const char* const HomePage = "https://www.qt.io/";

// Tabs with less space around their captions.
class CompactTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace)
            return 8;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
    , ChooseColor([this](const QColor& initial) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(initial, this);
        return chosen.isValid() ? std::optional(chosen) : std::nullopt;
    })
    , AskSkinFileName([this](const QString& file) {
        QFileDialog dialog(this, QStringLiteral("Save skin as"), file,
                           QStringLiteral("Clock Skin (*.clk)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("clk"));
        dialog.selectFile(file);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().constFirst()
                   : QString();
    })
    , AskDiscardSkin([this](const QString& name) {
        return QMessageBox::question(this, QStringLiteral("Brevalon"),
                                     QStringLiteral("The skin \"%1\" was changed and not saved.\n"
                                                    "Open the other skin and discard the changes?")
                                         .arg(name),
                                     QMessageBox::Discard | QMessageBox::Cancel,
                                     QMessageBox::Cancel) == QMessageBox::Discard;
    })
    , bbClose(new QPushButton(QStringLiteral("Close the clock")))
    , stActiveSkin(new QLabel)
    , bbDone(new QPushButton(QStringLiteral("OK")))
    , PageControl1(new QTabWidget)
    , fDesign(new SkinDesignPage)
    , frAlarm(new TfrAlarm)
    , fmGallery1(new TfmGallery) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Brevalon Clock v3.3  -  Options"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setMinimumSize(380, 479);
    setMaximumWidth(410);
    resize(394, 657);

    // All four tabs fit the dialog's width, rather than hiding the last behind scroll arrows.
    PageControl1->setUsesScrollButtons(false);
    PageControl1->setIconSize(QSize(14, 14));
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(PageControl1->tabBar());
    PageControl1->tabBar()->setStyle(tabStyle);

    // The design page scrolls rather than crushing its rows when the dialog is made short.
    fDesignScroll = new QScrollArea;
    fDesignScroll->setWidget(fDesign);
    fDesignScroll->setWidgetResizable(true);
    fDesignScroll->setFrameShape(QFrame::NoFrame);
    PageControl1->addTab(fDesignScroll, style()->standardIcon(QStyle::SP_DesktopIcon),
                         QStringLiteral("Skin Design"));
    PageControl1->addTab(fmGallery1, style()->standardIcon(QStyle::SP_DirIcon),
                         QStringLiteral("Skin Galleries"));
    PageControl1->addTab(frAlarm, style()->standardIcon(QStyle::SP_MediaVolume),
                         QStringLiteral("  Alarms  "));
    PageControl1->addTab(MakeHelpPages(), style()->standardIcon(QStyle::SP_DialogHelpButton),
                         QStringLiteral("  Help   "));

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("bottomPanel"));
    panel->setFixedHeight(45);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    auto* bottom = new QHBoxLayout(panel);
    bottom->setContentsMargins(5, 5, 5, 5);
    bbClose->setFixedWidth(130);
    bbClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    bbDone->setFixedWidth(93);
    bbDone->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bbDone->setDefault(true);
    QFont skinFont(QStringLiteral("Arial"));
    skinFont.setPixelSize(15);
    stActiveSkin->setFont(skinFont);
    stActiveSkin->setAlignment(Qt::AlignCenter);
    stActiveSkin->setStyleSheet(QStringLiteral("color: blue; background: white;"));
    bottom->addWidget(bbClose);
    bottom->addWidget(stActiveSkin, 1);
    bottom->addWidget(bbDone);

    auto* StatusBar1 = new QLabel(QStringLiteral("<a href=\"%1\">Brevalon is built with Qt 6</a>")
                                      .arg(QLatin1String(HomePage)));
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    StatusBar1->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(panel);
    layout->addWidget(StatusBar1);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                 screen->availableGeometry())
                 .topLeft());

    SkinDesignPage& d = *fDesign;
    for (TColorButton* button : d.ColorButtons())
        connect(button, &QPushButton::clicked, this, [this, button] { bbHourStCClick(button); });
    for (TSpinEdit* input :
         {d.seTicsWidth, d.seSize, d.seHourMdC, d.seMinMdC, d.seTransparency, d.seDigSize})
        connect(input, &TSpinEdit::changed, this, [this] { bbHourStCClick(nullptr); });
    for (TSpinEdit* edge : {d.seInnerEdge, d.seOuterEdge})
        connect(edge, &TSpinEdit::changed, this, [this] {
            // While a skin fills the page its edges show as stored; Clock2Visual ties them after.
            if (fSkin.Locked)
                return;
            bbHourStCClick(nullptr);
            ApplyCrossBounds();
        });
    for (QComboBox* list : {d.cbSecStyle, d.cbDigPosition})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { bbHourStCClick(nullptr); });
    // Only the user's pick: the list also moves to show the font drawn for a missing one.
    connect(d.cbFontNames, &QComboBox::activated, this, [this] { bbHourStCClick(nullptr); });
    for (QCheckBox* box : {d.chkDigSec, d.chkStayOnTop})
        connect(box, &QCheckBox::clicked, this, [this] { bbHourStCClick(nullptr); });
    connect(d.rgShape, &QButtonGroup::idClicked, this, [this] { OKBtnClick(fDesign->rgShape); });
    connect(d.chkRandomSkin, &QCheckBox::toggled, d.cbRandomSkinGallery, &QWidget::setEnabled);
    connect(d.chkKeepSize, &QCheckBox::toggled, this, [this](bool on) { fSkin.KeepSize = on; });
    connect(d.chkStartWithDesktop, &QCheckBox::clicked, this, [this](bool on) {
        try {
            Platform::SetStartWithDesktop(on, Platform::ExecutablePath());
        } catch (const BrevalonError& error) {
            ErrorReport::Show(error);
        }
        ShowStartWithDesktop();
    });
    fSkin.KeepSize = d.chkKeepSize->isChecked();
    connect(bbDone, &QPushButton::clicked, this, [this] { OKBtnClick(bbDone); });
    connect(d.rgDigFormat, &QButtonGroup::idClicked, this, &TfrmOptions::rgDigFormatClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (!fSelectingPage)
            PageControl1Change(index);
    });
    connect(bbClose, &QPushButton::clicked, this, &TfrmOptions::bbCloseClick);
    fmGallery1->OnImageClick = [this](const QString& name) {
        ImageClick(name);
    };
    connect(d.bbPattern, &QPushButton::clicked, this, &TfrmOptions::bbPatternClick);
    connect(d.sbSaveSettings, &QPushButton::clicked, this, &TfrmOptions::sbSaveSettingsClick);
    connect(&fSkin, &SkinFile::activeSkinNameChanged, stActiveSkin, &QLabel::setText);
    connect(&fSkin, &SkinFile::activeSkinNameChanged, fmGallery1,
            [this] { fmGallery1->SetActiveSkin(fSkin.GetSettingFile()); });
    connect(&fSkin, &SkinFile::liveSkinChanged, this, [this] {
        if (isVisible())
            Clock2Visual();
    });
    FormCreate();
}

void TfrmOptions::FormCreate() {
    // An alarms file that cannot be read is reported; the clock starts all the same.
    try {
        frAlarm->Init();
    } catch (const BrevalonError& error) {
        ErrorReport::Show(error);
    }
    PageControl1->setCurrentIndex(0);
}

void TfrmOptions::ShowPage(int index) {
    fSelectingPage = true;
    PageControl1->setCurrentIndex(index);
    fSelectingPage = false;
}

int TfrmOptions::Page() const {
    return PageControl1->currentIndex();
}

void TfrmOptions::SaveAll() {
    // Both are tried whatever the other did: alarms that cannot be saved must not cost the
    // settings too. The first failure is the one told.
    std::optional<BrevalonError> failed;
    try {
        frAlarm->Save();
    } catch (const BrevalonError& error) {
        failed = error;
    }
    try {
        if (SaveSettings)
            SaveSettings();
    } catch (const BrevalonError& error) {
        if (!failed)
            failed = error;
    }
    if (failed)
        throw *failed;
}

void TfrmOptions::Clock2Visual() {
    fSkin.Locked = true;
    // Open the ticks ring's bounds wide so the stored edges show as they are, then tie them.
    fDesign->seInnerEdge->SetMaxValue(95);
    fDesign->seOuterEdge->SetMinValue(5);
    fDesign->FillFrom(Clock);
    ApplyCrossBounds();
    // A stored crossed pair stays inside its bounds, so that passing through a field keeps it.
    TSpinEdit& inner = *fDesign->seInnerEdge;
    TSpinEdit& outer = *fDesign->seOuterEdge;
    outer.SetMinValue(std::min(outer.MinValue(), outer.Value()));
    inner.SetMaxValue(std::max(inner.MaxValue(), inner.Value()));
    fSkin.Locked = false;
}

void TfrmOptions::ApplyCrossBounds() {
    // A typed value may sit at the int's limit: the bound stops there instead of wrapping.
    const qint64 inner = fDesign->seInnerEdge->Value(), outer = fDesign->seOuterEdge->Value();
    fDesign->seOuterEdge->SetMinValue(int(std::max<qint64>(inner - 1, INT_MIN)));
    fDesign->seInnerEdge->SetMaxValue(int(std::min<qint64>(outer + 1, INT_MAX)));
}

void TfrmOptions::Visual2Clock() {
    if (fSkin.Locked)
        return;
    TClock before = Clock;
    fDesign->CopyInto(Clock);
    // With "Permanent clock size" the size outlives the skin: a new size is no edit to lose.
    if (fSkin.KeepSize)
        before.Size = Clock.Size;
    if (std::memcmp(&before, &Clock, sizeof Clock) != 0)
        fSkin.Edited = true;
    emit clockEdited();
}

void TfrmOptions::FormActivate(bool withSender) {
    // The entry may have been changed meanwhile by the desktop's own settings.
    ShowStartWithDesktop();
    fSkin.Locked = true;
    if (withSender)
        Clock2Visual();
    fSkin.Locked = false;
    frAlarm->InitVisual();
}

void TfrmOptions::PageControl1Change(int index) {
    if (index == 1)
        fmGallery1->SkinsUpdate();
    else if (index == 2)
        frAlarm->SetAlarms();
}

void TfrmOptions::ImageClick(const QString& name) {
    if (fSkin.Edited && !AskDiscardSkin(QFileInfo(fSkin.GetSettingFile()).completeBaseName()))
        return;
    fSkin.SetSettingFile(fmGallery1->ActiveSkinDir() + name + QStringLiteral(".clk"));
}

void TfrmOptions::rgDigFormatClick() {
    frAlarm->SetAMPM(fDesign->rgDigFormat->checkedId() == 0);
}

void TfrmOptions::bbHourStCClick(QObject* sender) {
    if (fSkin.Locked)
        return;
    if (auto* button = qobject_cast<TColorButton*>(sender)) {
        if (const auto chosen = ChooseColor(Color::ToQColor(Color::ColorToRGB(button->Tag))))
            button->Tag = Color::FromQColor(*chosen);
        button->SetBBColor();
    }
    Visual2Clock();
}

void TfrmOptions::OKBtnClick(QObject* sender) {
    Visual2Clock();
    frAlarm->EndEdit();
    if (sender == bbDone) {
        SaveAll();
        accept();
    }
}

void TfrmOptions::bbCloseClick() {
    OKBtnClick(bbDone);
    emit closeClockRequested();
}

void TfrmOptions::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange && isVisible())
        FitDesignPage();
    // Coming back from one of its own choosers or message boxes is no new activation: it would
    // drop the alarm edit in progress.
    if (event->type() == QEvent::ActivationChange) {
        if (!isActiveWindow())
            fLostToOwnWindow = QApplication::activeWindow() != nullptr;
        else if (!std::exchange(fLostToOwnWindow, false))
            FormActivate(true);
    }
    QDialog::changeEvent(event);
}

void TfrmOptions::ShowStartWithDesktop() {
    const QSignalBlocker quiet(fDesign->chkStartWithDesktop);
    fDesign->chkStartWithDesktop->setChecked(
        Platform::StartsWithDesktop(Platform::ExecutablePath()));
}

void TfrmOptions::showEvent(QShowEvent* event) {
    fLostToOwnWindow = false;
    ShowStartWithDesktop();
    FitDesignPage();
    QDialog::showEvent(event);
}

void TfrmOptions::FitDesignPage() {
    // Grown, never shrunk, up to the screen: with a larger font the design page still shows
    // whole, with its "Save skin as..." in reach. Measured from size hints, since the page
    // need not have been laid out yet (the dialog may open on another page).
    if (!fDesignScroll)
        return;
    fDesignScroll->setMinimumSize(fDesign->minimumSizeHint());
    layout()->invalidate();
    QSize wanted = layout()->minimumSize().expandedTo(size());
    fDesignScroll->setMinimumSize(0, 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        wanted = wanted.boundedTo(screen->availableGeometry().size());
    if (wanted == size())
        return;
    setMaximumWidth(std::max(maximumWidth(), wanted.width()));
    resize(wanted);
    if (screen && !screen->availableGeometry().contains(frameGeometry()))
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, wanted,
                                 screen->availableGeometry())
                 .topLeft());
}

void TfrmOptions::bbPatternClick() {
    if (!fOverlay)
        return;
    const TClock before = Clock;
    if (!EditOverlayBrush(this, *fOverlay, [this] { emit overlayEdited(); }))
        return;
    Clock.TexTransparency = fOverlay->transparency;
    Clock.TexStyle.setText((TexFile.isEmpty() ? QString::number(TexIndex) : TexFile).left(120));
    if (std::memcmp(&before, &Clock, sizeof Clock) != 0)
        fSkin.Edited = true;
}

void TfrmOptions::sbSaveSettingsClick() {
    Visual2Clock();
    const QString path = AskSkinFileName(fSkin.GetSettingFile());
    if (path.isEmpty())
        return;
    try {
        fSkin.SaveClock(path);
    } catch (const BrevalonError& error) {
        // Nothing else changes: the skin in use stays the one it was.
        ErrorReport::Show(error);
        return;
    }
    fSkin.NameSettingFile(path);
    FormActivate(false);
    ShowPage(1);
    TakeSnapshot(path);
    ShowPage(0);
    // A new gallery folder shows as a tab; the tab in front stays.
    const int tab = fmGallery1->tbSkins->currentIndex();
    fmGallery1->Init();
    const QSignalBlocker quiet(fmGallery1->tbSkins);
    fmGallery1->tbSkins->setCurrentIndex(tab);
}

namespace {
void keepThumbnail(const QString& path, const QImage& picture) {
    try {
        WriteFileAtomically(path, [&picture](QIODevice& device) {
            if (!picture.save(&device, "JPG", 90))
                throw BrevalonError(QStringLiteral("The thumbnail could not be written."));
        });
    } catch (const BrevalonError& error) {
        // The skin itself is saved; the clock still comes back as it was.
        ErrorReport::Show(error.text(), path);
    }
}

// Lets the window system show what was just changed before the screen is read.
void settle() {
    QEventLoop wait;
    QTimer::singleShot(200, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

void TfrmOptions::TakeSnapshot(const QString& FileName) {
    const QFileInfo skin(FileName);
    const QString thumbnail = skin.path() + u'/' + skin.completeBaseName() + QStringLiteral(".jpg");
    // A hidden clock stays hidden: its picture is drawn off screen, in the thumbnails' pose.
    if (!fClockWindow || !fClockWindow->isVisible()) {
        keepThumbnail(thumbnail, SkinThumbnail::Render(Clock));
        return;
    }
    settle();
    QCheckBox* onTop = fDesign->chkStayOnTop;
    const bool wasOnTop = onTop->isChecked();
    const qint32 size = Clock.Size;
    const QPoint place = fClockWindow->pos();
    // Posing the clock is no edit of the skin.
    const bool edited = fSkin.Edited;

    if (!wasOnTop) {
        onTop->setChecked(true);
        bbHourStCClick(onTop);
    }
    Clock.Size = 300;
    emit clockEdited();
    fClockWindow->setWindowOpacity(1.0);
    fClockWindow->move(frameGeometry().topLeft() + QPoint(30, 120));
    fmGallery1->ClearImages();
    settle();
    keepThumbnail(thumbnail, CaptureScreenRect(fClockWindow->frameGeometry()));

    if (!wasOnTop) {
        onTop->setChecked(false);
        bbHourStCClick(onTop);
    }
    Clock.Size = size;
    fClockWindow->move(place);
    emit clockEdited();
    fSkin.Edited = edited;
}
