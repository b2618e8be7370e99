#include "autotests/fakes/MemoryEdit.h"
#include "autotests/fakes/ScopedDecimalSeparator.h"
#include "rtl/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <typeinfo>

namespace {

using calvaro::fakes::MemoryEdit;
using calvaro::fakes::ScopedDecimalSeparator;

// The read gives `value`, or, when there is none, raises exactly `exceptionClass` with
// `message`.
template <class Number>
void ExpectRead(const std::function<Number()>& read, std::optional<Number> value,
                const std::type_info& exceptionClass, const std::u16string& message) {
    try {
        const Number got = read();
        ASSERT_TRUE(value.has_value()) << "no exception";
        EXPECT_EQ(std::optional<Number>(got), value);
    } catch (const calvaro::rtl::Exception& e) {
        ASSERT_FALSE(value.has_value()) << "raised " << e.what();
        EXPECT_EQ(typeid(e), exceptionClass) << typeid(e).name();
        EXPECT_EQ(e.Message(), message);
    }
}

// Both integer reads accept exactly the spellings of the strict conversion; they differ only
// in the failure.
TEST(GUIEditRules, ReadsWholeNumbersLikeTheStrictConversionWithItsOwnMessage) {
    const struct {
        std::u16string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        {u" 12", 12},                      // a read that rejects leading spaces
        {u"+12", 12},                      // a read that rejects the plus sign
        {u"$1F", 31},                      // a decimal-only read
        {u"-2147483648", -2147483647 - 1}, // a range check off by one at the bottom
        {u"2147483648", {}},               // no range check, or a 64-bit read
        {u"12 ", {}},                      // a read that stops at the first non-digit
        {u"2.5", {}},                      // a read of the integer part of a decimal
        {u"\"", {}},                       // a message that escapes or doubles quotation marks
        {u"", {}},                         // an empty text read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        MemoryEdit edit;
        edit.SetText(c.text);
        ExpectRead<std::int32_t>([&] { return edit.GetAsInteger(); }, c.value,
                                 typeid(calvaro::rtl::Exception),
                                 u"\"" + c.text + u"\" is not a valid integer");
        ExpectRead<std::int32_t>([&] { return edit.GetTextAsInteger(); }, c.value,
                                 typeid(calvaro::rtl::EConvertError),
                                 u"''" + c.text + u"'' is not a valid integer value");
    }
}

// Both float reads follow the decimal separator in force; they differ only in the message.
TEST(GUIEditRules, ReadsNumbersWithTheCurrentSeparatorAndTwoMessages) {
    const ScopedDecimalSeparator comma(u',');
    const struct {
        std::u16string text;
        std::optional<calvaro::rtl::Extended> value;
    } cases[] = {
        {u"2,5", 2.5L},   // a read with a fixed full stop
        {u"2.5", {}},     // a read that takes any separator
        {u"-1e3", -1000}, // a read without exponents
        {u"0x1A", {}},    // a read that takes hexadecimal floats
        {u"", {}},        // an empty text read as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        MemoryEdit edit;
        edit.SetText(c.text);
        ExpectRead<calvaro::rtl::Extended>([&] { return edit.GetAsFloat(); }, c.value,
                                           typeid(calvaro::rtl::Exception),
                                           u"\"" + c.text + u"\" is not a valid float");
        ExpectRead<calvaro::rtl::Extended>([&] { return edit.GetTextAsFloat(); }, c.value,
                                           typeid(calvaro::rtl::Exception),
                                           u"\"" + c.text + u"\" is not a valid float number");
    }
}

} // namespace
