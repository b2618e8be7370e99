#include "view/quick/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "view/qt/WindowFlags.h"
#include "view/quick/AccessibleItems.h"
#include "view/quick/CalvaroQuickApplication.h"
#include "view/quick/EditIntf.h"
#include "view/quick/SelectableListIntf.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

namespace calvaro::quick {

namespace {

std::unique_ptr<QQuickWindow> CreateWindow(QQmlEngine& engine, TfrmCalculatorView* form) {
    // Already loaded when the application object was asked to prepare the window.
    QQmlComponent description(&engine, TfrmCalculatorView::Description());
    // Qt 6.4 crashes when a component that failed to load is given initial properties.
    std::unique_ptr<QObject> root(description.isReady()
                                      ? description.createWithInitialProperties(
                                            {{QStringLiteral("form"), QVariant::fromValue(form)}})
                                      : nullptr);
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr)
        qFatal("The calculator window cannot be made: %s", qPrintable(description.errorString()));
    // Set here: combined in the description, the flags would be computed by the interpreter,
    // which first reads every enumeration of Qt's namespace: some 2 ms at every start.
    window->setFlags(kCalculatorWindowFlags);
    // The window is the root itself: its ownership passes on.
    return std::unique_ptr<QQuickWindow>(static_cast<QQuickWindow*>(root.release()));
}

} // namespace

QUrl TfrmCalculatorView::Description() {
    return QUrl(QStringLiteral("qrc:/qt/qml/Calvaro/Quick/CalculatorView.qml"));
}

TfrmCalculatorView::TfrmCalculatorView(QQmlEngine& engine) {
    // The adapters work over the states alone, so the presenter fills them first: the
    // description then binds once to what the window shows at start, instead of following the
    // presenter's first writes one by one (each added operator would rebuild the list).
    FormCreate(this);
    // Before any accessible interface of the window is made.
    InstallAccessibleItems();
    window_ = CreateWindow(engine, this);
}

TfrmCalculatorView::~TfrmCalculatorView() = default;

void TfrmCalculatorView::FormCreate(QObject* /*sender*/) {
    // The presenter prepares the view in its constructor and asks for both adapters.
    FOperatorList = rtl::MakeIntf<IGUISelectableList, TGUISelectableList>(&ComboOperators);
    FErrorEdit = rtl::MakeIntf<IGUIEdit, TGUIEdit>(&EditError);
    // Last, because GetOperator and Error would otherwise hand the presenter's constructor empty
    // pointers.
    FPresenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(
        rtl::IntfPtr<ICalculatorView>(this));
}

void TfrmCalculatorView::Button1Click(QObject* /*sender*/) {
    // Nothing may unwind through the QML engine or the event loop.
    TCalvaroQuickApplication::Guarded([this] { FPresenter->DoCalc(); });
}

std::u16string TfrmCalculatorView::FirstOperand() {
    return EditFirstOp.Text().toStdU16String();
}

std::u16string TfrmCalculatorView::SecondOperand() {
    return EditSecondOp.Text().toStdU16String();
}

void TfrmCalculatorView::SetFirstOperand(const std::u16string& text) {
    EditFirstOp.Write(QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetSecondOperand(const std::u16string& text) {
    EditSecondOp.Write(QString::fromStdU16String(text));
}

// Every call gives the same adapter over ComboOperators, not a new one.
rtl::IntfPtr<IGUISelectableList> TfrmCalculatorView::GetOperator() {
    return FOperatorList;
}

void TfrmCalculatorView::SetCalcResult(const std::u16string& text) {
    EditResult.Write(QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetCalcResultReadOnly(bool readOnly) {
    EditResult.SetReadOnly(readOnly);
}

// As with the operator list, the one adapter over EditError is shared by all callers.
rtl::IntfPtr<IGUIEdit> TfrmCalculatorView::Error() {
    return FErrorEdit;
}

} // namespace calvaro::quick
