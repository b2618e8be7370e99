#pragma once

#include "view/rules/TextBoxRule.h"

#include <QObject>
#include <functional>

namespace calvaro {

// Turns a Qt text box's focus events into the text box rule of every window (TTextBoxRule)
// and its outcomes into the box: each view says how its box selects all and shows its text
// from the start. Owned by the box.
class TFocusPort : public QObject {
public:
    using SelectAll = std::function<void(QObject& box)>;
    using ShowFromStart = std::function<void(QObject& box)>;

    // Watches the box's focus from now on.
    TFocusPort(QObject& box, SelectAll selectAll, ShowFromStart showFromStart);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const SelectAll selectAll_;
    const ShowFromStart showFromStart_;
    TTextBoxRule rule_;
};

} // namespace calvaro
