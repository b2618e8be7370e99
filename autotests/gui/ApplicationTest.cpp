#include "CalvaroApplication.h"
#include "rtl/Exception.h"

#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An object whose event handler fails with whatever it is given.
class FailingObject : public QObject {
public:
    explicit FailingObject(std::function<void()> fail)
        : fail_(std::move(fail)) {}
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            fail_();
        return QObject::event(e);
    }

private:
    std::function<void()> fail_;
};

// Answers every message box that the application shows, remembering its text.
QStringList AnswerMessageBoxesWhile(const std::function<void()>& action) {
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);
    action();
    return shown;
}

TEST(ApplicationTest, ShowsTheMessageOfAFailureThatEscapesAnEventHandler) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"Div by 0", [] { throw rtl::EZeroDivide(u"Div by 0"); }},
        {"\u00c4rger", [] { throw rtl::Exception(u"\u00c4rger"); }},
        {"plain failure", [] { throw std::runtime_error("plain failure"); }},
        {"Unknown exception", [] { throw 42; }},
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

} // namespace
