#pragma once

#include "CalculatorViewU.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace calvaro::stress {

// The real window, shown, with its controls found by name and a user's ways of using them.
class WindowUnderStress : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class W> W* Control(const char* name) {
        auto* control = window.findChild<W*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QLineEdit* FirstOp() { return Control<QLineEdit>("EditFirstOp"); }
    QLineEdit* SecondOp() { return Control<QLineEdit>("EditSecondOp"); }
    QComboBox* Operators() { return Control<QComboBox>("ComboOperators"); }
    QLineEdit* Result() { return Control<QLineEdit>("EditResult"); }
    QLineEdit* ErrorBox() { return Control<QLineEdit>("EditError"); }
    QPushButton* Button() { return Control<QPushButton>("Button1"); }

    // What a user does with a text copied elsewhere: select all in the box, paste over it.
    void Paste(QLineEdit* box, const QString& text);

    // Pasted operands stay in the boxes' undo history, which belongs to the user; `paste`
    // false puts them in as a program would, clearing that history.
    void Calculate(const QString& first, const char* op, const QString& second, bool paste = true);

    // True when an event posted now is handled within a few seconds.
    static bool AnswersPostedEvents();

    calvaro::TfrmCalculatorView window;
};

} // namespace calvaro::stress
