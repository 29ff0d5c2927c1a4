#include "ClockSettings.h"

#include "ClockWindow.h"
#include "StartSettings.h"
#include "common/BrevalonError.h"
#include "face/SkinFile.h"
#include "options/GalleryFrame.h"
#include "options/OptionsDialog.h"
#include "options/SkinDesignPage.h"
#include "storage/DataLocations.h"
#include "storage/IoError.h"
#include "widgets/ErrorReport.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QScreen>

namespace {
const QString Default = QStringLiteral("Default");
const QString Position = QStringLiteral("Position");
const QString Size = QStringLiteral("Size");
const QString KeepIt = QStringLiteral("KeepIt");

// Makes `path` the live skin. One that cannot be read is told, and the clock starts on the
// default skin, or failing that on the built-in one: a damaged file must not stop the start.
void openStartSkin(SkinFile& skin, const QString& path) {
    QStringList tries{path};
    if (path != SkinFile::FallbackPath())
        tries << SkinFile::FallbackPath();
    for (const QString& tried : tries) {
        try {
            skin.SetSettingFile(tried);
            return;
        } catch (const BrevalonError& error) {
            ErrorReport::Show(error);
        }
    }
    Clock = DefaultClock();
    skin.NameSettingFile(SkinFile::FallbackPath());
}
} // namespace

ClockSettings::ClockSettings()
    : ClockSettings(DataFileForSaving(QStringLiteral("brevalon.ini"))) {}

ClockSettings::ClockSettings(const QString& path)
    : Pick([](int count) { return int(QRandomGenerator::global()->bounded(count)); })
    , fIni(path) {}

void ClockSettings::Load(TfrmZizAza& window, TfrmOptions& options, const QStringList& arguments) {
    SkinDesignPage& d = options.Design();
    // Told now, not first at Exit: the clock starts with its defaults and keeps the file.
    if (fIni.Unreadable())
        ErrorReport::Show(IoError::AccessDenied, fIni.FileName());
    options.Gallery().Init();
    d.cbRandomSkinGallery->clear();
    d.cbRandomSkinGallery->addItems(options.Gallery().Galleries());

    d.chkRandomSkin->setChecked(fIni.ReadBool(Default, QStringLiteral("RandomSkin"), false));
    d.cbRandomSkinGallery->setEnabled(d.chkRandomSkin->isChecked());
    const QString gallery = fIni.ReadString(Default, QStringLiteral("RandomSkinGallery"), {});
    const int galleryIndex =
        gallery.isEmpty() ? -1 : d.cbRandomSkinGallery->findText(gallery, Qt::MatchFixedString);
    d.cbRandomSkinGallery->setCurrentIndex(galleryIndex);

    const QString skin = StartSettings::ChooseStartSkin(
        QueryPath(QStringLiteral("Skins")), gallery, d.chkRandomSkin->isChecked(),
        galleryIndex >= 0, fIni.ReadString(Default, QStringLiteral("Skin"), {}), Pick);
    openStartSkin(options.Skin(), QFileInfo(skin).isFile() ? skin : SkinFile::FallbackPath());

    d.chkLastPos->setChecked(fIni.ReadBool(Position, KeepIt, true));
    const QPoint stored(fIni.ReadInteger(Position, QStringLiteral("Left"), 0),
                        fIni.ReadInteger(Position, QStringLiteral("Top"), 0));

    const int format = fIni.ReadInteger(Default, QStringLiteral("DigFrm"), 0);
    if (format < 0) {
        // No choice at all: the read-out is off until the user picks one.
        d.rgDigFormat->setExclusive(false);
        for (QAbstractButton* button : d.rgDigFormat->buttons())
            button->setChecked(false);
        d.rgDigFormat->setExclusive(true);
    } else {
        d.rgDigFormat->button(std::min(format, 1))->setChecked(true);
    }
    options.rgDigFormatClick();

    TickLoop& tick = window.Tick();
    tick.DigFrmAMPM = fIni.ReadString(Default, QStringLiteral("DigFrmAMPM"), tick.DigFrmAMPM);
    tick.DigFrm24 = fIni.ReadString(Default, QStringLiteral("DigFrm24"), tick.DigFrm24);

    d.chkKeepSize->setChecked(fIni.ReadBool(Size, KeepIt, true));
    const int lastSize = fIni.ReadInteger(Size, QStringLiteral("LastOne"), 0);
    if (d.chkKeepSize->isChecked() && lastSize > 0)
        Clock.Size = lastSize;
    // A clock kept on another monitor stays there; one whose monitor is gone comes back. Placed
    // once its size is known: whether it still shows depends on it.
    QList<QRect> monitors;
    for (const QScreen* monitor : QGuiApplication::screens())
        monitors << monitor->geometry();
    window.move(StartSettings::PositionOnMonitors(stored, std::clamp(Clock.Size, 1, MaxClockSize),
                                                  monitors,
                                                  QGuiApplication::primaryScreen()->geometry()));
    options.Clock2Visual();
    d.chkStayOnTop->setChecked(fIni.ReadBool(Default, QStringLiteral("OnTop"), false));

    if (StartSettings::StartsHidden(arguments))
        window.mHideClick();
}

void ClockSettings::Save(const TfrmZizAza& window, TfrmOptions& options) {
    const SkinDesignPage& d = options.Design();
    // Readable again (the user mended its rights): the keys go on top of what it holds.
    if (fIni.Unreadable())
        fIni = IniFile(fIni.FileName());
    // The first save of a portable copy without settings makes the user's data folder.
    QDir().mkpath(QFileInfo(fIni.FileName()).path());
    fIni.WriteString(Default, QStringLiteral("Skin"),
                     StartSettings::StoredSkinPath(options.Skin().GetSettingFile(),
                                                   QueryPath(QStringLiteral("Skins"))));
    fIni.WriteBool(Default, QStringLiteral("OnTop"), d.chkStayOnTop->isChecked());
    fIni.WriteInteger(Default, QStringLiteral("DigFrm"), d.rgDigFormat->checkedId());
    fIni.WriteBool(Position, KeepIt, d.chkLastPos->isChecked());
    if (d.chkLastPos->isChecked()) {
        fIni.WriteInteger(Position, QStringLiteral("Left"), window.pos().x());
        fIni.WriteInteger(Position, QStringLiteral("Top"), window.pos().y());
    }
    fIni.WriteBool(Size, KeepIt, d.chkKeepSize->isChecked());
    fIni.WriteInteger(Size, QStringLiteral("LastOne"), d.chkKeepSize->isChecked() ? Clock.Size : 0);
    fIni.WriteBool(Default, QStringLiteral("RandomSkin"), d.chkRandomSkin->isChecked());
    fIni.WriteString(Default, QStringLiteral("RandomSkinGallery"),
                     d.cbRandomSkinGallery->currentText());
}
