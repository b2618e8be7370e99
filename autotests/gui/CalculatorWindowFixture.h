#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace calvaro {

// The calculator window of a test, with its controls found by their object names; shared by
// the window's tests here and under stress.
template <class Window> class CalculatorWindowFixture : public testing::Test {
protected:
    template <class W> W* Control(const char* name) {
        auto* control = window.template findChild<W*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QLineEdit* FirstOp() { return Control<QLineEdit>("EditFirstOp"); }
    QLineEdit* SecondOp() { return Control<QLineEdit>("EditSecondOp"); }
    QComboBox* Operators() { return Control<QComboBox>("ComboOperators"); }
    QLineEdit* Result() { return Control<QLineEdit>("EditResult"); }
    QLineEdit* ErrorBox() { return Control<QLineEdit>("EditError"); }
    QPushButton* Button() { return Control<QPushButton>("Button1"); }

    Window window;
};

} // namespace calvaro
