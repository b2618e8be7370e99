/*
 * Drives the real widgets window with keys, clicks and calls through ICalculatorView, then reads
 * back what the controls hold. Each test gets a new window from the fixture, shown and active
 * before its body runs, because focus and key handling depend on that. CountingView sits between
 * the presenter and the window at GetOperator, which lets a test count calculations or make one
 * fail. Tests of the contract write on one side and read on the other, so both directions of each
 * adapter are covered by comparison with the control itself.
 */
#include "autotests/gui/CalculatorWindowFixture.h"
#include "autotests/gui/DesignedControls.h"
#include "autotests/gui/GuiTestSupport.h"
#include "autotests/gui/ShownTexts.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using calvaro::AnswerMessageBoxesWhile;
using calvaro::CalculatorWindowFixture;
using calvaro::ExpectFlatOnePixelBorder;
using calvaro::ICalculatorView;
using calvaro::IGUIEdit;
using calvaro::IGUISelectableList;
using calvaro::ItemsOf;
using calvaro::kDesignedControls;
using calvaro::kFocusReasonsThatSelect;
using calvaro::kWrittenTexts;
using calvaro::widgets::TfrmCalculatorView;

namespace {

// Counts the calculations: each one asks for the operator list exactly once.
class CountingView : public TfrmCalculatorView {
public:
    // The count rises before the throw, so a failed request counts too. A direct call from a test
    // would count as well, which is why the tests that compare counts leave GetOperator to the
    // presenter.
    calvaro::rtl::IntfPtr<IGUISelectableList> GetOperator() override {
        ++operatorRequests;
        if (failWith)
            throw std::runtime_error(failWith);
        return TfrmCalculatorView::GetOperator();
    }

    int operatorRequests = 0;
    // While set, each request throws a std::runtime_error with this text; nullptr lets requests
    // through to the window.
    const char* failWith = nullptr;
};

class CalculatorWindowTest : public CalculatorWindowFixture<CountingView> {
protected:
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // tests have to wait here. A failed ASSERT in SetUp keeps the test body from running.
    void SetUp() override {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Types as a user would: select everything in the box, then type over it.
    void Type(QLineEdit* box, const QString& text) {
        // The text arrives key by key, so a read-only box keeps its content. An empty text presses
        // no key and leaves the old text standing; use clear() for that.
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void ClickDoCalc() { QTest::mouseClick(Button(), Qt::LeftButton); }
};

TEST_F(CalculatorWindowTest, IsPreparedByThePresenterAtStart) {
    EXPECT_EQ(FirstOp()->text(), QStringLiteral("0"));
    EXPECT_EQ(SecondOp()->text(), QStringLiteral("0"));
    // The order matters to other tests too, which select Div by its index 3.
    EXPECT_EQ(ItemsOf(*Operators()), (QStringList{"Add", "Sub", "Mul", "Div"}));
    EXPECT_EQ(Operators()->currentText(), QStringLiteral("Add"));
    EXPECT_TRUE(Result()->text().isEmpty());
    EXPECT_TRUE(Result()->isReadOnly());
    EXPECT_TRUE(ErrorBox()->isReadOnly());
    EXPECT_TRUE(ErrorBox()->isHidden());
}

TEST_F(CalculatorWindowTest, LooksAsDesigned) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Passive View - Sample 01"));
    EXPECT_EQ(window.size(), QSize(342, 95));
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(window.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(window.font().pixelSize(), 11);
    EXPECT_TRUE(ErrorBox()->font().bold());
    EXPECT_FALSE(ErrorBox()->hasFrame());
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(ErrorBox()->palette().color(group, QPalette::Text), QColor(Qt::red));
    EXPECT_EQ(ErrorBox()->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(Control<QLabel>("Label2")->text(), QStringLiteral("="));
    EXPECT_EQ(Button()->text(), QStringLiteral("Do Calc"));
    // In a dialog either flag would let Enter in another control press the button.
    EXPECT_FALSE(Button()->isDefault());
    EXPECT_FALSE(Button()->autoDefault());

    const std::pair<const char*, const char*> names[] = {{"EditFirstOp", "First operand"},
                                                         {"ComboOperators", "Operator"},
                                                         {"EditSecondOp", "Second operand"},
                                                         {"EditResult", "Result"},
                                                         {"EditError", "Error"}};
    for (const auto& [control, name] : names)
        EXPECT_EQ(Control<QWidget>(control)->accessibleName(), QLatin1String(name)) << control;
}

TEST_F(CalculatorWindowTest, PlacesEveryControlAsDesigned) {
    // A control moved, resized, renamed or swapped for another kind in the window's
    // description fails its row.
    const QList<QWidget*> controls = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // The rows below notice a control that is missing or changed; only this count notices one that
    // was added without a row in the table.
    EXPECT_EQ(controls.size(), std::size(kDesignedControls));
    for (const auto& c : kDesignedControls) {
        SCOPED_TRACE(c.name);
        auto* control = Control<QWidget>(c.name);
        // Control merely records a failure for an unknown name and still returns nullptr, so the
        // test has to stop before using it.
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->inherits(c.widgetClass));
        // A geometry is relative to the parent, so it is a position in the client area only for a
        // direct child of the window.
        EXPECT_EQ(control->parentWidget(), &window);
        EXPECT_EQ(control->geometry(), c.geometry);
        EXPECT_EQ(control->isVisible(), c.visible);
        if (c.caption) {
            EXPECT_EQ(control->property("text").toString(), QLatin1String(c.caption));
        }
    }
}

TEST_F(CalculatorWindowTest, DrawsTheErrorBoxWithAFlatOnePixelBorder) {
    window.Error()->SetText(u"Error: Div by 0");
    window.Error()->SetVisible(true);
    const QImage image = ErrorBox()->grab().toImage();
    // This is the designed size of EditError. A grab is measured in device pixels, so 230 by 19
    // also presumes a scale factor of 1.
    ASSERT_EQ(image.size(), QSize(230, 19));
    ExpectFlatOnePixelBorder(image, ErrorBox()->palette().color(QPalette::WindowText),
                             ErrorBox()->palette().color(QPalette::Base));
}

TEST_F(CalculatorWindowTest, GivesTheOperatorItemsTheirDesignedHeight) {
    QAbstractItemView* items = Operators()->view();
    Operators()->showPopup();
    for (int row = 0; row < Operators()->count(); ++row) {
        // The hint is the height the row asks for, the visual rectangle the height the view gives
        // it; both have to agree.
        EXPECT_EQ(items->sizeHintForRow(row), 13) << row;
        EXPECT_EQ(items->visualRect(items->model()->index(row, 0)).height(), 13) << row;
    }
    Operators()->hidePopup();
    // The closed box keeps the height of its geometry.
    EXPECT_EQ(Operators()->height(), 21);
}

TEST_F(CalculatorWindowTest, ScreenReadersCallTheOperatorListByItsNameAndReadItsItem) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Operators());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    // The first and the last item: the value has to follow the selection while the name stays the
    // same.
    for (const int index : {0, 3}) {
        Operators()->setCurrentIndex(index);
        const QString item = Operators()->currentText();
        SCOPED_TRACE(item.toStdString());
        // Qt's own interface on Linux names the list after its item: "Add, combo box".
        EXPECT_EQ(list->text(QAccessible::Name), QStringLiteral("Operator"));
        EXPECT_EQ(list->text(QAccessible::Value), item);
        ASSERT_NE(list->textInterface(), nullptr);
        // An end of -1 has to reach to the last character, so the whole item is expected back.
        EXPECT_EQ(list->textInterface()->text(0, -1), item);
        EXPECT_EQ(list->textInterface()->characterCount(), item.size());
    }
    // The popup's list is the one child, and looking it up by index and by interface has to give
    // matching answers.
    ASSERT_EQ(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->object(), Operators()->view());
    EXPECT_EQ(list->indexOfChild(list->child(0)), 0);
}

// One step of a sequence, not a case of its own: the steps share a window, so each starts from
// what the previous one left in the result box.
struct Calculation {
    const char* first;
    const char* op;
    const char* second;
    const char* result; // the result box afterwards
    const char* error;  // the error box's text when it is shown, nullptr when hidden
};

TEST_F(CalculatorWindowTest, CalculatesOnEveryClick) {
    // The order of the rows matters. 10 Div 4 leaves 2.50, and the two failing rows after it
    // expect that old result to stay beside the error. The last row adds 12 and hexadecimal 1F,
    // which is 31, to get 43, and also checks that a success hides the error box again.
    const Calculation cases[] = {
        {"1", "Add", "2", "3", nullptr},
        {"7", "Sub", "5", "2", nullptr},
        {"-6", "Mul", "7", "-42", nullptr},
        {"10", "Div", "4", "2.50", nullptr},
        {"10", "Div", "0", "2.50", "Error: Div by 0"},
        {"abc", "Add", "1", "2.50", "Error: ''abc'' is not a valid integer value"},
        {" 12", "Add", "$1F", "43", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + c.op + " " + c.second);
        Type(FirstOp(), QLatin1String(c.first));
        Type(SecondOp(), QLatin1String(c.second));
        Operators()->setCurrentText(QLatin1String(c.op));
        ClickDoCalc();
        EXPECT_EQ(Result()->text(), QLatin1String(c.result));
        EXPECT_EQ(ErrorBox()->isVisible(), c.error != nullptr);
        if (c.error) {
            EXPECT_EQ(ErrorBox()->text(), QLatin1String(c.error));
        }
    }
}

TEST_F(CalculatorWindowTest, HandsOutTheSameAdaptersOverItsControls) {
    ICalculatorView& view = window;
    // Both references live until the comparison is done, so an adapter made anew for each call
    // could not reuse the first one's address and pass by chance.
    EXPECT_EQ(view.GetOperator().get(), view.GetOperator().get());
    EXPECT_EQ(view.Error().get(), view.Error().get());

    Operators()->setCurrentIndex(3);
    EXPECT_EQ(view.GetOperator()->GetText(), u"Div");
    view.Error()->SetText(u"through the adapter");
    EXPECT_EQ(ErrorBox()->text(), QStringLiteral("through the adapter"));
}

TEST_F(CalculatorWindowTest, ReadsAndWritesTheOperandsExactly) {
    ICalculatorView& view = window;
    // The blanks and the letter have to come back untouched: the window neither trims nor checks
    // an operand.
    Type(FirstOp(), QStringLiteral(" 1a "));
    EXPECT_EQ(view.FirstOperand(), u" 1a ");
    FirstOp()->clear();
    EXPECT_EQ(view.FirstOperand(), u"");

    view.SetFirstOperand(u"");
    EXPECT_TRUE(FirstOp()->text().isEmpty());
    view.SetSecondOperand(u"\u00bd x");
    EXPECT_EQ(view.SecondOperand(), u"\u00bd x");
    EXPECT_EQ(SecondOp()->text(), QStringLiteral("\u00bd x"));
}

TEST_F(CalculatorWindowTest, ShowsEveryWrittenTextFromItsStartAndTooLongOnesInFull) {
    window.Error()->SetVisible(true);
    for (const auto& c : kWrittenTexts) {
        const QString text = QString::fromStdU16String(c.text);
        SCOPED_TRACE(std::string(c.box) + " " + text.toStdString());
        auto* box = Control<QLineEdit>(c.box);
        c.write(window, c.text);
        box->grab(); // the scroll position is settled when the box is painted
        EXPECT_EQ(box->text(), text);
        // A line edit scrolls to keep its cursor in sight, so a cursor at 0 keeps the start of a
        // long text visible.
        EXPECT_EQ(box->cursorPosition(), 0);
        EXPECT_LE(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 4)
            << "the first character is out of sight";
        // The tooltip holds only a text too long for its box; one that fits must leave it empty.
        EXPECT_EQ(box->toolTip(), c.fits ? QString() : text);
    }
}

TEST_F(CalculatorWindowTest, TypingIntoABoxThatGotTheFocusReplacesItsText) {
    // At start: typing "12" gave "012", and "$1F" the error of "0$1F".
    ASSERT_EQ(QApplication::focusWidget(), FirstOp());
    // The keys go to the box just as the start left it, without selecting first, so they replace
    // the "0" only if gaining the focus has selected it.
    QTest::keyClicks(FirstOp(), QStringLiteral("12"));
    EXPECT_EQ(FirstOp()->text(), QStringLiteral("12"));

    window.Error()->SetVisible(true);
    window.SetCalcResult(u"-2147483648");
    for (const auto& [reason, how] : kFocusReasonsThatSelect) {
        for (QLineEdit* box : {SecondOp(), Result(), ErrorBox()}) {
            SCOPED_TRACE(box->objectName().toStdString() + " by " + how);
            // The focus has to leave the box first, as setFocus on the widget that already has it
            // sends no FocusIn event.
            Button()->setFocus();
            box->setFocus(reason);
            EXPECT_EQ(box->selectedText(), box->text());
            // The sign of a long result stays in sight.
            EXPECT_EQ(box->cursorPosition(), 0);
        }
    }

    // A click places the cursor where it lands.
    Button()->setFocus();
    QTest::mouseClick(SecondOp(), Qt::LeftButton, {}, SecondOp()->rect().center());
    EXPECT_TRUE(SecondOp()->hasFocus());
    EXPECT_TRUE(SecondOp()->selectedText().isEmpty());

    // Leaving the window and coming back keeps the cursor where the user left it.
    SecondOp()->setText(QStringLiteral("1234"));
    SecondOp()->setCursorPosition(2);
    // Sent by hand, so the test needs no second window to switch to. The reason is that of a
    // window activation, for which the box must not select its text or move the cursor from 2.
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(SecondOp(), &out);
    QApplication::sendEvent(SecondOp(), &in);
    EXPECT_TRUE(SecondOp()->selectedText().isEmpty());
    EXPECT_EQ(SecondOp()->cursorPosition(), 2);
}

TEST_F(CalculatorWindowTest, ResultBoxIsReadOnlyForTheUserOnly) {
    ICalculatorView& view = window;
    view.SetCalcResultReadOnly(true);
    Type(Result(), QStringLiteral("9"));
    EXPECT_TRUE(Result()->text().isEmpty());
    view.SetCalcResult(u"42");
    EXPECT_EQ(Result()->text(), QStringLiteral("42"));

    view.SetCalcResultReadOnly(false);
    // Type selects the whole "42" before the key, so the result is "9" and not "429".
    Type(Result(), QStringLiteral("9"));
    EXPECT_EQ(Result()->text(), QStringLiteral("9"));
}

TEST_F(CalculatorWindowTest, CountsNoReferences) {
    {
        calvaro::rtl::IntfPtr<ICalculatorView> first(&window);
        calvaro::rtl::IntfPtr<ICalculatorView> second = first;
        EXPECT_EQ(window._AddRef(), -1);
        EXPECT_EQ(window._Release(), -1);
    }
    // The window is a member of the fixture, so if dropping the last reference deleted it, it
    // would be destroyed twice.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(FirstOp()->text(), QStringLiteral("0"));
}

TEST_F(CalculatorWindowTest, TabVisitsTheControlsInTheirOrder) {
    const auto visit = [&] {
        QStringList order;
        FirstOp()->setFocus();
        // Seven stops go once round and beyond: five controls take the focus without the error
        // box, so two names repeat, and six with it, so one repeats.
        for (int i = 0; i < 7; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return order;
    };
    EXPECT_EQ(visit(), (QStringList{"EditFirstOp", "EditSecondOp", "ComboOperators", "Button1",
                                    "EditResult", "EditFirstOp", "EditSecondOp"}));

    window.Error()->SetVisible(true);
    EXPECT_EQ(visit(), (QStringList{"EditFirstOp", "EditSecondOp", "ComboOperators", "Button1",
                                    "EditResult", "EditError", "EditFirstOp"}));
}

TEST_F(CalculatorWindowTest, CalculatesNeitherOnEnterElsewhereNorOnEscape) {
    // The start may already have asked for the list, so the test compares with this count instead
    // of zero.
    const int before = window.operatorRequests;
    for (QWidget* control :
         std::initializer_list<QWidget*>{FirstOp(), SecondOp(), Operators(), Result()}) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        // Qt reports the Enter of the number pad as a key of its own, apart from Key_Return, so
        // both are pressed.
        QTest::keyClick(control, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(control, Qt::Key_Escape);
    }
    // Only Escape here: Return and Enter on the button itself do calculate, as the next test
    // expects.
    Button()->setFocus();
    QTest::keyClick(Button(), Qt::Key_Escape);

    EXPECT_EQ(window.operatorRequests, before);
    EXPECT_TRUE(Result()->text().isEmpty());
    // Escape closes a QDialog by default, so the window has to be seen to stay.
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CalculatorWindowTest, CalculatesOncePerClickOrKeyOnTheButton) {
    int expected = window.operatorRequests;
    ClickDoCalc();
    // The macro evaluates its arguments once, so expected moves up by exactly one for each action.
    EXPECT_EQ(window.operatorRequests, ++expected);
    // The boxes still hold the values from the start, so this is 0 Add 0.
    EXPECT_EQ(Result()->text(), QStringLiteral("0"));

    Button()->setFocus();
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Space, Qt::NoModifier},
                                                              {Qt::Key_Return, Qt::NoModifier},
                                                              {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        QTest::keyClick(Button(), key, modifiers);
        EXPECT_EQ(window.operatorRequests, ++expected) << key;
    }
}

TEST_F(CalculatorWindowTest, ShowsAFailureThatEscapesTheClickAndGoesOn) {
    window.failWith = "out of operators";

    const QStringList shown = AnswerMessageBoxesWhile([&] { ClickDoCalc(); });

    EXPECT_EQ(shown, QStringList{QStringLiteral("out of operators")});
    EXPECT_TRUE(window.isVisible());
    window.failWith = nullptr;
    // The same window calculates again, so a presenter left unusable by the exception would fail
    // here.
    ClickDoCalc();
    EXPECT_EQ(Result()->text(), QStringLiteral("0"));
}

} // namespace
