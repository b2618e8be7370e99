/*
 * Drives the calculator window as a presenter would, but departs from the usual calls at the one
 * point its fault names. The constructor fills the window through InitView, and DoCalc later reads
 * the operator and operands, asks the service and writes either the result or the error. Both test
 * the fault with Has just where a call, its order or its arguments differ, so the remaining calls
 * stay the same. InstallPresenterFault gives TTestSubjects a factory for such presenters.
 */
#include "autotests/testprogram/FaultyPresenter.h"

#include "Test/TestSubjects.h"
#include "rtl/Exception.h"
#include "rtl/FixedPointText.h"
#include "rtl/IntegerText.h"

#include <cstdlib>
#include <utility>

namespace calvaro {

TFaultyPresenter::TFaultyPresenter(TPresenterFault fault, rtl::IntfPtr<ICalculatorView> view,
                                   rtl::IntfPtr<ICalculatorService> service)
    : fault_(fault)
    , view_(std::move(view))
    , service_(std::move(service)) {
    // Comes last because InitView already uses the fault, the view and the service. An exception
    // that leaves it also leaves the constructor, so no presenter comes into being.
    InitView();
}

void TFaultyPresenter::InitView() {
    // Outside any try, so an exception from DoSum reaches whoever is creating the presenter; the
    // quiet variant below makes the same calls but catches it.
    if (Has(TPresenterFault::CallsServiceWhilePreparing))
        view_->SetCalcResult(rtl::IntToStr(service_->DoSum(0, 0)));
    if (Has(TPresenterFault::CallsServiceQuietlyWhilePreparing)) {
        try {
            view_->SetCalcResult(rtl::IntToStr(service_->DoSum(0, 0)));
        } catch (const rtl::Exception&) { // NOLINT(bugprone-empty-catch): the fault swallows it
        }
    }
    view_->SetFirstOperand(u"0");
    view_->SetSecondOperand(u"0");

    const auto operators = view_->GetOperator();
    // With this fault the SetValue after the pairs is skipped, so the value is still set exactly
    // once and only its place differs.
    if (Has(TPresenterFault::SelectsBeforeClearing))
        operators->SetValue(u"+");
    operators->Clear();
    operators->AddPair(u"+", u"Add");
    operators->AddPair(u"-", u"Sub");
    operators->AddPair(u"*", u"Mul");
    if (!Has(TPresenterFault::AddsThreePairs))
        operators->AddPair(u"/", u"Div");
    // DoCalc accepts only the four other signs, so choosing this one would end in its "Not valid
    // operator" error.
    if (Has(TPresenterFault::AddsFivePairs))
        operators->AddPair(u"%", u"Mod");
    if (!Has(TPresenterFault::SelectsBeforeClearing))
        operators->SetValue(u"+");

    view_->SetCalcResultReadOnly(true);
    const auto error = view_->Error();
    error->SetReadOnly(true);
    error->SetVisible(false);
}

void TFaultyPresenter::DoCalc() {
    // The three faults that crash, abort or hang come before the try: none of them is a C++
    // exception that the catch below could turn into an error text.
    if (Has(TPresenterFault::CrashesOnCalc)) {
        // The view through a reference that a faulty lookup left null; volatile so that
        // the compiler keeps the dereference.
        ICalculatorView* volatile view = nullptr;
        view->GetOperator();
    }
    if (Has(TPresenterFault::AbortsOnCalc))
        std::abort();
    if (Has(TPresenterFault::HangsOnCalc)) {
        // Reading a volatile variable on each round is a side effect, so the compiler may not
        // assume that the loop ends and drop it.
        for (volatile bool forever = true; forever;) {
        }
    }
    // Covers everything from reading the operator to updating the error box, so an rtl::Exception
    // from any of these steps ends in the same error display.
    try {
        const std::u16string key = view_->GetOperator()->GetSelected()->GetKey();
        // An empty key becomes the null character, which the next check rejects. Only the first
        // character of a longer key counts.
        const char16_t sign = key.empty() ? u'\0' : key.front();
        if (sign != u'+' && sign != u'-' && sign != u'*' && sign != u'/')
            throw rtl::Exception(u"Not valid operator");

        std::int32_t first = 0;
        std::int32_t second = 0;
        // The numbers reach the same variables either way; only the order of the two reads
        // differs.
        if (Has(TPresenterFault::ReadsSecondOperandFirst)) {
            second = rtl::StrToInt(view_->SecondOperand());
            first = rtl::StrToInt(view_->FirstOperand());
        } else {
            first = rtl::StrToInt(view_->FirstOperand());
            second = rtl::StrToInt(view_->SecondOperand());
        }
        // With 7 and 3 in the window the service is asked for 3 and 7. A sum or product is the
        // same either way, so there only the arguments give the fault away.
        if (Has(TPresenterFault::SwapsOperands))
            std::swap(first, second);

        std::u16string result;
        switch (sign) {
        case u'+':
            result = rtl::IntToStr(service_->DoSum(first, second));
            break;
        case u'-':
            result = rtl::IntToStr(service_->DoDiff(first, second));
            break;
        case u'*':
            result = rtl::IntToStr(service_->DoMul(first, second));
            break;
        // Only the division sign can get here, as the check above has thrown for anything else.
        default:
            result = rtl::FloatToStrFixed(service_->DoDiv(first, second), 10, 2, u'.');
        }

        if (Has(TPresenterFault::WritesResultAfterAskingForErrorBox)) {
            view_->Error()->SetVisible(false);
            view_->SetCalcResult(result);
        } else {
            view_->SetCalcResult(result);
            // The box is shown, hidden, or fetched and left alone. The last case still calls
            // Error(), so that only the SetVisible call is missing.
            if (Has(TPresenterFault::ShowsErrorBoxOnSuccess))
                view_->Error()->SetVisible(true);
            else if (!Has(TPresenterFault::LeavesErrorBoxAloneOnSuccess))
                view_->Error()->SetVisible(false);
            else
                view_->Error();
        }
    } catch (const rtl::Exception& e) {
        if (Has(TPresenterFault::WritesResultOnErrorPath))
            view_->SetCalcResult(u"");
        const auto error = view_->Error();
        error->SetVisible(true);
        // An unknown sign, for example, shows as "Error: Not valid operator".
        error->SetText(u"Error: " + e.Message());
    }
}

void InstallPresenterFault(TPresenterFault fault) {
    TTestSubjects::SetPresenterFactory(
        [fault](rtl::IntfPtr<ICalculatorView> view, rtl::IntfPtr<ICalculatorService> service) {
            // The fault is captured by value, so the factory does not depend on
            // InstallPresenterFault's argument after it returns.
            return rtl::MakeIntf<ICalculatorPresenter, TFaultyPresenter>(fault, std::move(view),
                                                                         std::move(service));
        });
}

} // namespace calvaro
