#include "view/quick/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "view/common/EnterPress.h"
#include "view/quick/CalvaroQuickApplication.h"
#include "view/quick/EditIntf.h"
#include "view/quick/SelectableListIntf.h"
#include "view/quick/TextFields.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace calvaro::quick {

namespace {

std::unique_ptr<QQuickWindow> CreateWindow(QQmlEngine& engine) {
    QQmlComponent description(&engine,
                              QUrl(QStringLiteral("qrc:/qt/qml/Calvaro/Quick/CalculatorView.qml")));
    std::unique_ptr<QObject> root(description.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr)
        qFatal("The calculator window cannot be made: %s", qPrintable(description.errorString()));
    root.release();
    return std::unique_ptr<QQuickWindow>(window);
}

// Items declared in a window are its content item's children in the item tree; their QObject
// parents are not necessarily the items around them.
QQuickItem* FindItem(QQuickItem* item, QLatin1String name) {
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = FindItem(child, name))
            return found;
    return nullptr;
}

} // namespace

TfrmCalculatorView::TfrmCalculatorView(QQmlEngine& engine)
    : window_(CreateWindow(engine))
    , EditFirstOp(Control("EditFirstOp"))
    , EditSecondOp(Control("EditSecondOp"))
    , ComboOperators(Control("ComboOperators"))
    , EditResult(Control("EditResult"))
    , EditError(Control("EditError"))
    , Button1(Control("Button1")) {
    // Not a default button, yet Enter on the button itself presses it, as Space does.
    PressOnEnter(*Button1, [this] { OnButton1Clicked(); });
    connect(Button1, SIGNAL(clicked()), this, SLOT(OnButton1Clicked()));
    for (QQuickItem* field : {EditFirstOp, EditSecondOp, EditResult, EditError})
        SelectTextOnFocus(*field);

    FormCreate(this);
}

TfrmCalculatorView::~TfrmCalculatorView() = default;

QQuickItem* TfrmCalculatorView::Control(const char* name) const {
    auto* control = FindItem(window_->contentItem(), QLatin1String(name));
    if (control == nullptr)
        qFatal("The calculator window has no control %s", name);
    return control;
}

void TfrmCalculatorView::FormCreate(QObject* /*sender*/) {
    // The presenter prepares the view in its constructor and asks for both adapters.
    FOperatorList = rtl::MakeIntf<IGUISelectableList, TGUISelectableList>(ComboOperators);
    FErrorEdit = rtl::MakeIntf<IGUIEdit, TGUIEdit>(EditError);
    FPresenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(
        rtl::IntfPtr<ICalculatorView>(this));
}

void TfrmCalculatorView::OnButton1Clicked() {
    TCalvaroQuickApplication::Guarded([this] { Button1Click(Button1); });
}

void TfrmCalculatorView::Button1Click(QObject* /*sender*/) {
    FPresenter->DoCalc();
}

std::u16string TfrmCalculatorView::FirstOperand() {
    return EditFirstOp->property("text").toString().toStdU16String();
}

std::u16string TfrmCalculatorView::SecondOperand() {
    return EditSecondOp->property("text").toString().toStdU16String();
}

void TfrmCalculatorView::SetFirstOperand(const std::u16string& text) {
    ShowText(*EditFirstOp, QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetSecondOperand(const std::u16string& text) {
    ShowText(*EditSecondOp, QString::fromStdU16String(text));
}

rtl::IntfPtr<IGUISelectableList> TfrmCalculatorView::GetOperator() {
    return FOperatorList;
}

void TfrmCalculatorView::SetCalcResult(const std::u16string& text) {
    ShowText(*EditResult, QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetCalcResultReadOnly(bool readOnly) {
    EditResult->setProperty("readOnly", readOnly);
}

rtl::IntfPtr<IGUIEdit> TfrmCalculatorView::Error() {
    return FErrorEdit;
}

} // namespace calvaro::quick
