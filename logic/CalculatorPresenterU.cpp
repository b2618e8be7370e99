#include "logic/CalculatorPresenterU.h"

#include "logic/CalculatorServiceU.h"
#include "rtl/DecimalSeparator.h"
#include "rtl/Exception.h"
#include "rtl/FixedPointText.h"
#include "rtl/IntegerText.h"

#include <utility>

namespace calvaro {

namespace {

// Ten significant digits and two decimals: the quotient of two 32-bit integers never
// has more than ten integer digits.
constexpr int kQuotientPrecision = 10;
constexpr int kQuotientDecimals = 2;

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
    operators->AddPair(u"+", u"Add");
    operators->AddPair(u"-", u"Sub");
    operators->AddPair(u"*", u"Mul");
    operators->AddPair(u"/", u"Div");
    operators->SetValue(u"+");

    view_->SetCalcResultReadOnly(true);

    const auto error = view_->Error();
    error->SetReadOnly(true);
    error->SetVisible(false);
}

void TCalculatorPresenter::DoCalc() {
    try {
        const std::u16string key = view_->GetOperator()->GetSelected()->GetKey();
        // Only the first code unit counts; an empty key is no operator either.
        const char16_t sign = key.empty() ? u'\0' : key.front();
        switch (sign) {
        case u'+':
        case u'-':
        case u'*': {
            const std::int32_t first = rtl::StrToInt(view_->FirstOperand());
            const std::int32_t second = rtl::StrToInt(view_->SecondOperand());
            const std::int32_t result = sign == u'+'   ? service_->DoSum(first, second)
                                        : sign == u'-' ? service_->DoDiff(first, second)
                                                       : service_->DoMul(first, second);
            view_->SetCalcResult(rtl::IntToStr(result));
            break;
        }
        case u'/': {
            const std::int32_t first = rtl::StrToInt(view_->FirstOperand());
            const std::int32_t second = rtl::StrToInt(view_->SecondOperand());
            const rtl::Extended quotient = service_->DoDiv(first, second);
            view_->SetCalcResult(rtl::FloatToStrFixed(quotient, kQuotientPrecision,
                                                      kQuotientDecimals, rtl::DecimalSeparator()));
            break;
        }
        default:
            throw rtl::Exception(u"Not valid operator");
        }
        view_->Error()->SetVisible(false);
    } catch (const rtl::Exception& e) {
        const auto error = view_->Error();
        error->SetVisible(true);
        error->SetText(u"Error: " + e.Message());
    }
}

} // namespace calvaro
