#include "autotests/gui/ControlKinds.h"

#include "autotests/gui/GuiTestSupport.h"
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
        if (!QTest::qWaitForWindowExposed(view->window()))
            return false;
        const QRect item = view->visualRect(view->model()->index(index, 0));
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

// A shown window holding one control of the given QML type, with the object name "control".
class QuickControl {
public:
    explicit QuickControl(const char* type) {
        QQmlComponent component(&Engine());
        component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls.Fusion\n"
                                     "ApplicationWindow { width: 200; height: 200\n") +
                              type + " { objectName: \"control\" } }",
                          QUrl());
        window_.reset(qobject_cast<QQuickWindow*>(component.create()));
        if (!window_)
            qFatal("%s", qPrintable(component.errorString()));
        window_->show();
        if (!QTest::qWaitForWindowExposed(window_.get()))
            qFatal("the test window was not shown");
        // Declared items hang below the content item in the item tree.
        QList<QQuickItem*> pending{window_->contentItem()};
        while (!pending.isEmpty() && control_ == nullptr) {
            QQuickItem* item = pending.takeFirst();
            if (item->objectName() == QLatin1String("control"))
                control_ = item;
            pending += item->childItems();
        }
        if (control_ == nullptr)
            qFatal("no control in the test window");
    }

    QQuickWindow* Window() const { return window_.get(); }
    QQuickItem* Control() const { return control_; }

private:
    std::unique_ptr<QQuickWindow> window_;
    QQuickItem* control_ = nullptr;
};

class QuickEdit : public EditUnderTest {
public:
    QuickEdit()
        : field_("TextField") {
        edit = calvaro::rtl::MakeIntf<IGUIEdit, quick::TGUIEdit>(field_.Control());
    }
    QString Text() const override { return field_.Control()->property("text").toString(); }
    void SetText(const QString& text) override { field_.Control()->setProperty("text", text); }
    bool ReadOnly() const override { return field_.Control()->property("readOnly").toBool(); }
    bool Hidden() const override { return !field_.Control()->isVisible(); }

private:
    QuickControl field_;
};

class QuickList : public ListUnderTest {
public:
    QuickList()
        : combo_("ComboBox") {
        list =
            calvaro::rtl::MakeIntf<IGUISelectableList, quick::TGUISelectableList>(combo_.Control());
    }
    QStringList Items() const override {
        return quick::TGUISelectableList::ItemsOf(*combo_.Control());
    }
    int CurrentIndex() const override { return combo_.Control()->property("currentIndex").toInt(); }
    void PressKey(Qt::Key key) override {
        combo_.Control()->forceActiveFocus();
        QTest::keyClick(combo_.Window(), key);
    }
    bool PickFromPopup(int index) override {
        auto* popup = combo_.Control()->property("popup").value<QObject*>();
        QMetaObject::invokeMethod(popup, "open");
        if (!QTest::qWaitFor([&] { return popup->property("opened").toBool(); }, 2000))
            return false;
        auto* view = popup->property("contentItem").value<QQuickItem*>();
        QQuickItem* item = nullptr;
        QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item),
                                  Q_ARG(int, index));
        if (item == nullptr)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(combo_.Window(), Qt::LeftButton, {}, centre.toPoint());
        return QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 2000);
    }

private:
    QuickControl combo_;
};

template <class T, class Base> std::unique_ptr<Base> Make() {
    return std::make_unique<T>();
}

} // namespace

const ControlKind kWidgetControls{"Widgets", Make<WidgetEdit, EditUnderTest>,
                                  Make<WidgetList, ListUnderTest>};
const ControlKind kQuickControls{"Quick", Make<QuickEdit, EditUnderTest>,
                                 Make<QuickList, ListUnderTest>};

} // namespace calvaro
