// A text far longer than a box holds at once, in both Qt windows: the box holds an excerpt
// around its cursor, and yet the user's keys, the clipboard, the presenter and assistive tools
// all reach the whole text.
#include "autotests/fakes/ErrorMessages.h"
#include "logic/TextExcerpt.h"
#include "view/qt/ExcerptKeeper.h"
#include "view/quick/CalculatorViewU.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/LongTexts.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

using calvaro::TExcerptKeeper;
using calvaro::TTextExcerpt;

// One window's first operand box and the keys a user presses in it.
class LongTextWindow {
public:
    // The tests hold each window through a pointer to this base, so deleting one must run the
    // derived destructor.
    virtual ~LongTextWindow() = default;
    virtual calvaro::ICalculatorView& View() = 0;
    virtual QObject& Box() = 0;
    // Gives the box the focus from the button, by the keyboard.
    virtual void Focus() = 0;
    // A test calls Focus() first: one of the two windows sends its keys to whatever item has the
    // focus.
    virtual void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) = 0;
    // Moves the focus on to the button.
    virtual void Leave() = 0;
    virtual void Calculate() = 0;
    // What the toolkit's box itself holds.
    virtual qsizetype Held() = 0;

    // The text as the keeper has it, not as the box holds it; compare with Held(), which counts
    // only the excerpt.
    QString Whole() { return Keeper().Whole(); }
    // Looks the keeper up by its box on every call. A box without one ends the program through
    // qFatal, so callers get a reference that they need not check.
    TExcerptKeeper& Keeper() {
        TExcerptKeeper* keeper = TExcerptKeeper::Of(Box());
        if (keeper == nullptr)
            qFatal("the box keeps no long text");
        return *keeper;
    }
};

// Sends its keys straight to the line edit and its click to the button widget, so the widgets
// handle them as real input.
class WidgetWindow final : public LongTextWindow {
public:
    WidgetWindow() {
        window_.show();
        window_.activateWindow();
        // Focus and key handling depend on an active window, so the wait comes before any test
        // step. An EXPECT, since a constructor cannot use the ASSERT macros, which return.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }
    calvaro::ICalculatorView& View() override { return window_; }
    QObject& Box() override { return *box_; }
    void Focus() override {
        // A widget that already has the focus gets no new focus event. Going to the button first
        // makes each call a real arrival by Tab, which selects the text.
        Leave();
        box_->setFocus(Qt::TabFocusReason);
    }
    void Leave() override {
        window_.findChild<QPushButton*>(QStringLiteral("Button1"))->setFocus(Qt::TabFocusReason);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        QTest::keyClick(box_, key, modifiers);
    }
    void Calculate() override {
        QTest::mouseClick(window_.findChild<QPushButton*>(QStringLiteral("Button1")),
                          Qt::LeftButton);
    }
    // Counts UTF-16 code units, as the lengths in the tests do.
    qsizetype Held() override { return box_->text().size(); }

private:
    calvaro::widgets::TfrmCalculatorView window_;
    // Initialised from window_, so it must stay declared after it.
    QLineEdit* box_ = window_.findChild<QLineEdit*>(QStringLiteral("EditFirstOp"));
};

// The same steps for Qt Quick, where controls are found by object name and reached through their
// properties and signals.
class QuickWindow final : public LongTextWindow {
public:
    QuickWindow() {
        window_->show();
        window_->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
    }
    calvaro::ICalculatorView& View() override { return view_; }
    QObject& Box() override { return *box_; }
    void Focus() override {
        Leave();
        box_->forceActiveFocus(Qt::TabFocusReason);
    }
    void Leave() override {
        window_->findChild<QQuickItem*>(QStringLiteral("Button1"))
            ->forceActiveFocus(Qt::TabFocusReason);
    }
    // Goes to the window, which hands the key to the item with the active focus. After Leave()
    // that is the button, not the box.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        QTest::keyClick(window_, key, modifiers);
    }
    void Calculate() override {
        // Emits the button's signal directly, without a pointer; its handlers in this thread have
        // run when the call returns.
        QMetaObject::invokeMethod(window_->findChild<QQuickItem*>(QStringLiteral("Button1")),
                                  "clicked");
    }
    qsizetype Held() override { return box_->property("text").toString().size(); }

private:
    QQmlEngine engine_;
    // The members build on one another: the view needs the engine, the window comes from the view
    // and the box from the window. They are destroyed in reverse, so the view goes before its
    // engine.
    calvaro::quick::TfrmCalculatorView view_{engine_};
    QQuickWindow* window_ = view_.Window();
    QQuickItem* box_ = window_->findChild<QQuickItem*>(QStringLiteral("EditFirstOp"));
};

// A window to run the tests in, given as a function that makes it, since no window can exist
// before the Qt application does.
struct WindowKind {
    const char* name;
    std::unique_ptr<LongTextWindow> (*make)();
};

// GoogleTest finds this by its name and the argument's type, and prints the window's name instead
// of the bytes of the struct.
void PrintTo(const WindowKind& kind, std::ostream* out) {
    *out << kind.name;
}

const WindowKind kWindows[] = {
    {"Widgets", [] { return std::unique_ptr<LongTextWindow>(new WidgetWindow); }},
    {"Quick", [] { return std::unique_ptr<LongTextWindow>(new QuickWindow); }},
};

// GoogleTest sets the parameter before it constructs the fixture, so the initialiser below may
// already use it. Each test gets a window of its own.
class LongTextTest : public testing::TestWithParam<WindowKind> {
protected:
    std::unique_ptr<LongTextWindow> window = GetParam().make();
};

// Digits in a pattern that tells every place from its neighbours, with a letter: no number.
QString LongText(qsizetype length) {
    // Ten places run 0741852963 and the next ten 1852963074: a shift by one place or by ten
    // changes the digits. The pattern repeats after 100 places, where only the length and the
    // letter tell a shift.
    QString text(length, u'0');
    for (qsizetype i = 0; i < length; ++i)
        text[i] = QChar(static_cast<char16_t>(u'0' + (i * 7 + i / 10) % 10));
    // Goes to the middle: a text of 10 has it at index 5. The length must be at least 1 for that
    // place to exist.
    text[length / 2] = u'x';
    return text;
}

// Reported by length and first difference: a long text is no message to print.
testing::AssertionResult SameText(const QString& actual, const QString& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    // Stops at the first difference or at the end of the shorter text. For "-12" against "-125" it
    // reports 3 code units, expected 4, first differing at 3.
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << actual.size() << " code units, expected "
                                       << expected.size() << ", first differing at " << at;
}

TEST_P(LongTextTest, ALongPasteReachesThePresenterWholeAndComesBackInTheMessage) {
    const QString text = LongText(10'000'000);
    QGuiApplication::clipboard()->setText(text);
    // Arriving by Tab selects what the box had, so the paste replaces it and the operand is
    // exactly the pasted text.
    window->Focus();
    window->Press(Qt::Key_V, Qt::ControlModifier);
    // The excerpt may grow past kLength, but to no more than twice that.
    EXPECT_LE(window->Held(), qsizetype{2 * TTextExcerpt::kLength}) << "the box holds it all";
    EXPECT_TRUE(SameText(QString::fromStdU16String(window->View().FirstOperand()), text));
    // The letter in the text makes the calculation fail, and the message quotes the whole operand,
    // so the text travels to the presenter and back.
    window->Calculate();
    const std::u16string message = calvaro::fakes::NotAnInteger(text.toStdU16String());
    EXPECT_TRUE(SameText(QString::fromStdU16String(window->View().Error()->GetText()),
                         QString::fromStdU16String(message)));
    // Cut whole, the box is empty.
    window->Focus();
    // Calculating may have moved the focus, hence the new arrival above. Both keys must act on the
    // whole text, though the box holds only a part.
    window->Press(Qt::Key_A, Qt::ControlModifier);
    window->Press(Qt::Key_X, Qt::ControlModifier);
    // The clipboard still has the pasted text, so this fails if the cut puts a mere part there;
    // the next line shows that the box was emptied.
    EXPECT_TRUE(SameText(QGuiApplication::clipboard()->text(), text));
    EXPECT_EQ(window->View().FirstOperand(), u"");
}

// With "12" as the line, "-5" becomes "-125" after the paste and "-1275" after the 7. The break
// and the 999 behind it are dropped.
TEST_P(LongTextTest, APasteKeepsUpToItsLineBreakAndTheCursorAtItsEnd) {
    const struct {
        QString line;
        const char* fault;
    } cases[] = {
        {LongText(3 * TTextExcerpt::kLength), "the keeper's own paste, past what the box holds"},
        {QStringLiteral("12"), "the box's paste, cut by the state after it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        window->View().SetFirstOperand(u"-5");
        window->Focus();
        // Drops the selection that the focus made, or the paste would replace the "-5". The next
        // key then puts the cursor between the two characters.
        window->Press(Qt::Key_Home);
        window->Press(Qt::Key_Right);
        QGuiApplication::clipboard()->setText(c.line + QStringLiteral("\r\n999"));
        window->Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(SameText(window->Whole(), u'-' + c.line + u'5')) << "the second line kept";
        // A typed character lands at the cursor, so its place shows where the paste left it.
        window->Press(Qt::Key_7);
        EXPECT_TRUE(SameText(window->Whole(), u'-' + c.line + QStringLiteral("75")))
            << "the cursor not at the end of what came in";
    }
}

// One text goes through all the steps, each starting from the cursor and text that the step before
// left, so their order matters.
TEST_P(LongTextTest, TheKeysOfAUserReachTheWholeText) {
    const QString text = LongText(10 * TTextExcerpt::kLength);
    window->View().SetFirstOperand(text.toStdU16String());
    // Each step catches a key that stops at the edge of what the box holds.
    window->Focus();
    EXPECT_TRUE(SameText(window->Keeper().SelectedText(), text)) << "the focus selected a part";
    window->Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(SameText(QGuiApplication::clipboard()->text(), text)) << "copied a part";
    // Also ends the selection; otherwise the 8 would replace the whole text.
    window->Press(Qt::Key_End);
    window->Press(Qt::Key_8);
    EXPECT_TRUE(SameText(window->Whole(), text + u'8')) << "End stopped short of the end";
    window->Press(Qt::Key_Home);
    // Leaves the cursor at 1, right behind the minus sign, where the walk along the text begins.
    window->Press(Qt::Key_Minus);
    EXPECT_TRUE(SameText(window->Whole(), u'-' + text + u'8')) << "Home stopped short of the start";
    // Along the text by the arrow key, past the box's edge, and typed there.
    for (std::size_t i = 0; i < TTextExcerpt::kLength; ++i)
        window->Press(Qt::Key_Right);
    // The loop brought the cursor from 1 to kLength + 1; this press brings it to kLength + 2,
    // where the 9 is expected.
    window->Press(Qt::Key_Right);
    window->Press(Qt::Key_9);
    QString typed = u'-' + text + u'8';
    typed.insert(static_cast<qsizetype>(TTextExcerpt::kLength) + 2, u'9');
    EXPECT_TRUE(SameText(window->Whole(), typed)) << "the cursor stuck at the box's edge";
    // Selected to the end and deleted: all of the selection goes.
    window->Press(Qt::Key_End, Qt::ShiftModifier);
    // Behind the 9 the cursor is at kLength + 3. The selection runs from there to the end, so
    // exactly the first kLength + 3 characters stay.
    window->Press(Qt::Key_Delete);
    EXPECT_TRUE(
        SameText(window->Whole(), typed.left(static_cast<qsizetype>(TTextExcerpt::kLength) + 3)))
        << "only the box's part of the selection went";
    EXPECT_LE(window->Held(), qsizetype{2 * TTextExcerpt::kLength});
    // Left, the box shows the text from its first character again, not its part's.
    window->Leave();
    // The cursor was far along the text, at kLength + 3, so both values must have been brought
    // back to 0 by the loss of focus.
    EXPECT_EQ(window->Keeper().Excerpt().Cursor(), 0u) << "shown from the start of its part";
    EXPECT_EQ(window->Keeper().Begin(), 0);
}

TEST_P(LongTextTest, AssistiveToolsReadAndSetTheWholeText) {
    const QString text = LongText(10 * TTextExcerpt::kLength);
    window->View().SetFirstOperand(text.toStdU16String());
    // The same query serves both toolkits, since each registers its accessible interface for the
    // box object.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&window->Box());
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->textInterface(), nullptr);
    // Length, range and value are three separate ways to read the text, and each must go past the
    // excerpt.
    EXPECT_EQ(box->textInterface()->characterCount(), text.size());
    EXPECT_TRUE(SameText(box->textInterface()->text(0, static_cast<int>(text.size())), text));
    EXPECT_TRUE(SameText(box->text(QAccessible::Value), text));
    // Replaces the long text altogether; reading it through the view shows that the change reached
    // the presenter's side too.
    box->setText(QAccessible::Value, QStringLiteral("12"));
    EXPECT_EQ(window->View().FirstOperand(), u"12");
}

// The action of the box's context menu whose text starts so (Qt's own, untranslated here), the
// menu opened as by a right click.
QAction* MenuAction(QLineEdit& box, const QString& text) {
    // Carries the box's centre twice, in the box's own coordinates and on the screen, where the
    // menu opens.
    QContextMenuEvent click(QContextMenuEvent::Mouse, box.rect().center(),
                            box.mapToGlobal(box.rect().center()));
    QCoreApplication::sendEvent(&box, &click);
    // sendEvent returns after the box has handled the click, so the menu is already the active
    // popup. No popup, or one that is no menu, gives null.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return nullptr;
    // Qt may add the shortcut behind an action's text, so only the beginning is compared.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(text))
            return action;
    return nullptr;
}

// The rounds build on each other: the paste fills the box, Select All selects that text and Copy
// needs the selection.
TEST(LongTextMenuTest, TheBoxMenuPastesCopiesAndSelectsTheWholeText) {
    calvaro::widgets::TfrmCalculatorView window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("EditFirstOp"));
    const QString text = LongText(10 * TTextExcerpt::kLength);
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    // Each action, or the box's own would take or give only the box's part.
    for (const auto& [action, fault] :
         {std::pair{"&Paste", "the menu's paste lost a part"},
          std::pair{"Select All", "the menu selected only the box's part"},
          std::pair{"&Copy", "the menu copied only the box's part"}}) {
        SCOPED_TRACE(fault);
        QGuiApplication::clipboard()->setText(text);
        QAction* item = MenuAction(*box, QLatin1String(action));
        ASSERT_NE(item, nullptr);
        item->trigger();
        // Triggering an action from code leaves the menu open, and an open one would stand in the
        // way of the next round's.
        QApplication::activePopupWidget()->close();
        EXPECT_LE(box->text().size(), qsizetype{2 * TTextExcerpt::kLength});
        EXPECT_TRUE(SameText(QString::fromStdU16String(calvaro::widgets::WholeText(*box)), text));
    }
    // Copying leaves the selection of the round before in place, so it can still be checked here.
    EXPECT_TRUE(
        SameText(QString::fromStdU16String(calvaro::widgets::SelectedWholeText(*box)), text));
    EXPECT_TRUE(SameText(QGuiApplication::clipboard()->text(), text));
}

INSTANTIATE_TEST_SUITE_P(Windows, LongTextTest, testing::ValuesIn(kWindows),
                         [](const testing::TestParamInfo<WindowKind>& info) {
                             // Ends the name of each test, as in ".../Widgets", so one window's
                             // tests can be picked by a filter.
                             return std::string(info.param.name);
                         });

} // namespace
