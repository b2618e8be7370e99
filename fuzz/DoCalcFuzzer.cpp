// The presenter's calculation over a view in memory: arbitrary operator keys and operand
// texts, the view's state checked after every call against the rules worked out here.
#include "autotests/fakes/MemoryView.h"
#include "fuzz/FuzzText.h"
#include "fuzz/IntegerOracle.h"
#include "fuzz/QuotientOracle.h"
#include "logic/CalculatorPresenterU.h"
#include "rtl/DecimalSeparator.h"

#include <optional>
#include <vector>

using namespace calvaro::fuzz;
using calvaro::fakes::MemoryView;

namespace {

// What one calculation must leave in the view: a result, or an error message.
struct Outcome {
    // Empty when the calculation must fail; error then holds the full message. After a success
    // error stays empty and is not compared with the box.
    std::optional<std::u16string> result;
    std::u16string error;
};

// The order of the checks is part of the rule, since it picks the message when several inputs are
// bad: key, operator, first operand, second operand, then the zero divisor. With the key "%" and
// the operand "x", the operator is reported. A null key means that no item is selected.
Outcome Expected(const std::u16string* key, const std::u16string& first,
                 const std::u16string& second) {
    if (key == nullptr)
        return {std::nullopt, u"Error: Argument out of range"};
    // Only the first character counts, so "+abc" adds. An empty key becomes a null character and
    // fails as an invalid operator.
    const char16_t sign = key->empty() ? u'\0' : key->front();
    if (sign != u'+' && sign != u'-' && sign != u'*' && sign != u'/')
        return {std::nullopt, u"Error: Not valid operator"};
    const std::optional<std::int32_t> a = ExpectedInteger(first);
    if (!a)
        return {std::nullopt, u"Error: " + ExpectedIntegerMessage(first)};
    const std::optional<std::int32_t> b = ExpectedInteger(second);
    if (!b)
        return {std::nullopt, u"Error: " + ExpectedIntegerMessage(second)};
    // Whole-number results wrap around in 32 bits.
    const auto x = static_cast<std::uint32_t>(*a);
    const auto y = static_cast<std::uint32_t>(*b);
    // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be:
    // 2147483647 + 1 is 2147483648 here and casts back to -2147483648.
    switch (sign) {
    case u'+':
        return {ExpectedIntegerText(static_cast<std::int32_t>(x + y)), {}};
    case u'-':
        return {ExpectedIntegerText(static_cast<std::int32_t>(x - y)), {}};
    case u'*':
        return {ExpectedIntegerText(static_cast<std::int32_t>(x * y)), {}};
    // Only u'/' can arrive here, as other signs have returned above. The quotient is taken from
    // the signed operands, not from x and y, because it does not wrap.
    default:
        if (*b == 0)
            return {std::nullopt, u"Error: Div by 0"};
        return {ExpectedQuotientText(*a, *b), {}};
    }
}

// The input as lines (a line feed ends each), taken three at a time: the operator, the first
// operand, the second operand. An operator line "#" followed by a number picks the item at
// that position minus one (so "#0" selects nothing); any other line is added to the list as
// a key and picked.
std::vector<std::u16string> Lines(const std::uint8_t* data, std::size_t size) {
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    // Runs one past the last byte so that a final line without a line feed is kept; the size test
    // comes first, so data[size] is not read. "+\n2" gives two lines, and "+\n" gives "+" and an
    // empty one.
    for (std::size_t i = 0; i <= size; ++i)
        if (i == size || data[i] == '\n') {
            lines.push_back(DecodeText(data + start, i - start));
            start = i + 1;
        }
    return lines;
}

std::u16string Flag(bool value) {
    return value ? u"true" : u"false";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Set once before the first input, so that the quotients are written with a point.
    calvaro::rtl::SetDecimalSeparator(u'.');
    return 0;
}

// Runs each group of three lines as one calculation on the same view, presenter and list. State
// carries over on purpose: a success after a failure must hide the error box, and "#" lines can
// pick keys that earlier groups added.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::vector<std::u16string> lines = Lines(data, size);

    MemoryView view;
    auto presenter =
        calvaro::rtl::MakeIntf<calvaro::ICalculatorPresenter, calvaro::TCalculatorPresenter>(
            view.AsView());
    auto& list = view.List();
    auto& error = view.ErrorBox();

    for (std::size_t at = 0; at < lines.size(); at += 3) {
        const std::u16string& op = lines[at];
        // Lines missing from the last group count as empty operands.
        view.first = at + 1 < lines.size() ? lines[at + 1] : std::u16string();
        view.second = at + 2 < lines.size() ? lines[at + 2] : std::u16string();

        // A "#" with no digit right after it is not a position and is added as a key. In "#12ab"
        // the position is 12 and the rest is ignored.
        if (op.size() >= 2 && op[0] == u'#' && op[1] >= u'0' && op[1] <= u'9') {
            int position = 0;
            // The bound stops the reading after at most four significant digits, so position stays
            // at or below 9999 and cannot overflow however long the number is.
            for (std::size_t i = 1;
                 i < op.size() && op[i] >= u'0' && op[i] <= u'9' && position < 1000; ++i)
                position = position * 10 + (op[i] - u'0');
            list.Pick(position - 1);
        } else {
            list.AddPair(op, u"Fuzz");
            // Relies on AddPair putting the new item at the end of the list.
            list.Pick(static_cast<int>(list.Pairs().size()) - 1);
        }
        // Read back from the list, because a "#" line can name a position that holds no item. The
        // key is then left empty, and Expected is given null.
        const int index = list.SelectedIndex();
        std::optional<std::u16string> key;
        if (index >= 0 && static_cast<std::size_t>(index) < list.Pairs().size())
            key = list.Pairs()[static_cast<std::size_t>(index)]->GetKey();

        // Copies taken before the call, so that a change made by DoCalc shows up in the
        // comparisons below.
        const std::u16string first = view.first;
        const std::u16string second = view.second;
        const std::u16string resultBefore = view.result;
        const std::u16string errorBefore = error.Text();
        const std::size_t itemsBefore = list.Pairs().size();
        const int operatorCalls = view.getOperatorCalls;
        const int errorCalls = view.errorCalls;

        presenter->DoCalc();

        const Outcome expected = Expected(key ? &*key : nullptr, first, second);
        std::u16string input = key ? *key : u"(none)";
        input.append(u" | ").append(first).append(u" | ").append(second);
        if (expected.result) {
            if (view.result != *expected.result)
                Disagree("DoCalc's result", input, *expected.result, view.result);
            if (error.Visible())
                Disagree("DoCalc's error box after a success", input, u"hidden", u"visible");
            // A success hides the box but leaves its text alone, so an earlier message must still
            // be there.
            if (error.Text() != errorBefore)
                Disagree("DoCalc's error text after a success", input, errorBefore, error.Text());
        } else {
            if (error.Text() != expected.error)
                Disagree("DoCalc's error", input, expected.error, error.Text());
            if (!error.Visible())
                Disagree("DoCalc's error box after a failure", input, u"visible", u"hidden");
            // A failed calculation must leave the previous result standing, neither cleared nor
            // overwritten.
            if (view.result != resultBefore)
                Disagree("DoCalc's result after a failure", input, resultBefore, view.result);
        }
        // Nothing else in the view changes, and each control is asked for once.
        if (view.first != first || view.second != second)
            Disagree("DoCalc's operands", input,
                     std::u16string(first).append(u" | ").append(second),
                     std::u16string(view.first).append(u" | ").append(view.second));
        if (list.Pairs().size() != itemsBefore || list.SelectedIndex() != index)
            Disagree("DoCalc's operator list", input, u"unchanged", u"changed");
        if (!view.resultReadOnly || !error.ReadOnly())
            Disagree("DoCalc's read-only boxes", input, u"true true",
                     Flag(view.resultReadOnly) + u" " + Flag(error.ReadOnly()));
        // The counters run on across groups, so the difference from before the call is what must
        // be one.
        if (view.getOperatorCalls != operatorCalls + 1 || view.errorCalls != errorCalls + 1)
            Disagree("DoCalc's requests for the controls", input, u"1 1",
                     ExpectedIntegerText(view.getOperatorCalls - operatorCalls) + u" " +
                         ExpectedIntegerText(view.errorCalls - errorCalls));
    }
    return 0;
}
