// How every view shows a text: control characters typed or pasted into a box, and the tool tip
// of a text too wide for its box.
#include "logic/ShownTextRules.h"

#include "rtl/Utf.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calvaro::ToolTipText;
using calvaro::WithControlPictures;

std::string Utf8(const std::u16string& text) {
    return calvaro::rtl::Utf16ToUtf8(text);
}

// Whether every surrogate in the text is one of a pair.
bool IsValidUtf16(const std::u16string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool high = text[i] >= 0xD800 && text[i] <= 0xDBFF;
        const bool low = text[i] >= 0xDC00 && text[i] <= 0xDFFF;
        if (low)
            return false;
        if (high && (i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF))
            return false;
        if (high)
            ++i;
    }
    return true;
}

TEST(ControlPictures, ShowEveryControlCharacterAsItsPictureAndLeaveTheRestAlone) {
    // clang-format off
    const struct { const char16_t* typed; const char16_t* shown; } cases[] = {
        {u"12\n",           u"12\u240A"},
        {u"\t1",            u"\u24091"},
        {u"1\r\n2",         u"1\u240D\u240A2"},
        {u"\x1F\x7F",       u"\u241F\u2421"},
        {u" -12 $1F \u00BD", u" -12 $1F \u00BD"},
        {u"",               u""},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(WithControlPictures(c.typed), c.shown) << Utf8(c.typed);
    // A NUL, which a C string would end at.
    EXPECT_EQ(WithControlPictures(std::u16string(1, u'\0') + u'1'), u"\u24001");
}

TEST(ToolTipText, IsTheTextItselfUpToAFewLines) {
    for (const std::u16string& text :
         {std::u16string(), std::u16string(u"Error: Div by 0"), std::u16string(320, u'7')})
        EXPECT_EQ(ToolTipText(text), text);
}

TEST(ToolTipText, CutsAHugeTextToItsStartAndEndAndSaysHowMuchIsLeftOut) {
    const std::u16string text =
        u"Error: ''" + std::u16string(1 << 20, u'7') + u"'' is not a valid integer value";
    const std::u16string tip = ToolTipText(text);
    EXPECT_LT(tip.size(), 400u);
    EXPECT_EQ(tip.substr(0, 240), text.substr(0, 240));
    EXPECT_EQ(tip.substr(tip.size() - 80), text.substr(text.size() - 80));
    EXPECT_NE(
        Utf8(tip).find("\u2026 (" + std::to_string(text.size() - 320) + " more characters) \u2026"),
        std::string::npos)
        << Utf8(tip);
}

TEST(ToolTipText, NeverSplitsACharacterOfTwoCodeUnits) {
    const std::u16string face = u"\U0001F600";
    for (const std::size_t at : {239u, 240u, 241u}) {
        for (const std::u16string& text :
             {std::u16string(at, u'1') + face + std::u16string(400, u'2'),
              std::u16string(400, u'1') + face + std::u16string(at - 160, u'2')}) {
            const std::u16string tip = ToolTipText(text);
            EXPECT_TRUE(IsValidUtf16(tip)) << at;
        }
        // The pair left out counts as one character.
        const std::u16string text = std::u16string(300, u'1') + face + std::u16string(300, u'2');
        EXPECT_NE(Utf8(ToolTipText(text)).find("(281 more characters)"), std::string::npos)
            << Utf8(ToolTipText(text));
    }
}

} // namespace
