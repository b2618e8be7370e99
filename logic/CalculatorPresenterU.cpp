#include "logic/CalculatorPresenterU.h"

#include "logic/CalculatorServiceU.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/FixedPointText.h"
#include "rtl/IntegerText.h"

#include <string>
#include <string_view>
#include <utility>

namespace calvaro {

namespace {

// Ten significant digits and two decimals: the quotient of two 32-bit integers never
// has more than ten integer digits.
constexpr int kQuotientPrecision = 10;
constexpr int kQuotientDecimals = 2;

// One operator of the list: its sign (the pair's key), its name (the pair's value), and the
// service operation together with the text its result is shown as.
struct TOperator {
    char16_t sign;
    std::u16string_view name;
    std::u16string (*calculate)(ICalculatorService& service, std::int32_t first,
                                std::int32_t second);
};

// In the order of the list.
constexpr TOperator kOperators[] = {
    {u'+', u"Add",
     [](ICalculatorService& s, std::int32_t a, std::int32_t b) {
         return rtl::IntToStr(s.DoSum(a, b));
     }},
    {u'-', u"Sub",
     [](ICalculatorService& s, std::int32_t a, std::int32_t b) {
         return rtl::IntToStr(s.DoDiff(a, b));
     }},
    {u'*', u"Mul",
     [](ICalculatorService& s, std::int32_t a, std::int32_t b) {
         return rtl::IntToStr(s.DoMul(a, b));
     }},
    {u'/', u"Div",
     [](ICalculatorService& s, std::int32_t a, std::int32_t b) {
         return rtl::FloatToStrFixed(s.DoDiv(a, b), kQuotientPrecision, kQuotientDecimals,
                                     rtl::DecimalSeparator());
     }},
};

// Only the first code unit of the key counts; an empty key is no operator either.
const TOperator* OperatorOf(const std::u16string& key) {
    if (!key.empty())
        for (const TOperator& op : kOperators)
            if (op.sign == key.front())
                return &op;
    return nullptr;
}

} // namespace

TCalculatorPresenter::TCalculatorPresenter(rtl::IntfPtr<ICalculatorView> view)
    : TCalculatorPresenter(std::move(view),
                           rtl::MakeIntf<ICalculatorService, TCalculatorService>()) {}

TCalculatorPresenter::TCalculatorPresenter(rtl::IntfPtr<ICalculatorView> view,
                                           rtl::IntfPtr<ICalculatorService> service) {
    // The service is stored before the view, and the view is prepared last.
    service_ = std::move(service);
    view_ = std::move(view);
    InitView();
}

void TCalculatorPresenter::InitView() {
    view_->SetFirstOperand(u"0");
    view_->SetSecondOperand(u"0");

    const auto operators = view_->GetOperator();
    operators->Clear();
    for (const TOperator& op : kOperators)
        operators->AddPair(std::u16string(1, op.sign), std::u16string(op.name));
    // Add, the first, is the operator chosen.
    operators->SetValue(std::u16string(1, kOperators[0].sign));

    view_->SetCalcResultReadOnly(true);

    const auto error = view_->Error();
    error->SetReadOnly(true);
    error->SetVisible(false);
}

void TCalculatorPresenter::DoCalc() {
    try {
        const TOperator* op = OperatorOf(view_->GetOperator()->GetSelected()->GetKey());
        if (op == nullptr)
            throw rtl::Exception(u"Not valid operator");
        // The second operand is read only once the first has converted.
        const std::int32_t first = rtl::StrToInt(view_->FirstOperand());
        const std::int32_t second = rtl::StrToInt(view_->SecondOperand());
        view_->SetCalcResult(op->calculate(*service_, first, second));
        view_->Error()->SetVisible(false);
    } catch (const rtl::Exception& e) {
        const auto error = view_->Error();
        error->SetVisible(true);
        error->SetText(u"Error: " + e.Message());
    }
}

} // namespace calvaro
