/*
 * Puts real Qt Widgets and Qt Quick controls behind EditUnderTest and ListUnderTest, so one test
 * body can run against either kind. Each wrapper shows its control, builds the adapter and leaves
 * it in the public member of its base; a test then acts on one side and reads the other. The
 * Widgets adapters work on the control itself, the Quick ones on a state object to which the QML
 * control is bound. The two ControlKind constants hold the factories, so the concrete classes can
 * stay in the unnamed namespace.
 */
#include "autotests/gui/ControlKinds.h"

#include "autotests/gui/GuiTestSupport.h"
#include "view/quick/ControlStates.h"
#include "view/quick/EditIntf.h"
#include "view/quick/SelectableListIntf.h"
#include "view/widgets/EditIntf.h"
#include "view/widgets/SelectableListIntf.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

namespace calvaro {

namespace {

// -- Qt Widgets -------------------------------------------------------------------------------

class WidgetEdit : public EditUnderTest {
public:
    WidgetEdit()
        : box_(new QLineEdit(&parent_)) {
        parent_.show();
        edit = calvaro::rtl::MakeIntf<IGUIEdit, widgets::TGUIEdit>(box_);
    }
    QString Text() const override { return box_->text(); }
    void SetText(const QString& text) override { box_->setText(text); }
    bool ReadOnly() const override { return box_->isReadOnly(); }
    // isHidden reads the box's own flag, whereas isVisible would also turn false with a hidden
    // parent.
    bool Hidden() const override { return box_->isHidden(); }

private:
    QWidget parent_;
    QLineEdit* box_;
};

class WidgetList : public ListUnderTest {
public:
    WidgetList()
        : combo_(new QComboBox(&parent_)) {
        parent_.show();
        list = calvaro::rtl::MakeIntf<IGUISelectableList, widgets::TGUISelectableList>(combo_);
    }
    QStringList Items() const override { return ItemsOf(*combo_); }
    int CurrentIndex() const override { return combo_->currentIndex(); }
    void PressKey(Qt::Key key) override {
        combo_->setFocus();
        QTest::keyClick(combo_, key);
    }
    bool PickFromPopup(int index) override {
        combo_->showPopup();
        QAbstractItemView* view = combo_->view();
        // The popup is a window of its own; before it is exposed a click could get lost.
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect item = view->visualRect(view->model()->index(index, 0));
        // visualRect is in viewport coordinates, so the click has to go to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        return QTest::qWaitFor([&] { return !view->isVisible(); }, 2000);
    }

private:
    QWidget parent_;
    QComboBox* combo_;
};

// -- Qt Quick ---------------------------------------------------------------------------------

QQmlEngine& Engine() {
    // One engine for every test; it goes with the application at exit.
    static QQmlEngine* engine = new QQmlEngine(QCoreApplication::instance());
    return *engine;
}

// A shown window holding one control of ours, made from its QML file and bound to a state.
class QuickControl {
public:
    QuickControl(const char* file, const char* property, QObject* state) {
        window_.resize(200, 200);
        QQmlComponent component(&Engine(),
                                QUrl(QStringLiteral("qrc:/qt/qml/Calvaro/Quick/") + file));
        // Initial properties are set before the component is completed, so the bindings find the
        // state from the start.
        control_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QLatin1String(property), QVariant::fromValue(state)}})));
        // A constructor cannot return a failure, so qFatal ends the program here with the QML
        // error instead of leaving a null control for later calls.
        if (!control_)
            qFatal("%s", qPrintable(component.errorString()));
        control_->setParentItem(window_.contentItem());
        control_->setSize({65, 21});
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_))
            qFatal("the test window was not shown");
    }

    QQuickWindow* Window() { return &window_; }
    QQuickItem* Control() const { return control_.get(); }

private:
    QQuickWindow window_;
    // The parent item only places the control in the scene and does not own it. Declared after the
    // window, it is destroyed first.
    std::unique_ptr<QQuickItem> control_;
};

class QuickEdit : public EditUnderTest {
public:
    QuickEdit()
        : field_("TextBox.qml", "box", &state_) {
        edit = calvaro::rtl::MakeIntf<IGUIEdit, quick::TGUIEdit>(&state_);
    }
    QString Text() const override { return field_.Control()->property("text").toString(); }
    // As the user edits: the text replaced in the field.
    void SetText(const QString& text) override {
        // Replacing "abc" by "7" removes positions 0 to 3 and then inserts at 0, so the field is
        // empty for a moment between the two calls.
        QQuickItem* field = field_.Control();
        const int length = static_cast<int>(Text().size());
        QMetaObject::invokeMethod(field, "remove", Q_ARG(int, 0), Q_ARG(int, length));
        QMetaObject::invokeMethod(field, "insert", Q_ARG(int, 0), Q_ARG(QString, text));
    }
    bool ReadOnly() const override { return field_.Control()->property("readOnly").toBool(); }
    bool Hidden() const override { return !field_.Control()->isVisible(); }

private:
    // Has to stay declared before the control: the control receives its address on construction
    // and must be gone before the state is destroyed. The same holds in QuickList.
    quick::TTextBoxState state_;
    QuickControl field_;
};

class QuickList : public ListUnderTest {
public:
    QuickList()
        : combo_("OperatorList.qml", "list", &state_) {
        list = calvaro::rtl::MakeIntf<IGUISelectableList, quick::TGUISelectableList>(&state_);
    }
    QStringList Items() const override { return ItemsOf(*combo_.Control()); }
    int CurrentIndex() const override { return combo_.Control()->property("currentIndex").toInt(); }
    void PressKey(Qt::Key key) override {
        // The key is sent to the window, which passes it to the item with active focus.
        combo_.Control()->forceActiveFocus();
        QTest::keyClick(combo_.Window(), key);
    }
    bool PickFromPopup(int index) override {
        auto* popup = combo_.Control()->property("popup").value<QObject*>();
        QMetaObject::invokeMethod(popup, "open");
        // A popup counts as opened only once its enter transition has ended, so the items have
        // stopped moving when the click position is worked out.
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000))
            return false;
        auto* view = popup->property("contentItem").value<QQuickItem*>();
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, index));
        // A list view creates items as it needs them and returns null for an index that has none.
        if (item == nullptr)
            return false;
        // The click is given in window coordinates, so the item's centre is mapped to the scene
        // first.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(combo_.Window(), Qt::LeftButton, {}, centre.toPoint());
        return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 2000);
    }

private:
    quick::TListState state_;
    QuickControl combo_;
};

// Gives each wrapper a plain function that returns its base type, as the pointers in ControlKind
// require. Deleting through the base works because its destructor is virtual.
template <class T, class Base> std::unique_ptr<Base> Make() {
    return std::make_unique<T>();
}

} // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets the tests link to these two.
const ControlKind kWidgetControls{"Widgets", Make<WidgetEdit, EditUnderTest>,
                                  Make<WidgetList, ListUnderTest>};
const ControlKind kQuickControls{"Quick", Make<QuickEdit, EditUnderTest>,
                                 Make<QuickList, ListUnderTest>};

} // namespace calvaro
