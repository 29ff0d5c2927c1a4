#include "ErrorReport.h"

#include "common/BrevalonError.h"

#include <QMessageBox>

namespace ErrorReport {
namespace {
Presenter gPresenter;
} // namespace

void Show(const QString& text, const QString& detail) {
    if (gPresenter) {
        gPresenter(text, detail);
        return;
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brevalon"), text, QMessageBox::Ok);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    box.exec();
}

void Show(const BrevalonError& error) {
    Show(error.text(), error.detail());
}

void Inform(const QString& text) {
    if (gPresenter) {
        gPresenter(text, QString());
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Brevalon"), text, QMessageBox::Ok);
    box.exec();
}

void SetPresenter(Presenter presenter) {
    gPresenter = std::move(presenter);
}

} // namespace ErrorReport
