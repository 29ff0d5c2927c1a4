#include "SpinEdit.h"

#include <QLineEdit>

#include <algorithm>
#include <climits>

TSpinEdit::TSpinEdit(int minValue, int maxValue, QWidget* parent)
    : QSpinBox(parent)
    , fMin(minValue)
    , fMax(maxValue) {
    // The widget's own range only limits what can be typed; the bounds are kept here.
    setRange(INT_MIN, INT_MAX);
    setKeyboardTracking(true);
    // Sized for its bounds, not for the wide range above.
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 28);
    setValue(fMin);
    // The editor tells of the user's typing, the spin box of the program's values (it sets
    // the editor's text with its signals blocked); each text is told once.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TSpinEdit::textMayHaveChanged);
    connect(this, &QSpinBox::textChanged, this, &TSpinEdit::textMayHaveChanged);
    fLastText = lineEdit()->text();
}

void TSpinEdit::textMayHaveChanged() {
    const QString text = lineEdit()->text();
    if (text == fLastText)
        return;
    fLastText = text;
    emit changed();
}

int TSpinEdit::Value() const {
    const QString text = cleanText().trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : fMin;
}

void TSpinEdit::SetValue(int value) {
    setValue(clamped(value));
    // The spin box rewrites its text silently when its value stays (an emptied field): tell it.
    textMayHaveChanged();
}

void TSpinEdit::stepBy(int steps) {
    const long long next =
        static_cast<long long>(Value()) + static_cast<long long>(steps) * singleStep();
    SetValue(int(std::clamp<long long>(next, fMin, fMax)));
    selectAll();
}

void TSpinEdit::SetTypingEnabled(bool enabled) {
    lineEdit()->setReadOnly(!enabled);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    const int value = Value();
    if (clamped(value) != value || lineEdit()->text() != QString::number(value))
        SetValue(value);
    QSpinBox::focusOutEvent(event);
}
