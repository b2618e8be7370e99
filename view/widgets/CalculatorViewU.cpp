#include "view/widgets/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "ui_CalculatorViewU.h"
#include "view/qt/PushButtonPort.h"
#include "view/qt/WindowFlags.h"
#include "view/widgets/CalvaroApplication.h"
#include "view/widgets/ComboBoxes.h"
#include "view/widgets/EditIntf.h"
#include "view/widgets/LongTexts.h"
#include "view/widgets/SelectableListIntf.h"
#include "view/widgets/TextBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace calvaro::widgets {

namespace {

constexpr int kClientWidth = 342;
constexpr int kClientHeight = 95;
constexpr int kFontPixels = 11;
constexpr int kOperatorItemHeight = 13;

// Assistive tools know a top-level widget by Qt's own interface as a client area, which the
// accessibility bus calls a filler: the calculator is a window to them, a frame on the bus,
// as the Qt Quick one is.
QAccessibleInterface* WindowAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(TfrmCalculatorView::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

TfrmCalculatorView::TfrmCalculatorView(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmCalculatorView>()) {
    // Installed once, before any interface of the window is made.
    static const bool installed = (QAccessible::installFactory(WindowAccessible), true);
    (void)installed;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kFontPixels);
    setFont(font);
    ui->setupUi(this);

    setWindowFlags(kCalculatorWindowFlags);
    setFixedSize(kClientWidth, kClientHeight);

    ui->ComboOperators->SetItemHeight(kOperatorItemHeight);
    NameForScreenReaders(*ui->ComboOperators);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{ui->EditFirstOp, ui->EditSecondOp,
                                                            ui->EditResult, ui->EditError}) {
        SelectTextOnFocus(*box);
        KeepSingleLineEdits(*box);
        KeepLongTexts(*box);
    }

    // Not the default button: Enter elsewhere must not press it, yet Enter on the button
    // itself must (a push button without autoDefault ignores it).
    FollowButtonKeys(*ui->Button1, [button = ui->Button1] { button->click(); });
    connect(ui->Button1, &QPushButton::clicked, this,
            [this] { TCalvaroApplication::Guarded([this] { Button1Click(ui->Button1); }); });

    FormCreate(this);
}

TfrmCalculatorView::~TfrmCalculatorView() = default;

void TfrmCalculatorView::FormCreate(QObject* /*sender*/) {
    // The presenter prepares the view in its constructor and asks for both adapters.
    FOperatorList =
        calvaro::rtl::MakeIntf<IGUISelectableList, TGUISelectableList>(ui->ComboOperators);
    FErrorEdit = calvaro::rtl::MakeIntf<IGUIEdit, TGUIEdit>(ui->EditError);
    FPresenter = calvaro::rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(
        calvaro::rtl::IntfPtr<ICalculatorView>(this));
}

void TfrmCalculatorView::Button1Click(QObject* /*sender*/) {
    FPresenter->DoCalc();
}

std::u16string TfrmCalculatorView::FirstOperand() {
    return WholeText(*ui->EditFirstOp);
}

std::u16string TfrmCalculatorView::SecondOperand() {
    return WholeText(*ui->EditSecondOp);
}

void TfrmCalculatorView::SetFirstOperand(const std::u16string& text) {
    ShowText(*ui->EditFirstOp, QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetSecondOperand(const std::u16string& text) {
    ShowText(*ui->EditSecondOp, QString::fromStdU16String(text));
}

calvaro::rtl::IntfPtr<IGUISelectableList> TfrmCalculatorView::GetOperator() {
    return FOperatorList;
}

void TfrmCalculatorView::SetCalcResult(const std::u16string& text) {
    ShowText(*ui->EditResult, QString::fromStdU16String(text));
}

void TfrmCalculatorView::SetCalcResultReadOnly(bool readOnly) {
    ui->EditResult->setReadOnly(readOnly);
}

calvaro::rtl::IntfPtr<IGUIEdit> TfrmCalculatorView::Error() {
    return FErrorEdit;
}

} // namespace calvaro::widgets
