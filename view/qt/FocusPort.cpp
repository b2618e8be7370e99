/*
 * Listens to a box's focus events, translates Qt's reason into the rule's own and hands it to
 * `rule_`, which keeps its state between events. The outcome is carried out at once through the
 * two callbacks, before the box handles the event itself.
 */
#include "view/qt/FocusPort.h"

#include <QFocusEvent>
#include <utility>

namespace calvaro {

namespace {

FocusReason ReasonOf(const QFocusEvent& event) {
    switch (event.reason()) {
    case Qt::MouseFocusReason:
        return FocusReason::Click;
    case Qt::PopupFocusReason:
        return FocusReason::Popup;
    case Qt::ActiveWindowFocusReason:
        return FocusReason::Window;
    case Qt::OtherFocusReason:
    case Qt::NoFocusReason:
        return FocusReason::Program;
    default: // Tab, Backtab, Shortcut, MenuBar
        return FocusReason::Keyboard;
    }
}

} // namespace

TFocusPort::TFocusPort(QObject& box, SelectAll selectAll, ShowFromStart showFromStart)
    : QObject(&box)
    , selectAll_(std::move(selectAll))
    , showFromStart_(std::move(showFromStart)) {
    box.installEventFilter(this);
}

bool TFocusPort::eventFilter(QObject* watched, QEvent* event) {
    BoxOutcome outcome;
    if (event->type() == QEvent::FocusOut)
        outcome = rule_.FocusOut(ReasonOf(*static_cast<QFocusEvent*>(event)));
    else if (event->type() == QEvent::FocusIn)
        outcome = rule_.FocusIn(ReasonOf(*static_cast<QFocusEvent*>(event)));
    // Selecting comes last, so that showing the start cannot undo a selection when both are asked
    // for.
    if (outcome.showFromStart)
        showFromStart_(*watched);
    if (outcome.selectAll)
        selectAll_(*watched);
    // The event is never consumed: the box still needs it for its own focus handling.
    return false;
}

} // namespace calvaro
