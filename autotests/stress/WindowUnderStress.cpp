#include "autotests/stress/WindowUnderStress.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

namespace calvaro::stress {

// No decimal separator to set: the tests' main pins a full stop.
void WindowUnderStress::SetUp() {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void WindowUnderStress::Paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    // As a user does: a box holds only an excerpt of a long text, which selectAll() and
    // paste() would take as the whole.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void WindowUnderStress::Calculate(const QString& first, const char* op, const QString& second,
                                  bool paste) {
    if (paste) {
        Paste(FirstOp(), first);
        Paste(SecondOp(), second);
    } else {
        FirstOp()->setText(first);
        SecondOp()->setText(second);
    }
    Operators()->setCurrentText(QLatin1String(op));
    QTest::mouseClick(Button(), Qt::LeftButton);
    // Between two clicks of a user the event loop runs and handles what showing and
    // hiding the error box posted; without it those events would pile up.
    QCoreApplication::processEvents();
}

bool WindowUnderStress::AnswersPostedEvents() {
    bool handled = false;
    QTimer::singleShot(0, [&handled] { handled = true; });
    return QTest::qWaitFor([&handled] { return handled; }, 5000);
}

} // namespace calvaro::stress
