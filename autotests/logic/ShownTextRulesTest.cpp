// How every view shows a text: line breaks and control characters that reach a box, and the tool
// tip of a text too wide for its box.
#include "logic/ShownTextRules.h"

#include "rtl/Utf.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calvaro::AfterEdit;
using calvaro::EditedText;
using calvaro::SingleLineText;
using calvaro::ToolTipText;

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

TEST(SingleLineText, KeepsTheFirstLineAndMarksEveryOtherControlCharacter) {
    // clang-format off
    const struct { std::u16string in; const char16_t* kept; const char* fault; } cases[] = {
        {u"12\r\n",          u"12",              "a copied cell's line break kept"},
        {u"12\n",            u"12",              "a Unix line break kept"},
        {u"1\r2",            u"1",               "a lone carriage return kept"},
        {u"\n12",            u"",                "the line after a leading break kept"},
        {u"\t1\x1B\x7F",      u"\u00A41\u00A4\u00A4", "a tab, ESC or DEL shown raw"},
        {std::u16string(u"1\0" u"2", 3), u"1\u00A42",  "the text cut at a NUL"},
        {u" -12 $1F \u00BD", u" -12 $1F \u00BD",  "a printable character changed"},
        {u"\U0001F600",      u"\U0001F600",      "a character of two code units split"},
        {u"",                u"",                "an empty text changed"},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(SingleLineText(c.in), c.kept) << c.fault;
}

TEST(SingleLineText, MarksWithACharacterOfLatin1) {
    // Every window's font draws Latin-1; Tahoma draws none of the control pictures.
    EXPECT_GE(calvaro::kControlMark, u'\u00A0');
    EXPECT_LE(calvaro::kControlMark, u'\u00FF');
}

TEST(AfterEdit, CutsOnlyWhatCameInAtItsLineBreak) {
    // clang-format off
    const struct {
        std::u16string before; std::u16string after; std::size_t cursor;
        std::u16string text; std::size_t at; const char* fault;
    } cases[] = {
        // A paste over the whole text, then into its middle, its start and its end.
        {u"0",   u"12\r\n",   4, u"12",          2, "a pasted cell's line break kept"},
        {u"ab",  u"a1\n2b",    4, u"a1b",         2, "the text after the paste cut with it"},
        {u"x",   u"x\nx",      2, u"xx",          1, "the paste told from the text by comparison alone"},
        {u"x",   u"x\nx",      3, u"x",           1, "a paste at the end taken for one at the start"},
        {u"12",  u"12\t",      3, u"12\u00A4",    3, "a typed tab shown raw"},
        {u"12",  u"1\x7F" u"2", 2, u"1\u00A42",    2, "a typed DEL shown raw"},
        {u"1",   std::u16string(u"1\0" u"2", 3), 3, u"1\u00A42", 3, "the text cut at a pasted NUL"},
        // An assistive tool sets the whole text, the cursor anywhere.
        {u"5",   u"7\r\n8",   0, u"7",           1, "a set text's second line kept"},
        {u"5",   u"\t7",       3, u"\u00A47",     2, "a set tab shown raw"},
        // No control character: as it is.
        {u"12",  u"123",      3, u"123",         3, "a plain edit changed"},
        {u"12",  u"123",      9, u"123",         3, "the cursor left beyond the text"},
        // A program's text with a line break stays whole when the user edits elsewhere.
        {u"a\nb", u"a\nbc",   4, u"a\u00A4bc",   4, "a written line cut by a later edit"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const EditedText edited = AfterEdit(c.before, c.after, c.cursor);
        EXPECT_EQ(Utf8(edited.text), Utf8(c.text));
        EXPECT_EQ(edited.cursor, c.at);
    }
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
