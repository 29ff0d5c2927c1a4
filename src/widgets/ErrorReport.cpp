/*
 * Shows failures and notices through a replaceable presenter or, when none is set, a modal
 * QMessageBox. Boxes now showing are kept in gOpen, so a text and detail that come again while
 * their box is open only raise a counter, which is printed to stderr when that box closes. The
 * save-failure question has its own presenter and remembers its box, so DismissSaveFailureBox can
 * close it.
 */
#include "ErrorReport.h"

#include "common/BrevalonError.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace ErrorReport {
namespace {
Presenter gPresenter;
SaveFailurePresenter gSaveFailurePresenter;
// Set only while the box of AskAfterFailedSave runs exec and null otherwise, so
// DismissSaveFailureBox does nothing at other times.
QMessageBox* gSaveFailureBox = nullptr;

// The boxes showing now, innermost last. The same message again while its box is open (a
// tick failing every second) is counted instead of stacking a box on a box.
struct OpenBox {
    QString text;
    QString detail;
    int repeats = 0;
};
// Points at boxes on the stack of present; Opened removes each pointer before its box goes out of
// scope.
std::vector<OpenBox*> gOpen;

class Opened {
public:
    explicit Opened(OpenBox& box)
        : fBox(box) {
        gOpen.push_back(&box);
    }
    ~Opened() {
        gOpen.erase(std::find(gOpen.begin(), gOpen.end(), &fBox));
        // For example, three more identical failures during exec print "again 3 times".
        if (fBox.repeats > 0)
            QTextStream(stderr) << "brevalon: " << fBox.text << ' ' << fBox.detail << " (again "
                                << fBox.repeats << " times while its box was open)\n";
    }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

private:
    OpenBox& fBox;
};

void present(QMessageBox::Icon icon, const QString& text, const QString& detail) {
    for (OpenBox* open : gOpen) {
        if (open->text == text && open->detail == detail) {
            ++open->repeats;
            return;
        }
    }
    OpenBox box{text, detail};
    const Opened opened(box);
    // A presenter gets no icon, so Show and Inform reach it alike; the guard above still counts
    // repeats.
    if (gPresenter) {
        gPresenter(text, detail);
        return;
    }
    QMessageBox message(icon, QStringLiteral("Brevalon"), text, QMessageBox::Ok);
    if (!detail.isEmpty())
        message.setInformativeText(detail);
    // exec runs a local event loop, where timers can call present again and reach the repeat check
    // above.
    message.exec();
}
} // namespace

void Show(const QString& text, const QString& detail) {
    present(QMessageBox::Critical, text, detail);
}

void Show(const BrevalonError& error) {
    Show(error.text(), error.detail());
}

void Inform(const QString& text) {
    present(QMessageBox::Information, text, QString());
}

SaveFailureAnswer AskAfterFailedSave(const BrevalonError& error) {
    if (gSaveFailurePresenter)
        return gSaveFailurePresenter(error);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brevalon"), error.text());
    box.setInformativeText(error.detail());
    QPushButton* retry = box.addButton(QStringLiteral("&Retry"), QMessageBox::AcceptRole);
    QPushButton* leave =
        box.addButton(QStringLiteral("&Exit without saving"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(retry);
    box.setEscapeButton(cancel);
    gSaveFailureBox = &box;
    box.exec();
    gSaveFailureBox = nullptr;
    if (box.clickedButton() == retry)
        return SaveFailureAnswer::Retry;
    if (box.clickedButton() == leave)
        return SaveFailureAnswer::ExitWithoutSaving;
    // Anything else, including Cancel and Escape, answers Cancel.
    return SaveFailureAnswer::Cancel;
}

void DismissSaveFailureBox() {
    if (gSaveFailureBox)
        gSaveFailureBox->reject();
}

void SetPresenter(Presenter presenter) {
    gPresenter = std::move(presenter);
}

void SetSaveFailurePresenter(SaveFailurePresenter presenter) {
    gSaveFailurePresenter = std::move(presenter);
}

} // namespace ErrorReport
