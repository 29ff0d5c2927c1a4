#include "AlarmEditor.h"

#include "AlarmBell.h"
#include "AlarmListText.h"
#include "AlarmModePages.h"
#include "AlarmSchedule.h"
#include "AlarmShowGroup.h"
#include "PresentationWindow.h"
#include "common/BrevalonError.h"
#include "storage/DataLocations.h"
#include "widgets/ErrorReport.h"
#include "widgets/PictureFileDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

// An alarm index held across a modal window: ringing inside it may delete alarms, and the
// index follows its own alarm, or becomes -1 when that one is gone.
class HeldIndex {
public:
    HeldIndex(TfrAlarm& editor, int at)
        : index(at)
        , fEditor(editor) {
        fEditor.fHeld.push_back(&index);
    }
    ~HeldIndex() { std::erase(fEditor.fHeld, &index); }
    HeldIndex(const HeldIndex&) = delete;
    HeldIndex& operator=(const HeldIndex&) = delete;

    int index;

private:
    TfrAlarm& fEditor;
};

namespace {
enum Column { NameColumn, TypeColumn, TimeColumn, NextDateColumn };

QToolButton* toolButton(const QString& caption, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton;
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFixedSize(120, 23);
    button->setAutoRaise(true);
    // The toolbar never takes the focus, so a number being typed is read as it stands.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

std::optional<QString> askFile(QWidget* owner, const QString& folder, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(owner, QString(), folder, filter);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

// The formats the presentation window can show, as one filter entry.
QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (%1)").arg(patterns.join(u' '));
}

// A new alarm when nothing is selected to copy from: a working day alarm in every kind.
TAlarm blankAlarm(TDateTime today) {
    TAlarm a;
    std::memset(&a, 0, sizeof a);
    a.DeleteAfterPlaying = 1;
    a.DailyEvery = 1;
    a.DailyStartDate = today;
    a.WeeklyEvery = 1;
    a.WeeklyStartDate = today;
    for (int k = 1; k <= 7; ++k)
        a.WeeklyWeekdays.Set(k, k <= 5);
    a.MonthlyDay = 1;
    a.MonthlyThe1 = 1;
    a.MonthlyThe2 = 1;
    for (int k = 1; k <= 12; ++k)
        a.MonthlyMonths.Set(k, true);
    return a;
}
} // namespace

TfrAlarm::TfrAlarm(QWidget* parent)
    : QWidget(parent)
    , AskPicture([this](const QString& folder) -> std::optional<QString> {
        PictureFileDialog dialog(this, folder, pictureFilter(), QString());
        // A message typed in place of a file name makes a text alarm.
        dialog.setFileMode(QFileDialog::AnyFile);
        const QString chosen = dialog.Choose();
        return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
    })
    , AskSound([this](const QString& folder) {
        return askFile(this, folder, QStringLiteral("WAV file (*.wav)"));
    })
    , AskDocument([this](const QString& folder) {
        return askFile(this, folder, QStringLiteral("All files (*)"));
    })
    , Confirm([this](const QString& question) {
        return QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                     QMessageBox::Yes | QMessageBox::No) != QMessageBox::No;
    })
    , AskMoveAside([this](const BrevalonError& error, const QString& aside, int read) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Brevalon"),
                        QStringLiteral("The alarms file could not be read: %1\n%2")
                            .arg(error.text(), error.detail()),
                        QMessageBox::NoButton, this);
        box.setInformativeText(
            QStringLiteral("Keep it untouched: the alarms are not saved while the clock runs.\n"
                           "Or move it aside as \"%1\" and go on with the %2 alarms read.")
                .arg(QFileInfo(aside).fileName())
                .arg(read));
        box.addButton(QStringLiteral("&Keep it untouched"), QMessageBox::RejectRole);
        QPushButton* move =
            box.addButton(QStringLiteral("&Move it aside"), QMessageBox::AcceptRole);
        box.exec();
        return box.clickedButton() == move;
    })
    , Present([this](const TAlarm& alarm, bool snoozable) {
        return fShowPic ? fShowPic->Execute(alarm, snoozable) : 0;
    })
    , tbNewAlarm(toolButton(QStringLiteral(" Create alarm "), QStringLiteral("Create new alarm"),
                            style()->standardIcon(QStyle::SP_FileIcon)))
    , tbDeleteAlarm(toolButton(QStringLiteral(" Delete alarm"),
                               QStringLiteral("Delete selected alarm"),
                               style()->standardIcon(QStyle::SP_TrashIcon)))
    , tbEditSelected(toolButton(QStringLiteral(" Edit selected"),
                                QStringLiteral("Edit selected alarm"),
                                style()->standardIcon(QStyle::SP_FileDialogDetailedView)))
    , lvAlarms(new QTreeWidget)
    , pcAlarmMode(new AlarmModePages)
    , gbAlarmFiles(new AlarmShowGroup) {
    setObjectName(QStringLiteral("frAlarm"));
    tbEditSelected->setCheckable(true);

    auto* toolBar = new QWidget;
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setFixedHeight(25);
    toolBar->setAutoFillBackground(true);
    QPalette grey = toolBar->palette();
    grey.setColor(QPalette::Window, QColor(242, 242, 242));
    toolBar->setPalette(grey);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(1, 1, 1, 1);
    tools->setSpacing(0);
    tools->addWidget(tbNewAlarm);
    tools->addWidget(tbDeleteAlarm);
    tools->addSpacing(8);
    tools->addWidget(tbEditSelected);
    tools->addStretch();

    lvAlarms->setObjectName(QStringLiteral("lvAlarms"));
    lvAlarms->setHeaderLabels({QStringLiteral(" Name"), QStringLiteral("Type"),
                               QStringLiteral("Alarm time"), QStringLiteral("Next date to ring")});
    lvAlarms->setRootIsDecorated(false);
    lvAlarms->setSelectionMode(QAbstractItemView::SingleSelection);
    lvAlarms->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAlarms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvAlarms->setAllColumnsShowFocus(true);
    QPalette ivory = lvAlarms->palette();
    ivory.setColor(QPalette::Base, QColor(255, 255, 240));
    lvAlarms->setPalette(ivory);
    QHeaderView* header = lvAlarms->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(TypeColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(TimeColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(NextDateColumn, QHeaderView::ResizeToContents);
    header->resizeSection(TypeColumn, 70);
    header->resizeSection(TimeColumn, 85);
    header->setMinimumSectionSize(60);

    pcAlarmMode->setFixedHeight(144);
    pcAlarmMode->setEnabled(false);
    gbAlarmFiles->setFixedHeight(178);
    gbAlarmFiles->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(toolBar);
    layout->addWidget(lvAlarms, 1);
    layout->addWidget(pcAlarmMode);
    layout->addWidget(gbAlarmFiles);

    fStore.RowCount = [this] {
        return lvAlarms->topLevelItemCount();
    };
    fStore.RowChecked = [this](int row) {
        return lvAlarms->topLevelItem(row)->checkState(NameColumn) == Qt::Checked;
    };
    fStore.RebuildList = [this] {
        FillList();
    };

    connect(tbNewAlarm, &QToolButton::clicked, this, &TfrAlarm::tbNewAlarmClick);
    connect(tbDeleteAlarm, &QToolButton::clicked, this, &TfrAlarm::tbDeleteAlarmClick);
    connect(tbEditSelected, &QToolButton::clicked, this, &TfrAlarm::tbEditSelectedClick);
    connect(lvAlarms, &QTreeWidget::itemSelectionChanged, this, &TfrAlarm::lvAlarmsSelectItem);
    connect(lvAlarms, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == NameColumn)
            lvAlarmsItemChecked(lvAlarms->indexOfTopLevelItem(item));
    });
    AlarmShowGroup& show = *gbAlarmFiles;
    connect(show.bbVisualFile, &QPushButton::clicked, this, &TfrAlarm::bbVisualFileClick);
    connect(show.bbSoundFile, &QPushButton::clicked, this, &TfrAlarm::bbSoundFileClick);
    connect(show.bbDocFile, &QPushButton::clicked, this, &TfrAlarm::bbDocFileClick);
    connect(show.btnAlarmTest, &QPushButton::clicked, this, &TfrAlarm::btnAlarmTestClick);
    // Only what the user types: filling the field for a local document must not turn the
    // alarm's location into a web address.
    connect(show.eHTML, &QLineEdit::textEdited, this, &TfrAlarm::eHTMLChange);
    connect(show.pcShow, &QTabWidget::currentChanged, this, [this] {
        if (!fLoading)
            pcShowChange();
    });
}

TDateTime TfrAlarm::now() const {
    return DateTime::FromQDateTime(Now());
}

void TfrAlarm::Init() {
    try {
        fStore.Open();
    } catch (const BrevalonError& error) {
        if (fStore.UnreadFile().isEmpty())
            throw;
        settleUnreadFile(error);
    }
    openSnoozes();
    InitVisual();
    const TDateTime at = now();
    QStringList missed;
    if (const QString alarm = MissedAlarmMessage(at, Alarms, EditedAlarm); !alarm.isEmpty())
        missed << alarm;
    const std::vector<TSnooze> stale = fSnoozes.TakeStale(at, at);
    for (const TSnooze& snooze : stale)
        missed << MissedSnoozeMessage(snooze);
    if (!missed.isEmpty())
        ErrorReport::Inform(missed.join(u'\n'));
    RemoveExpiredAlarms(at, Alarms, [this](int index) { DeleteAlarm(index); });
    FillList();
    if (!stale.empty())
        saveSnoozes();
}

void TfrAlarm::FillList() {
    // Filling the rows is no user's click on their boxes.
    const QSignalBlocker quiet(lvAlarms);
    lvAlarms->clear();
    for (int i = 0; i < int(Alarms.size()); ++i) {
        AddNewItem();
        UpdateListItem(i);
    }
}

void TfrAlarm::InitVisual() {
    if (tbEditSelected->isChecked() && EditedAlarm >= 0)
        return;
    EditedAlarm = -1;
    fLoading = true;
    pcAlarmMode->SetNow(Now());
    gbAlarmFiles->pcShow->setCurrentIndex(0);
    fLoading = false;
}

void TfrAlarm::SetAMPM(bool Value) {
    pcAlarmMode->SetAMPM(Value);
    fAMPM = Value;
    for (int i = 0; i < int(Alarms.size()); ++i)
        UpdateListItem(i);
}

void TfrAlarm::SetAlarms() {
    if (lvAlarms->topLevelItemCount() > 0 && lvAlarms->selectedItems().isEmpty())
        lvAlarms->selectionModel()->setCurrentIndex(lvAlarms->model()->index(0, 0),
                                                    QItemSelectionModel::NoUpdate);
}

void TfrAlarm::EndEdit() {
    if (!tbEditSelected->isChecked())
        return;
    tbEditSelected->setChecked(false);
    tbEditSelectedClick();
}

void TfrAlarm::AddNewItem() {
    auto* item = new QTreeWidgetItem;
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(NameColumn, Qt::Unchecked);
    lvAlarms->addTopLevelItem(item);
}

void TfrAlarm::UpdateListItem(int ItemIdx) {
    if (ItemIdx < 0 || ItemIdx >= lvAlarms->topLevelItemCount() || ItemIdx >= int(Alarms.size()))
        return;
    QTreeWidgetItem* item = lvAlarms->topLevelItem(ItemIdx);
    const TAlarm& alarm = Alarms[std::size_t(ItemIdx)];
    item->setText(NameColumn, alarm.Name.text());
    item->setCheckState(NameColumn, alarm.Enabled ? Qt::Checked : Qt::Unchecked);
    item->setText(TypeColumn, AlarmListText::TypeText(alarm.AlarmMode));
    item->setText(TimeColumn, AlarmListText::TimeText(alarm.AlarmTime, fAMPM));
    const std::optional<TDateTime> snoozed = fSnoozes.SnoozedUntil(ItemIdx);
    item->setText(NextDateColumn,
                  snoozed ? AlarmListText::SnoozedText(*snoozed, fAMPM)
                          : AlarmListText::NextDateText(NextDateForList(Alarms, ItemIdx, now())));
}

int TfrAlarm::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = lvAlarms->selectedItems();
    return selected.isEmpty() ? -1 : lvAlarms->indexOfTopLevelItem(selected.first());
}

bool TfrAlarm::editable(int i) const {
    return i >= 0 && i < int(Alarms.size()) && i < lvAlarms->topLevelItemCount();
}

void TfrAlarm::lvAlarmsSelectItem() {
    const int row = selectedRow();
    if (row >= 0 && !fEditorSelects && lvAlarms->topLevelItemCount() > 0)
        CopyAlarm2Visual(row);
}

void TfrAlarm::lvAlarmsItemChecked(int row) {
    if (lvAlarms->topLevelItemCount() != int(Alarms.size()) || EditedAlarm != -1 || row < 0)
        return;
    Alarms[std::size_t(row)].Enabled =
        lvAlarms->topLevelItem(row)->checkState(NameColumn) == Qt::Checked;
    // Switched off, it stays quiet: a snooze of it ends too.
    if (!Alarms[std::size_t(row)].Enabled && fSnoozes.CancelFor(row)) {
        UpdateListItem(row);
        saveSnoozes();
    }
}

void TfrAlarm::tbEditSelectedClick() {
    if (lvAlarms->topLevelItemCount() == 0) {
        tbEditSelected->setChecked(false);
        return;
    }
    const bool down = tbEditSelected->isChecked();
    pcAlarmMode->setEnabled(down);
    gbAlarmFiles->setEnabled(down);
    for (QWidget* w : std::initializer_list<QWidget*>{lvAlarms, tbNewAlarm, tbDeleteAlarm})
        w->setEnabled(!down);
    gbAlarmFiles->imgLock->setVisible(!down);
    tbEditSelected->setText(down ? QStringLiteral(" End Editing")
                                 : QStringLiteral(" Edit Selected"));
    if (down) {
        const int row = selectedRow();
        if (row < 0)
            return;
        EditedAlarm = row;
        CopyAlarm2Visual(EditedAlarm);
        // An edited alarm never rings; nor does what was put off of it.
        if (fSnoozes.CancelFor(row)) {
            UpdateListItem(row);
            saveSnoozes();
        }
    } else {
        if (EditedAlarm == -1)
            return;
        fEditorSelects = true;
        lvAlarms->setCurrentItem(lvAlarms->topLevelItem(EditedAlarm));
        fEditorSelects = false;
        CopyVisual2Alarm(EditedAlarm);
        UpdateListItem(EditedAlarm);
        EditedAlarm = -1;
    }
}

void TfrAlarm::CopyAlarm2Visual(int i) {
    if (!editable(i))
        return;
    const TAlarm& alarm = Alarms[std::size_t(i)];
    fLoading = true;
    lvAlarms->topLevelItem(i)->setCheckState(NameColumn,
                                             alarm.Enabled ? Qt::Checked : Qt::Unchecked);
    pcAlarmMode->FillFrom(alarm, Now().date());
    gbAlarmFiles->FillFrom(alarm);
    fLoading = false;
}

void TfrAlarm::CopyVisual2Alarm(int i) {
    if (!editable(i))
        return;
    TAlarm& alarm = Alarms[std::size_t(i)];
    alarm.LastDayRung = 0;
    alarm.Enabled = lvAlarms->topLevelItem(i)->checkState(NameColumn) == Qt::Checked;
    pcAlarmMode->CopyInto(alarm, Now());
    gbAlarmFiles->CopyInto(alarm);
}

void TfrAlarm::tbNewAlarmClick() {
    const TDateTime at = now();
    const int row = selectedRow();
    TAlarm alarm = editable(row) ? Alarms[std::size_t(row)] : blankAlarm(std::floor(at));
    alarm.Name.setText(QStringLiteral("New Alarm"));
    gbAlarmFiles->eName->setText(QStringLiteral("New Alarm"));
    alarm.Enabled = 1;
    alarm.SoundOn = gbAlarmFiles->chkSound->isChecked();
    alarm.SoundLength = 0;
    alarm.AudioPic = gbAlarmFiles->pcShow->currentIndex() == 0;
    alarm.AlarmMode = 0;
    alarm.AlarmTime = at;
    alarm.OnceDate = at + 2.0;
    alarm.WeeklyWeekdays.Length = 0;
    alarm.MonthlyMonths.Length = 0;
    alarm.VisualFile.setText(QString());
    alarm.SoundFile.setText(QString());
    alarm.DocFile.setText(QString());

    AddNewItem();
    lvAlarms->setCurrentItem(lvAlarms->topLevelItem(lvAlarms->topLevelItemCount() - 1));
    Alarms.push_back(alarm);
    tbEditSelected->setChecked(true);
    tbEditSelectedClick();
}

void TfrAlarm::DeleteAlarm(int ItemIdx) {
    if (ItemIdx < 0 || ItemIdx >= int(Alarms.size()))
        return;
    const auto follow = [ItemIdx](int& index) {
        if (index == ItemIdx)
            index = -1;
        else if (index > ItemIdx)
            --index;
    };
    int selected = selectedRow();
    follow(selected);
    follow(EditedAlarm);
    for (int* held : fHeld)
        follow(*held);
    const bool snoozesMoved = fSnoozes.FollowDeletion(ItemIdx);
    fStore.DeleteAlarm(ItemIdx);
    // The list was rebuilt: the row in use is selected again without reloading the fields,
    // which may hold an edit in progress.
    const int current = EditedAlarm >= 0 ? EditedAlarm : selected;
    if (current >= 0 && current < lvAlarms->topLevelItemCount()) {
        fEditorSelects = true;
        lvAlarms->setCurrentItem(lvAlarms->topLevelItem(current));
        fEditorSelects = false;
    }
    if (snoozesMoved)
        saveSnoozes();
}

void TfrAlarm::tbDeleteAlarmClick() {
    const int row = selectedRow();
    if (row < 0 || row >= int(Alarms.size())) {
        ErrorReport::Inform(QStringLiteral("No alarm selected"));
        return;
    }
    const QString name = Alarms[std::size_t(row)].Name.text();
    const HeldIndex held(*this, row);
    if (!Confirm(QStringLiteral("Delete \"%1\" alarm ?").arg(name)) || held.index < 0)
        return;
    // Deleting it ends its snooze too; a deletion that only shifts alarms would keep it.
    const bool cancelled = fSnoozes.CancelFor(held.index);
    DeleteAlarm(held.index);
    if (cancelled)
        saveSnoozes();
}

void TfrAlarm::chooseFile(const Chooser& ask, const QString& folder,
                          ShortString<180> TAlarm::*field, QPushButton* caption) {
    if (!editable(EditedAlarm))
        return;
    const HeldIndex edited(*this, EditedAlarm);
    // Cancelling removes the file: the alarm then shows or plays its fallback.
    const QString chosen = ask(QueryPath(folder)).value_or(QString()).left(180);
    if (!editable(edited.index) || edited.index != EditedAlarm)
        return; // the edit ended or its alarm is gone: the choice has nowhere to go
    (Alarms[std::size_t(edited.index)].*field).setText(chosen);
    caption->setText(ShownFileName(chosen));
}

void TfrAlarm::bbVisualFileClick() {
    chooseFile(AskPicture, QStringLiteral("Pics"), &TAlarm::VisualFile, gbAlarmFiles->bbVisualFile);
}

void TfrAlarm::bbSoundFileClick() {
    chooseFile(AskSound, QStringLiteral("Alarms"), &TAlarm::SoundFile, gbAlarmFiles->bbSoundFile);
}

void TfrAlarm::bbDocFileClick() {
    if (!editable(EditedAlarm))
        return;
    const HeldIndex edited(*this, EditedAlarm);
    const QFileInfo doc(Alarms[std::size_t(edited.index)].DocFile.text());
    const QString folder = doc.isFile() ? doc.absolutePath() : QDir::homePath() + QDir::separator();
    const QString chosen = AskDocument(folder).value_or(QString()).left(180);
    if (!editable(edited.index) || edited.index != EditedAlarm)
        return;
    Alarms[std::size_t(edited.index)].DocFile.setText(chosen);
    gbAlarmFiles->SetDocFile(chosen);
    if (!chosen.isEmpty())
        gbAlarmFiles->rbLocal->setChecked(true);
}

void TfrAlarm::eHTMLChange() {
    if (!editable(EditedAlarm))
        return;
    Alarms[std::size_t(EditedAlarm)].DocFile.setText(
        AsWebAddress(gbAlarmFiles->eHTML->text()).left(180));
    gbAlarmFiles->rbInet->setChecked(true);
}

void TfrAlarm::pcShowChange() {
    const int row = selectedRow();
    if (row >= 0 && row < int(Alarms.size()))
        Alarms[std::size_t(row)].AudioPic = gbAlarmFiles->pcShow->currentIndex() == 0;
}

void TfrAlarm::btnAlarmTestClick() {
    if (editable(EditedAlarm))
        Present(Alarms[std::size_t(EditedAlarm)], false);
}

void TfrAlarm::settleUnreadFile(const BrevalonError& error) {
    // Never written over silently: the user keeps it as it is, or has it moved aside.
    if (!AskMoveAside(error, AlarmStore::AsideName(fStore.UnreadFile(), Now().date()),
                      int(Alarms.size())))
        return;
    try {
        fStore.MoveUnreadAside(Now().date());
    } catch (const BrevalonError& failed) {
        ErrorReport::Show(failed);
    }
}

int TfrAlarm::dueAlarm(bool atStart, TDateTime at, int index) const {
    return CheckAlarm(atStart, at, index, Alarms, EditedAlarm);
}

int TfrAlarm::skippedAlarm(TDateTime from, TDateTime to) const {
    return CheckSkippedAlarm(from, to, Alarms, EditedAlarm);
}

int TfrAlarm::dueRing(TDateTime now) const {
    if (const int due = CheckAlarm(false, now, -1, Alarms, EditedAlarm); due >= 0)
        return due;
    const int snooze = fSnoozes.Due(now);
    return snooze < 0 ? -1 : int(Alarms.size()) + snooze;
}

BellHooks TfrAlarm::bellHooks(const HeldIndex& held) {
    BellHooks hooks;
    hooks.Follow = [&held](int) {
        return held.index;
    };
    hooks.Execute = [this](const TAlarm& alarm) {
        return Present(alarm, true);
    };
    hooks.DeleteAlarm = [this](int index) {
        DeleteAlarm(index);
    };
    hooks.Tell = [](const QString& message) {
        ErrorReport::Inform(message);
    };
    hooks.Snooze = [this](int minutes, const TAlarm& presented, int index) {
        fSnoozes.Add(now() + minutes / (24.0 * 60), presented, index);
        UpdateListItem(index);
        saveSnoozes();
    };
    hooks.SaveSnoozes = [this] {
        saveSnoozes();
    };
    return hooks;
}

void TfrAlarm::ringAlarm(int index, std::optional<TDateTime> day, bool late) {
    if (index >= int(Alarms.size())) {
        ringSnooze(index - int(Alarms.size()));
        return;
    }
    const HeldIndex held(*this, index);
    RingTheBell(index, Alarms, day.value_or(now()), bellHooks(held), late);
    UpdateListItem(held.index);
}

void TfrAlarm::ringSnooze(int k) {
    if (k < 0 || k >= int(fSnoozes.Items().size()))
        return;
    const HeldIndex held(*this, fSnoozes.Items()[std::size_t(k)].Index);
    RingSnooze(k, fSnoozes, now(), AwakeSince(), bellHooks(held));
    // Stale snoozes of other alarms may have gone with it.
    for (int i = 0; i < int(Alarms.size()); ++i)
        UpdateListItem(i);
}

void TfrAlarm::saveSnoozes() {
    try {
        fSnoozes.Save();
    } catch (const BrevalonError& error) {
        // Called from list signals and the ringing step, where a throw would cut them short.
        ErrorReport::Show(error);
    }
}

void TfrAlarm::openSnoozes() {
    try {
        fSnoozes.Open(SnoozeList::FileBeside(AlarmStore::FilePath()), Alarms);
    } catch (const BrevalonError& error) {
        // Whatever could be read still rings; the alarms go on either way.
        ErrorReport::Show(error);
    }
}
