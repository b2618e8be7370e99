#include "view/widgets/CalculatorViewU.h"

#include "logic/CalculatorPresenterU.h"
#include "ui_CalculatorViewU.h"
#include "view/widgets/CalvaroApplication.h"
#include "view/widgets/ComboBoxes.h"
#include "view/widgets/EditIntf.h"
#include "view/widgets/SelectableListIntf.h"
#include "view/widgets/TextBoxes.h"

#include <QKeyEvent>

namespace calvaro::widgets {

namespace {

constexpr int kClientWidth = 342;
constexpr int kClientHeight = 95;
constexpr int kFontPixels = 11;
constexpr int kOperatorItemHeight = 13;

} // namespace

TfrmCalculatorView::TfrmCalculatorView(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmCalculatorView>()) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(kFontPixels);
    setFont(font);
    ui->setupUi(this);

    // Fixed single border with system menu, minimise and close: no maximise button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);

    ui->ComboOperators->SetItemHeight(kOperatorItemHeight);
    NameForScreenReaders(*ui->ComboOperators);
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{ui->EditFirstOp, ui->EditSecondOp,
                                                            ui->EditResult, ui->EditError})
        SelectTextOnFocus(*box);

    // Not the default button: Enter elsewhere must not press it, yet Enter on the button
    // itself must (a push button without autoDefault ignores it).
    ui->Button1->installEventFilter(this);
    connect(ui->Button1, &QPushButton::clicked, this, [this] {
        // Nothing may unwind through the event loop: an escaped failure goes to the
        // application object, which shows it and carries on.
        try {
            Button1Click(ui->Button1);
        } catch (...) {
            TCalvaroApplication::ShowException(std::current_exception());
        }
    });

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

bool TfrmCalculatorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Button1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                ui->Button1->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

std::u16string TfrmCalculatorView::FirstOperand() {
    return ui->EditFirstOp->text().toStdU16String();
}

std::u16string TfrmCalculatorView::SecondOperand() {
    return ui->EditSecondOp->text().toStdU16String();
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
