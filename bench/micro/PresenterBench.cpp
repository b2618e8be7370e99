/*
 * Times DoCalc on a presenter wired to an in-memory view, once for each captured operator key,
 * with the view and operands set up before the loop and reused by each iteration.
 */
#include "autotests/fakes/MemoryView.h"
#include "logic/CalculatorPresenterU.h"

#include <benchmark/benchmark.h>

namespace {

using namespace calvaro;

// One successful calculation against the in-memory view, from the button to the result box.
void SuccessfulCalculation(benchmark::State& state, const char16_t* key) {
    fakes::MemoryView view;
    auto presenter = rtl::MakeIntf<ICalculatorPresenter, TCalculatorPresenter>(view.AsView());
    view.first = u"2147483647";
    view.second = u"20";
    view.List().SetValue(key);
    for (auto _ : state) {
        presenter->DoCalc();
        benchmark::DoNotOptimize(view.result);
    }
    // Looked at once after the loop, so the last calculation decides and the check costs no
    // measured time.
    if (view.ErrorBox().Visible())
        state.SkipWithError("the calculation failed");
}
BENCHMARK_CAPTURE(SuccessfulCalculation, Add, u"+");
BENCHMARK_CAPTURE(SuccessfulCalculation, Div, u"/");

} // namespace
