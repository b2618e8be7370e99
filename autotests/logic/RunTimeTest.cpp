/*
 * Checks the basic services under the calculator on fixed inputs: identifiers parsed from text and
 * written back, conversion between UTF-16 and UTF-8, and the messages of exceptions. The exception
 * test relies on the same replacement of broken text that the conversion tests establish.
 */
#include "logic/CalculatorPresenterIntfU.h"
#include "logic/CalculatorServiceIntfU.h"
#include "logic/CalculatorViewIntfU.h"
#include "logic/CommonTypes.h"
#include "logic/GUIControlsIntf.h"
#include "rtl/Exception.h"
#include "rtl/Guid.h"
#include "rtl/Utf.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using namespace calvaro;

TEST(InterfaceIdentifier, IsReadFieldByFieldFromTheBracedText) {
    // Parsed by the compiler, so a wrong field below stops the build instead of failing a test.
    constexpr rtl::TGUID id = rtl::Guid("{F1765157-12BA-4477-8787-1E7498EAEF49}");
    static_assert(id.D1 == 0xF1765157 && id.D2 == 0x12BA && id.D3 == 0x4477);
    // D4 takes the last two groups byte by byte: 87 87 from the fourth, then 1E 74 98 EA EF 49, so
    // index 2 is 1E and index 7 is 49.
    static_assert(id.D4[0] == 0x87 && id.D4[1] == 0x87 && id.D4[2] == 0x1E && id.D4[7] == 0x49);
    static_assert(id == ISSKeyValue::IID);
    static_assert(rtl::Guid("{f1765157-12ba-4477-8787-1e7498eaef49}") == id,
                  "hexadecimal digits of either case");
    EXPECT_EQ(id.ToString(), "{F1765157-12BA-4477-8787-1E7498EAEF49}");
}

TEST(InterfaceIdentifier, WritesBackTheIdentifierOfEveryContract) {
    const struct {
        rtl::TGUID iid;
        const char* text;
    } contracts[] = {
        {ISSKeyValue::IID, "{F1765157-12BA-4477-8787-1E7498EAEF49}"},
        {IGUIBaseInterface::IID, "{F0B7F031-9302-415E-8545-1FE20A365840}"},
        {IGUIEdit::IID, "{FE2D56FB-0CFB-4B33-9B56-0A523B235D37}"},
        {IGUISelectableList::IID, "{EEFE5C52-94C3-464B-80F2-05E443B0F0F6}"},
        {ICalculatorService::IID, "{AFBF5C89-AFCA-4A5E-85A2-C4EAEF70D50E}"},
        {ICalculatorView::IID, "{471E3657-C6CE-49A3-BCB4-8FA6AF611DAD}"},
        {ICalculatorPresenter::IID, "{11A1B1FE-FFFD-4F17-96E3-FC16DA6B398B}"},
        {rtl::IInterface::IID, "{00000000-0000-0000-C000-000000000046}"},
    };
    // A repeated identifier would be stored once and make the set smaller than the table. Two
    // contracts sharing one could not be told apart by a query.
    std::set<rtl::TGUID> distinct;
    for (const auto& c : contracts) {
        EXPECT_EQ(c.iid.ToString(), c.text);
        distinct.insert(c.iid);
    }
    EXPECT_EQ(distinct.size(), std::size(contracts));
}

TEST(Utf, ConvertsEveryPlaneBothWays) {
    const std::u16string text = u"Add \u00E9\u20AC \U0001F600 end";
    // The samples take two, three and four bytes; the last is a surrogate pair in UTF-16 and must
    // become one sequence, not two.
    const std::string utf8 = "Add \xC3\xA9\xE2\x82\xAC \xF0\x9F\x98\x80 end";
    EXPECT_EQ(rtl::Utf16ToUtf8(text), utf8);
    EXPECT_EQ(rtl::Utf8ToUtf16(utf8), text);
    EXPECT_EQ(rtl::Utf16ToUtf8(u""), "");
    // The explicit length of 3 keeps the NUL inside the text; without it both literals would end
    // after the first letter.
    EXPECT_EQ(rtl::Utf8ToUtf16(std::string("a\0b", 3)), std::u16string(u"a\0b", 3));
}

TEST(Utf, ReplacesUnpairedSurrogatesAndMalformedBytes) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(rtl::Utf16ToUtf8(u"\xD800"), replacement);
    EXPECT_EQ(rtl::Utf16ToUtf8(u"a\xDC00z"), "a" + replacement + "z");
    EXPECT_EQ(rtl::Utf16ToUtf8(u"\xDE00\xD83D"), replacement + replacement) << "wrong order";
    EXPECT_EQ(rtl::Utf16ToUtf8(u"\xD83D"), replacement) << "cut short at the end";

    const char* malformed[] = {
        "\xC0\x80",         // overlong
        "\xED\xA0\x80",     // an encoded surrogate
        "\xF4\x90\x80\x80", // beyond U+10FFFF
        "\xE2\x82",         // cut short
        "\x80",             // a continuation without a lead
        "\xFF",
    };
    for (const char* bytes : malformed) {
        // The brackets show that decoding resumes properly: a sequence cut short must not swallow
        // the closing one.
        const std::u16string decoded = rtl::Utf8ToUtf16(std::string("<") + bytes + ">");
        SCOPED_TRACE(testing::PrintToString(decoded));
        ASSERT_GE(decoded.size(), 3u);
        EXPECT_EQ(decoded.front(), u'<');
        EXPECT_EQ(decoded.back(), u'>');
        // Everything between the brackets must be U+FFFD, but how many is left open. With two of
        // them the size is 4 and the first other character is found at index 3.
        EXPECT_EQ(decoded.find_first_not_of(u'\xFFFD', 1), decoded.size() - 1);
    }
}

TEST(Exception, CarriesItsMessageInBothEncodings) {
    const rtl::Exception e(u"Div by 0 \u20AC \xD800");
    EXPECT_EQ(e.Message(), u"Div by 0 \u20AC \xD800");
    // The message keeps the lone surrogate as given, and only the UTF-8 form replaces it.
    EXPECT_STREQ(e.what(), "Div by 0 \xE2\x82\xAC \xEF\xBF\xBD");
    EXPECT_EQ(rtl::EArgumentOutOfRangeException().Message(), u"Argument out of range");
}

} // namespace
