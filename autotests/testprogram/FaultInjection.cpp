// Built only into the test programs that prove the tests catch faults: before main runs,
// puts the faulty presenter or service named by CALVARO_INJECTED_FAULT in place of the
// real one. Without the variable the real ones are tested; "list" prints the table of
// faults as Markdown, which the README shows.
#include "autotests/testprogram/FaultyPresenter.h"
#include "autotests/testprogram/FaultyService.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>
#include <variant>

namespace calvaro {

namespace {

using TestNames = std::span<const std::string_view>;

// kComputingTests below takes the first four entries of this array, so the order matters: the
// division-by-zero test has to stay last and a new test of a successful calculation has to go
// before it.
constexpr std::string_view kPresenterTests[] = {"testDoSimpleSum", "testDoSimpleDiff",
                                                "testDoSimpleMul", "testDoSimpleDiv",
                                                "testDoDivWithDivByZeroException"};
// The presenter tests of a calculation that succeeds.
constexpr TestNames kComputingTests{kPresenterTests, 4};
// Arrays of one element rather than plain names, because Fault::caughtBy is a span and needs
// storage that outlives the table to point into.
constexpr std::string_view kDivByZeroTest[] = {"testDoDivWithDivByZeroException"};
constexpr std::string_view kDiffTest[] = {"TestDoDiff"};
constexpr std::string_view kDivTest[] = {"TestDoDiv"};

// A row of kFaults. It owns no text: its views and its span refer to literals and to the arrays
// above, which last as long as the program.
struct Fault {
    // What CALVARO_INJECTED_FAULT must equal, letter case included, to pick this row. It cannot be
    // "list", which Inject answers before it searches the table.
    std::string_view name;
    // The type held also decides, in Install, whether the presenter or the service is replaced.
    std::variant<TPresenterFault, TServiceFault> fault;
    // This text, caughtBy and reportedAs are read by PrintTable alone; changing them alters the
    // table, not what is injected.
    std::string_view breaks;
    TestNames caughtBy; // every other test passes
    std::string_view reportedAs;
};

using P = TPresenterFault;
using S = TServiceFault;

// clang-format off
constexpr Fault kFaults[] = {
    {"calls-service-while-preparing", P::CallsServiceWhilePreparing,
     "calls the service's DoSum while it fills the window, before any calculation",
     kPresenterTests, "error in SetUp"},
    {"calls-service-quietly-while-preparing", P::CallsServiceQuietlyWhilePreparing,
     "the same, and swallows the exception the mock raises", kPresenterTests, "error in SetUp"},
    {"adds-three-pairs", P::AddsThreePairs, "leaves Div out of the operator list",
     kPresenterTests, "error in SetUp"},
    {"adds-five-pairs", P::AddsFivePairs, "adds a fifth operator, Mod, to the list",
     kPresenterTests, "error in SetUp"},
    {"selects-before-clearing", P::SelectsBeforeClearing,
     "selects Add before it clears the operator list", kPresenterTests, "error in SetUp"},
    {"swaps-operands", P::SwapsOperands, "hands the service the second operand first",
     kComputingTests, "error in the test"},
    {"writes-result-after-asking-for-error-box", P::WritesResultAfterAskingForErrorBox,
     "hides the error box before it writes the result, not after", kComputingTests,
     "error in the test"},
    {"reads-second-operand-first", P::ReadsSecondOperandFirst,
     "reads the second operand from the window before the first", kPresenterTests,
     "error in the test"},
    {"shows-error-box-on-success", P::ShowsErrorBoxOnSuccess,
     "shows the error box after a calculation that succeeded", kComputingTests,
     "error in the test"},
    {"leaves-error-box-alone-on-success", P::LeavesErrorBoxAloneOnSuccess,
     "does not hide the error box after a calculation that succeeded", kComputingTests,
     "error in the test"},
    {"writes-result-on-error-path", P::WritesResultOnErrorPath,
     "empties the result box when a calculation fails", kDivByZeroTest, "error in the test"},
    {"crashes-on-calc", P::CrashesOnCalc,
     "reaches the view through a null pointer in DoCalc (SIGSEGV)", kPresenterTests,
     "error: its process dies"},
    {"aborts-on-calc", P::AbortsOnCalc, "calls std::abort in DoCalc (SIGABRT)",
     kPresenterTests, "error: its process dies"},
    {"hangs-on-calc", P::HangsOnCalc, "loops forever in DoCalc", kPresenterTests,
     "error: timed out"},
    {"diff-the-wrong-way-round", S::DiffTheWrongWayRound,
     "DoDiff subtracts the first number from the second", kDiffTest, "failure"},
    {"div-off-by-one-unit-in-the-last-place", S::DivOffByOneUnitInTheLastPlace,
     "DoDiv's quotient is one unit in the last place too large", kDivTest, "failure"},
    {"div-raises-div-by-zero", S::DivRaisesDivByZero,
     "DoDiv raises EDivByZero, the whole-number class, instead of EZeroDivide", kDivTest,
     "failure"},
    {"div-returns-infinity", S::DivReturnsInfinity,
     "DoDiv returns infinity for a zero divisor instead of raising EZeroDivide", kDivTest,
     "failure"},
};
// clang-format on

void PrintTable() {
    // puts ends the line itself, so the text stops without a newline after the row of dashes.
    std::puts("| Fault | What it breaks | Caught by | Reported as |\n|---|---|---|---|");
    for (const Fault& f : kFaults) {
        // A string_view need not end in a null character, so each text is printed with its length
        // as precision, which printf expects as an int.
        std::printf("| `%.*s` | %.*s | ", static_cast<int>(f.name.size()), f.name.data(),
                    static_cast<int>(f.breaks.size()), f.breaks.data());
        // Empty before the first name and a comma after it, so one test prints without a comma and
        // four print with three.
        const char* separator = "";
        for (const std::string_view test : f.caughtBy) {
            std::printf("%s`%.*s`", separator, static_cast<int>(test.size()), test.data());
            separator = ", ";
        }
        std::printf(" | %.*s |\n", static_cast<int>(f.reportedAs.size()), f.reportedAs.data());
    }
}

// Replaces the one factory that fits the fault and leaves the other as it is. get_if gives null
// when the variant holds the service's type, so the std::get in the other branch cannot throw.
void Install(const Fault& f) {
    if (const auto* presenter = std::get_if<TPresenterFault>(&f.fault))
        InstallPresenterFault(*presenter);
    else
        InstallServiceFault(std::get<TServiceFault>(f.fault));
}

// Returns false when no fault is asked for and true once one is installed. The other two outcomes
// do not return: the table ends the program with status 0, an unknown name with status 2.
bool Inject() {
    const char* variable = std::getenv("CALVARO_INJECTED_FAULT");
    // A variable that is set but empty counts as not set.
    if (variable == nullptr || *variable == '\0')
        return false;
    const std::string_view name = variable;
    if (name == "list") {
        PrintTable();
        // Leaves before main, so no test runs after the table; exit also flushes what printf has
        // buffered.
        std::exit(0);
    }
    for (const Fault& f : kFaults) {
        if (f.name == name) {
            Install(f);
            return true;
        }
    }
    // A misspelt fault must not pass for a run of the real classes.
    std::fprintf(stderr,
                 "unknown fault: %s\nthe faults are these (CALVARO_INJECTED_FAULT=list prints "
                 "them as a table):\n",
                 variable);
    for (const Fault& f : kFaults)
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(f.name.size()), f.name.data());
    // A status other than 0, so that a script running the program sees that nothing was tested.
    std::exit(2);
}

// Initializing this constant is what calls Inject before main. Its value is not read afterwards,
// hence maybe_unused.
[[maybe_unused]] const bool injected = Inject();

} // namespace

} // namespace calvaro
