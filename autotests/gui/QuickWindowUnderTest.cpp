// The Qt Quick window under the tests of every view.
#include "autotests/gui/GuiTestSupport.h"
#include "autotests/window/CalculatorWindowTest.h"
#include "view/qt/ExcerptKeeper.h"
#include "view/quick/CalculatorViewU.h"

#include <QAccessible>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

namespace calvaro::window {

namespace {

// Answers the shared tests' questions from the live items. Properties, signals and methods are
// reached by name through Qt's meta-object system, so a renamed one shows only when the tests run.
class QuickWindow : public WindowUnderTest {
public:
    QuickWindow() {
        window_->show();
        window_->requestActivate();
        // Keys reach an item only in an active window, so no test may start before this.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_));
    }

    ICalculatorView& View() override { return view_; }

    std::u16string Title() override { return window_->title().toStdU16String(); }
    Size ClientSize() override { return {window_->width(), window_->height()}; }
    bool IsResizable() override {
        // Fixed means that the smallest and the largest size both equal the present one; a
        // difference in either makes the window resizable.
        return window_->minimumSize() != window_->size() ||
               window_->maximumSize() != window_->size();
    }
    bool HasMinimizeButton() override {
        return window_->flags().testFlag(Qt::WindowMinimizeButtonHint);
    }
    bool HasMaximizeButton() override {
        return window_->flags().testFlag(Qt::WindowMaximizeButtonHint);
    }
    bool IsShown() override { return window_->isVisible(); }
    // What the description declares in the window; ApplicationWindow keeps it in an item of
    // its own, below the window's root item.
    int ControlCount() override { return static_cast<int>(Client()->childItems().size()); }

    // The item's exact class; IsA() also accepts a class it derives from.
    std::string ClassName(Control control) override {
        return Item(control)->metaObject()->className();
    }
    bool IsA(Control control, const char* className) override {
        return Item(control)->inherits(className);
    }
    Rect Geometry(Control control) override {
        // In the window's coordinates: a header or a margin would move every control.
        QQuickItem* item = Item(control);
        const QRectF r = item->mapRectToScene({{0, 0}, item->size()});
        // Rounding would hide a fraction: an x of 10.5 would be returned as 11. The unrounded
        // rectangle is therefore compared with the rounded one first.
        EXPECT_EQ(r, QRectF(r.toRect())) << control << " is not on whole pixels";
        return {r.toRect().x(), r.toRect().y(), r.toRect().width(), r.toRect().height()};
    }
    bool IsVisible(Control control) override { return Item(control)->isVisible(); }
    bool IsReadOnly(Control box) override { return Item(box)->property("readOnly").toBool(); }
    Font FontOf(Control control) override {
        const auto font = Item(control)->property("font").value<QFont>();
        // Qt gives a pixel size of -1 for a font that was set in points, so the description must
        // set it in pixels to match.
        return {font.family().toStdU16String(), font.pixelSize(), font.bold()};
    }
    std::u16string Text(Control control) override {
        // Used only for a control without a keeper; where there is one, it answers first.
        const char* property = control == Control::ComboOperators ? "currentText" : "text";
        // A box holds only an excerpt of a long text.
        if (const TExcerptKeeper* keeper = TExcerptKeeper::Of(*Item(control)))
            return keeper->Whole().toStdU16String();
        return Item(control)->property(property).toString().toStdU16String();
    }
    std::u16string ToolTip(Control control) override {
        // Shown as plain text while the pointer is over the box, as QuickWindowTest checks.
        return Item(control)->property("toolTipText").toString().toStdU16String();
    }
    std::vector<std::u16string> Items(Control list) override { return Texts(ItemsOf(*Item(list))); }
    int ChosenItem(Control list) override { return Item(list)->property("currentIndex").toInt(); }
    // Opens the list for real, since its rows are made by the popup's view, and closes it again
    // before returning.
    std::vector<int> DropDownItemHeights(Control list) override {
        QQuickItem* combo = Item(list);
        auto* popup = combo->property("popup").value<QObject*>();
        QMetaObject::invokeMethod(popup, "open");
        std::vector<int> heights;
        // The popup counts as opened only when its opening transition is over, so the rows are
        // measured in their final state. On a timeout the result is empty and the test has failed.
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000)) {
            ADD_FAILURE() << "the drop-down did not open";
            return heights;
        }
        auto* items = popup->property("contentItem").value<QQuickItem*>();
        const int count = combo->property("count").toInt();
        for (int row = 0; row < count; ++row) {
            QQuickItem* item = nullptr;
            // The view gives null for a row that it has not created, which becomes -1 below, a
            // height no real row has.
            QMetaObject::invokeMethod(items, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                      Q_ARG(int, row));
            heights.push_back(item ? qRound(item->height()) : -1);
        }
        QMetaObject::invokeMethod(popup, "close");
        // Waits until it is really gone, as a popup that is still closing could take the next test
        // step's input.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 2000));
        return heights;
    }
    std::u16string SelectedText(Control box) override {
        // A selection may reach beyond the excerpt, and the box's own property would give only the
        // part inside it.
        if (const TExcerptKeeper* keeper = TExcerptKeeper::Of(*Item(box)))
            return keeper->SelectedText().toStdU16String();
        return Item(box)->property("selectedText").toString().toStdU16String();
    }
    // Counts within the text that the box holds, so for a long text it is a place in the excerpt.
    int CursorPosition(Control box) override {
        return Item(box)->property("cursorPosition").toInt();
    }
    int FirstCharacterLeft(Control box) override {
        QRectF first;
        QMetaObject::invokeMethod(Item(box), "positionToRectangle", Q_RETURN_ARG(QRectF, first),
                                  Q_ARG(int, 0));
        // Negative once the text is scrolled to the left. Rounding down keeps even a small shift
        // visible: -0.4 gives -1, not 0.
        return qFloor(first.left());
    }
    std::optional<Control> Focused() override {
        // The focus may be on an item inside a control, so the search climbs through the parents
        // until one has a designed control's name. Without a focus, or without such a parent,
        // there is no result.
        for (QQuickItem* item = window_->activeFocusItem(); item; item = item->parentItem())
            for (const auto& c : kDesignedControls)
                if (item->objectName() == QLatin1String(NameOf(c.control)))
                    return c.control;
        return std::nullopt;
    }

    Picture PictureOf(Control control) override {
        QQuickItem* item = Item(control);
        // The window is grabbed whole and cut to the item's place in it. The qualified name is
        // needed because this method hides the free function of the same name.
        return calvaro::PictureOf(
            window_->grabWindow().copy(item->mapRectToScene({{0, 0}, item->size()}).toRect()));
    }
    void Focus(Control control, FocusWay way) override {
        // Also gives the focus to the focus scopes around the item, without which it would not get
        // the keys.
        Item(control)->forceActiveFocus(QtReasonOf(way));
    }
    void Click(Control control) override {
        QQuickItem* item = Item(control);
        // The middle of the item in scene coordinates, which are the window's, so the click takes
        // the way of a real one and hits whatever lies on top there.
        QTest::mouseClick(window_, Qt::LeftButton, {},
                          item->mapToScene({item->width() / 2, item->height() / 2}).toPoint());
    }
    void PressKey(Key key) override {
        const auto [code, modifiers] = QtKeyOf(key);
        // Sent to the window and passed on to the focused item, so a test must set the focus
        // first.
        QTest::keyClick(window_, code, modifiers);
    }
    void HoldKey(Key key, unsigned modifiers, int repeats) override {
        // Qualified, or the call would mean this method itself.
        calvaro::HoldKey(window_, key, modifiers, repeats);
    }
    void Keys(const std::u16string& text) override {
        // Each character becomes a Latin-1 key, so the text must keep to that range; outside it
        // the conversion gives 0.
        for (const QChar c : QString::fromStdU16String(text))
            QTest::keyClick(window_, c.toLatin1());
    }
    void Type(Control control, const std::u16string& text) override {
        QQuickItem* box = Item(control);
        box->forceActiveFocus();
        QMetaObject::invokeMethod(box, "selectAll");
        // The first typed character replaces the selection. An empty text has none, so Delete has
        // to remove the old one.
        if (text.empty())
            QTest::keyClick(window_, Qt::Key_Delete);
        Keys(text);
    }
    void Paste(Control control, const std::u16string& text) override {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
        QQuickItem* box = Item(control);
        box->forceActiveFocus();
        // By the keys: selectAll() would select only the excerpt of a long text.
        QTest::keyClick(window_, Qt::Key_A, Qt::ControlModifier);
        // Replaces all that the key before has selected. The text given is left on the clipboard.
        QTest::keyClick(window_, Qt::Key_V, Qt::ControlModifier);
    }
    void SetByAssistiveTool(Control box, const std::u16string& text) override {
        QAccessibleInterface* tool = QAccessible::queryAccessibleInterface(Item(box));
        // Returns from this method only; the calling test goes on with the box unchanged.
        ASSERT_NE(tool, nullptr);
        tool->setText(QAccessible::Value, QString::fromStdU16String(text));
    }
    void Choose(Control list, int index) override {
        // The signal of a user's choice, which the list hands back to its state.
        QMetaObject::invokeMethod(Item(list), "activated", Q_ARG(int, index));
    }
    void LeaveAndReturn() override {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        // Sent to the window rather than the item, as when the user switches to another window and
        // back. The item stays the window's focus item, and it learns the reason from these
        // events.
        QCoreApplication::sendEvent(window_, &out);
        QCoreApplication::sendEvent(window_, &in);
    }

    int Calculations() override { return view_.calculations; }
    void FailCalculationsWith(const char* message) override { view_.failWith = message; }
    std::vector<std::u16string>
    AnswerMessageBoxesWhile(const std::function<void()>& action) override {
        return Texts(AnswerQuickMessageBoxesWhile(action));
    }

private:
    QQuickItem* Client() { return window_->property("contentItem").value<QQuickItem*>(); }
    // Looks only among the direct children of the content item, so a control must not be nested
    // deeper. A missing one ends the program, and callers need no check for null.
    QQuickItem* Item(Control control) {
        for (QQuickItem* item : Client()->childItems())
            if (item->objectName() == QLatin1String(NameOf(control)))
                return item;
        qFatal("the window has no control %s", NameOf(control));
    }

    QQmlEngine engine_;
    // The real view inside a wrapper that adds the counter and the failure message used above. It
    // needs the engine before it, and the window pointer after it comes from it.
    CountingView<quick::TfrmCalculatorView> view_{engine_};
    QQuickWindow* window_ = view_.Window();
};

// Called while a test runs: the constant below is set up before main, when no Qt application
// exists for a window.
std::unique_ptr<WindowUnderTest> MakeQuickWindow() {
    return std::make_unique<QuickWindow>();
}

// The last value points to a member of DesignedControl, so shared tests can read this toolkit's
// class name for each control.
const WindowKind kQuickWindow{"Quick", MakeQuickWindow, &DesignedControl::quickClass};

// The parameter is the constant's address, valid throughout the run because the constant has
// static storage.
INSTANTIATE_TEST_SUITE_P(Views, CalculatorWindowTest, testing::Values(&kQuickWindow),
                         WindowKindName);

} // namespace

} // namespace calvaro::window
