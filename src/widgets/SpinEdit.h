#pragma once

#include <QSpinBox>

// A bounded whole-number input. Values the program sets, arrow steps and leaving the field are
// kept within the bounds; while the user types, Value() is the text as it stands (empty = 0,
// not a number = the lower bound), so the dialog can follow every keystroke live.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

    int MinValue() const { return fMin; }
    int MaxValue() const { return fMax; }
    // Changing a bound leaves the value as it is until it is next set, stepped or left.
    void SetMinValue(int value) { fMin = value; }
    void SetMaxValue(int value) { fMax = value; }

    int Value() const;
    void SetValue(int value);

    void stepBy(int steps) override;
    // Without typing, only the arrows change the value.
    void SetTypingEnabled(bool enabled);

signals:
    // Every change of the text, by the user or by the program.
    void changed();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    int clamped(int value) const { return std::max(fMin, std::min(value, fMax)); }
    void textMayHaveChanged();

    int fMin;
    int fMax;
    QString fLastText;
};
