// The widget window under the tests of every view.
#include "autotests/gui/GuiTestSupport.h"
#include "autotests/window/CalculatorWindowTest.h"
#include "view/widgets/CalculatorViewU.h"
#include "view/widgets/LongTexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace calvaro::window {

namespace {

// Runs the shared window tests against a real, shown widget window by turning each request of a
// test into Qt calls. Controls are found by object name through one private lookup, and two
// narrower lookups add the class check, so the public methods use their results without a null
// test. Input is sent as key, mouse, focus or accessibility events or set directly on the widget,
// and keys without a named control follow the current focus, so a test must set the focus first.
// The factory and the table entry at the end plug this window into the parameterized suite.
class WidgetWindow : public WindowUnderTest {
public:
    // Qt reports a focus widget only for an active window, so the constructor waits for activation
    // before a test can move the focus or send keys. A timeout is recorded as a failure, but
    // construction continues.
    WidgetWindow() {
        window_.show();
        window_.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window_));
    }

    ICalculatorView& View() override { return window_; }

    std::u16string Title() override { return window_.windowTitle().toStdU16String(); }
    Size ClientSize() override { return {window_.width(), window_.height()}; }
    // A window of fixed size has equal minimum and maximum sizes.
    bool IsResizable() override { return window_.minimumSize() != window_.maximumSize(); }
    bool HasMinimizeButton() override {
        return window_.windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
    }
    bool HasMaximizeButton() override {
        return window_.windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    }
    bool IsShown() override { return window_.isVisible(); }
    int ControlCount() override {
        // Only direct children count, so the inner widgets of a compound control such as a list do
        // not raise the number.
        return static_cast<int>(window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size());
    }

    std::string ClassName(Control control) override {
        return Widget(control)->metaObject()->className();
    }
    // Accepts subclasses of the named class too, unlike ClassName, which gives the exact class.
    // The control must also sit directly in the window, which Widget does not check.
    bool IsA(Control control, const char* className) override {
        return Widget(control)->inherits(className) && Widget(control)->parentWidget() == &window_;
    }
    Rect Geometry(Control control) override {
        const QRect r = Widget(control)->geometry();
        return {r.x(), r.y(), r.width(), r.height()};
    }
    bool IsVisible(Control control) override { return Widget(control)->isVisible(); }
    bool IsReadOnly(Control box) override { return Box(box)->isReadOnly(); }
    Font FontOf(Control control) override {
        const QFont font = Widget(control)->font();
        return {font.family().toStdU16String(), font.pixelSize(), font.bold()};
    }
    std::u16string Text(Control control) override {
        QWidget* widget = Widget(control);
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            return combo->currentText().toStdU16String();
        // A box holds only an excerpt of a long text.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            return widgets::WholeText(*box);
        // Other widgets are read through their "text" property; one without such a property gives
        // an empty text.
        return widget->property("text").toString().toStdU16String();
    }
    std::u16string ToolTip(Control control) override {
        // QToolTip shows a text as markup when Qt takes it for markup.
        return RenderedText(Widget(control)->toolTip(), Qt::AutoText).toStdU16String();
    }
    std::vector<std::u16string> Items(Control list) override {
        return Texts(ItemsOf(*Combo(list)));
    }
    int ChosenItem(Control list) override { return Combo(list)->currentIndex(); }
    std::vector<int> DropDownItemHeights(Control list) override {
        QComboBox* combo = Combo(list);
        QAbstractItemView* items = combo->view();
        // The rows get their final rectangles when the popup is laid out, so it must be open while
        // they are measured.
        combo->showPopup();
        std::vector<int> heights;
        for (int row = 0; row < combo->count(); ++row) {
            const int height = items->visualRect(items->model()->index(row, 0)).height();
            // The height as laid out must agree with the height the view asks for; a failure names
            // the row.
            EXPECT_EQ(items->sizeHintForRow(row), height) << row;
            heights.push_back(height);
        }
        combo->hidePopup();
        return heights;
    }
    std::u16string SelectedText(Control box) override {
        return widgets::SelectedWholeText(*Box(box));
    }
    // Counts within the text the box holds, so for a long text this is a position in the excerpt.
    int CursorPosition(Control box) override { return Box(box)->cursorPosition(); }
    int FirstCharacterLeft(Control control) override {
        QLineEdit* box = Box(control);
        box->grab(); // the scroll position is settled when the box is painted
        // QLineEdit's cursor rectangle starts five pixels before the cursor.
        const int cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() + 5;
        // Stepping back over the text before the cursor leads to the first character, measured
        // from the box's left edge. A rectangle at 85 puts the cursor at 90; with 120 pixels of
        // text before it the result is -30, a box scrolled to the right.
        return cursor -
               box->fontMetrics().horizontalAdvance(box->text().left(box->cursorPosition()));
    }
    Picture PictureOf(Control control) override {
        // The qualification is needed because the member of the same name hides the free function.
        return calvaro::PictureOf(Widget(control)->grab().toImage());
    }
    std::optional<Control> Focused() override {
        // The focus may lie on a widget inside a control, so the search climbs the parents until a
        // name matches. Without focus, or with no match up to the top, the result is empty.
        for (QWidget* focus = QApplication::focusWidget(); focus; focus = focus->parentWidget())
            for (const auto& c : kDesignedControls)
                if (focus->objectName() == QLatin1String(NameOf(c.control)))
                    return c.control;
        return std::nullopt;
    }

    void Focus(Control control, FocusWay way) override {
        // The reason travels with the focus event, where a box can tell a click from the other
        // ways of gaining the focus.
        Widget(control)->setFocus(QtReasonOf(way));
    }
    void Click(Control control) override {
        QWidget* widget = Widget(control);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    void PressKey(Key key) override {
        // Falls back to the window itself when no widget has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
        const auto [code, modifiers] = QtKeyOf(key);
        QTest::keyClick(target, code, modifiers);
    }
    void HoldKey(Key key, unsigned modifiers, int repeats) override {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
        calvaro::HoldKey(target, key, modifiers, repeats);
    }
    void Keys(const std::u16string& text) override {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window_;
        QTest::keyClicks(target, QString::fromStdU16String(text));
    }
    void Type(Control control, const std::u16string& text) override {
        QLineEdit* box = Box(control);
        box->setFocus();
        box->selectAll();
        // Typing replaces the selected text, but an empty text sends no keys, so Delete has to
        // clear the box.
        if (text.empty())
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromStdU16String(text));
    }
    void Paste(Control control, const std::u16string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
        QLineEdit* box = Box(control);
        box->setFocus();
        // By the keys: selectAll() would select only the excerpt of a long text.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    void SetByAssistiveTool(Control box, const std::u16string& text) override {
        QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(Box(box));
        // A failed assertion leaves only this method; the calling test goes on.
        ASSERT_NE(tool, nullptr);
        tool->setText(QAccessible::Value, QString::fromStdU16String(text));
    }
    // A change by program makes QComboBox emit currentIndexChanged but not activated, which is
    // kept for choices by the user.
    void Choose(Control list, int index) override { Combo(list)->setCurrentIndex(index); }
    // Sends the pair of events that switching to another window and back would cause, out before
    // in. The application's focus widget stays the same throughout.
    void LeaveAndReturn() override {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(focus, &out);
        QApplication::sendEvent(focus, &in);
    }

    int Calculations() override { return window_.calculations; }
    void FailCalculationsWith(const char* message) override { window_.failWith = message; }
    std::vector<std::u16string>
    AnswerMessageBoxesWhile(const std::function<void()>& action) override {
        return Texts(calvaro::AnswerMessageBoxesWhile(action));
    }

private:
    // Searches all depths of the window by object name and ends the program when nothing matches,
    // so the result is never null.
    QWidget* Widget(Control control) {
        auto* widget = window_.findChild<QWidget*>(QLatin1String(NameOf(control)));
        if (widget == nullptr)
            qFatal("the window has no control %s", NameOf(control));
        return widget;
    }
    QLineEdit* Box(Control control) {
        auto* box = qobject_cast<QLineEdit*>(Widget(control));
        if (box == nullptr)
            qFatal("%s is no text box", NameOf(control));
        return box;
    }
    QComboBox* Combo(Control control) {
        auto* combo = qobject_cast<QComboBox*>(Widget(control));
        if (combo == nullptr)
            qFatal("%s is no list", NameOf(control));
        return combo;
    }

    // Held by value, so the window, its count of calculations and its failure message last exactly
    // as long as this object.
    CountingView<widgets::TfrmCalculatorView> window_;
};

std::unique_ptr<WindowUnderTest> MakeWidgetWindow() {
    return std::make_unique<WidgetWindow>();
}

// The pointer to member picks the column of the control table that holds this window's class
// names.
const WindowKind kWidgetWindow{"Widgets", MakeWidgetWindow, &DesignedControl::widgetClass};

// The parameter is a pointer, so the entry needs static storage to outlast the test run.
INSTANTIATE_TEST_SUITE_P(Views, CalculatorWindowTest, testing::Values(&kWidgetWindow),
                         WindowKindName);

} // namespace

} // namespace calvaro::window
