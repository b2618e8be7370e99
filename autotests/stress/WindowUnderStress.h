#pragma once

#include "autotests/gui/CalculatorWindowFixture.h"
#include "view/widgets/CalculatorViewU.h"

#include <QLineEdit>
#include <QString>

namespace calvaro::stress {

// The real window, shown, with its controls found by name and a user's ways of using them.
class WindowUnderStress : public CalculatorWindowFixture<widgets::TfrmCalculatorView> {
protected:
    void SetUp() override;

    // What a user does with a text copied elsewhere: select all in the box, paste over it.
    void Paste(QLineEdit* box, const QString& text);

    // Pasted operands stay in the boxes' undo history, which belongs to the user; `paste`
    // false puts them in as a program would, clearing that history.
    void Calculate(const QString& first, const char* op, const QString& second, bool paste = true);

    // True when an event posted now is handled within a few seconds.
    static bool AnswersPostedEvents();
};

} // namespace calvaro::stress
