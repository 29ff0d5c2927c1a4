#include "widgets/SpinEdit.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The text the user has typed so far, as the field holds it.
void type(TSpinEdit& input, const QString& text) {
    input.findChild<QLineEdit*>()->clear();
    QTest::keyClicks(input.findChild<QLineEdit*>(), text);
}
} // namespace

TEST(SpinEdit, TheProgramsValuesAreClampedAtOnceAndBoundsMayMove) {
    TSpinEdit input(5, 95);
    QSignalSpy changed(&input, &TSpinEdit::changed);
    input.SetValue(120);
    EXPECT_EQ(input.Value(), 95);
    input.SetValue(-3);
    EXPECT_EQ(input.Value(), 5);
    EXPECT_EQ(changed.count(), 2) << "every change of the text is told";

    // A moved bound leaves the value until it is set again.
    input.SetValue(60);
    input.SetMaxValue(41);
    EXPECT_EQ(input.Value(), 60);
    input.SetValue(60);
    EXPECT_EQ(input.Value(), 41);
    input.SetMinValue(50);
    EXPECT_EQ(input.MinValue(), 50);
}

TEST(SpinEdit, WhileTypingTheTextIsTheValue) {
    TSpinEdit input(20, 95);
    input.show();
    QSignalSpy changed(&input, &TSpinEdit::changed);
    struct Case {
        QString typed;
        int value;
    } cases[] = {{"", 0}, {"7", 7}, {"300", 300}, {"-", 20}, {"45", 45}};
    for (const Case& c : cases) {
        type(input, c.typed);
        EXPECT_EQ(input.Value(), c.value) << c.typed.toStdString();
    }
    EXPECT_GE(changed.count(), 8) << "each keystroke is a change";
}

TEST(SpinEdit, LeavingTheFieldAndSteppingKeepTheBounds) {
    TSpinEdit input(20, 95);
    QLineEdit other;
    input.show();
    other.show();
    struct Case {
        QString typed;
        int afterLeaving;
    } cases[] = {{"300", 95}, {"", 20}, {"3", 20}, {"50", 50}};
    for (const Case& c : cases) {
        input.setFocus();
        type(input, c.typed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&input, &out);
        EXPECT_EQ(input.Value(), c.afterLeaving) << c.typed.toStdString();
        EXPECT_EQ(input.text(), QString::number(c.afterLeaving));
    }
    input.SetValue(95);
    input.stepBy(1);
    EXPECT_EQ(input.Value(), 95);
    input.stepBy(-2);
    EXPECT_EQ(input.Value(), 93);
    type(input, "500");
    input.stepBy(1);
    EXPECT_EQ(input.Value(), 95) << "a step from a typed value out of bounds lands inside";
}

// An emptied field (or a lone "-") left while the box still holds the bound: the text it gets
// back is told, so whoever followed the typing sees the value again.
TEST(SpinEdit, AFieldEmptiedAndLeftTellsTheValueItShowsAgain) {
    TSpinEdit input(20, 95);
    input.show();
    for (const QString typed : {"", "-"}) {
        input.SetValue(20);
        input.setFocus();
        type(input, typed);
        QSignalSpy changed(&input, &TSpinEdit::changed);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&input, &out);
        EXPECT_EQ(input.text(), "20") << typed.toStdString();
        EXPECT_EQ(changed.count(), 1) << typed.toStdString();
        EXPECT_EQ(input.Value(), 20);
    }
}
