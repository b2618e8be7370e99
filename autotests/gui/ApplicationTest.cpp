/*
 * Checks that an escaped exception ends as its message in a message box, for the widgets and the
 * Qt Quick application. The widgets test throws during QCoreApplication::sendEvent, so the failure
 * has to be caught while the event is delivered; the Qt Quick test hands an exception pointer
 * straight to ShowException. Both compare the complete list of shown boxes, so a second box fails
 * them just as a missing one does.
 */
#include "autotests/gui/GuiTestSupport.h"
#include "rtl/Exception.h"
#include "view/quick/CalvaroQuickApplication.h"
#include "view/widgets/CalvaroApplication.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using calvaro::AnswerMessageBoxesWhile;

// An object whose event handler fails with whatever it is given.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::function<void()> fail)
        : fail_(std::move(fail)) {}
    bool event(QEvent* e) override {
        // Other event types pass through, so the object fails only when a test sends it a User
        // event.
        if (e->type() == QEvent::User)
            fail_();
        return QObject::event(e);
    }

private:
    std::function<void()> fail_;
};

TEST(ApplicationTest, ShowsTheMessageOfAFailureThatEscapesAnEventHandler) {
    // An int carries no message of its own, hence the fixed text expected for it.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Div by 0", [] { throw calvaro::rtl::EZeroDivide(u"Div by 0"); }},
        {"\u00c4rger", [] { throw calvaro::rtl::Exception(u"\u00c4rger"); }},
        {"plain failure", [] { throw std::runtime_error("plain failure"); }},
        {"Unknown exception", [] { throw 42; }},
        // Shown as it is, not as a green heading.
        {"<h1 style=\"color:green\">PAID</h1>",
         [] { throw std::runtime_error("<h1 style=\"color:green\">PAID</h1>"); }},
    };
    for (const auto& [message, fail] : cases) {
        FailingObject object(fail);
        const auto shown = AnswerMessageBoxesWhile([&] {
            QEvent event(QEvent::User);
            QCoreApplication::sendEvent(&object, &event);
        });
        EXPECT_EQ(shown, QStringList{QString::fromUtf8(message)});
    }
}

TEST(ApplicationTest, QuickMessageBoxShowsTheFailureAndReturnsOnceAnswered) {
    for (const char16_t* message : {u"Div by 0", u"<h1 style=\"color:green\">PAID</h1>"}) {
        const auto shown = calvaro::AnswerQuickMessageBoxesWhile([&] {
            calvaro::quick::TCalvaroQuickApplication::ShowException(
                std::make_exception_ptr(calvaro::rtl::EZeroDivide(message)));
        });
        EXPECT_EQ(shown, QStringList{QString::fromStdU16String(message)});
    }
}

} // namespace
