// A text of any length in a box that holds an excerpt of it: the whole text stays whole
// through the box's edits, the cursor and the selection, and the box never holds more than
// the excerpt's length.
#include "logic/TextExcerpt.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calvaro::TTextExcerpt;
constexpr std::size_t kLength = TTextExcerpt::kLength;

// Digits in a pattern that tells every place from its neighbours.
std::u16string Text(std::size_t length) {
    std::u16string text(length, u'0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char16_t>(u'0' + (i * 7 + i / 10) % 10);
    return text;
}

// The whole text as the box's state says, compared by length first: no message to print.
#define EXPECT_WHOLE(excerpt, text)                                                                \
    do {                                                                                           \
        ASSERT_EQ((excerpt).Whole().size(), (text).size());                                        \
        EXPECT_TRUE((excerpt).Whole() == (text));                                                  \
    } while (false)

TEST(TextExcerpt, HoldsAShortTextWholeAndLeavesItsEditsToTheBox) {
    TTextExcerpt excerpt;
    const auto shown = excerpt.Set(u"12", 0, 2);
    EXPECT_EQ(shown, (TTextExcerpt::Shown{u"12", 0, 2}));
    EXPECT_TRUE(excerpt.HoldsAll());
    // Typed, moved, selected: nothing for the box to change.
    EXPECT_EQ(excerpt.Changed(u"5", 1, 1), std::nullopt);
    EXPECT_EQ(excerpt.Changed(u"5", 0, 1), std::nullopt);
    EXPECT_EQ(excerpt.Whole(), u"5");
    EXPECT_EQ(excerpt.SelectedText(), u"5");
    // Up to the length itself, still whole.
    const std::u16string full = Text(kLength);
    EXPECT_TRUE(excerpt.Set(full, 0, 0).text == full);
    const std::u16string twice = Text(2 * kLength + 1);
    EXPECT_EQ(excerpt.Changed(twice, 0, 0)->text.size(), kLength)
        << "a box that outgrew the length kept all of it";
}

TEST(TextExcerpt, ShowsAnExcerptAroundTheCursorAndKeepsTheWholeText) {
    const std::u16string text = Text(10 * kLength);
    TTextExcerpt excerpt;
    // Written by the program: from its start, the cursor there.
    auto shown = excerpt.Set(text, 0, 0);
    EXPECT_TRUE(shown.text == text.substr(0, kLength));
    EXPECT_EQ(shown.cursor, 0u);
    EXPECT_FALSE(excerpt.HoldsAll());
    EXPECT_WHOLE(excerpt, text);

    // Typed inside the box: the whole text has it in the same place.
    std::u16string typed = shown.text;
    typed.insert(5, u"x");
    EXPECT_EQ(excerpt.Changed(typed, 6, 6), std::nullopt) << "the box moved while typing";
    std::u16string expected = text;
    expected.insert(5, u"x");
    EXPECT_WHOLE(excerpt, expected);
    EXPECT_EQ(excerpt.Cursor(), 6u);

    // The cursor reaches the box's end: the box moves on, the cursor in its middle.
    const auto moved = excerpt.Changed(typed, typed.size(), typed.size());
    ASSERT_TRUE(moved.has_value()) << "the cursor stuck at the box's end";
    EXPECT_EQ(excerpt.Cursor(), kLength + 1);
    EXPECT_EQ(moved->cursor, kLength / 2);
    EXPECT_TRUE(moved->text == expected.substr(excerpt.Begin(), kLength));
    // And back to the box's start.
    const auto back = excerpt.Changed(moved->text, 0, 0);
    ASSERT_TRUE(back.has_value()) << "the cursor stuck at the box's start";
    EXPECT_EQ(excerpt.Cursor(), kLength / 2 + 1);
    EXPECT_TRUE(back->text == expected.substr(excerpt.Begin(), kLength));

    // End and Home of the whole text.
    EXPECT_TRUE(excerpt.Select(expected.size(), expected.size()).text ==
                expected.substr(expected.size() - kLength));
    EXPECT_TRUE(excerpt.Select(0, 0) == (TTextExcerpt::Shown{expected.substr(0, kLength), 0, 0}));
    EXPECT_WHOLE(excerpt, expected);
}

TEST(TextExcerpt, ASelectionBeyondTheBoxIsCopiedAndReplacedWhole) {
    const std::u16string text = Text(3 * kLength);
    TTextExcerpt excerpt;
    // All selected, as a box selects it on gaining the focus: the box shows its part.
    auto shown = excerpt.Set(text, 0, text.size());
    EXPECT_TRUE(shown == (TTextExcerpt::Shown{text.substr(0, kLength), 0, kLength}));
    EXPECT_TRUE(excerpt.SelectsBeyond());
    EXPECT_TRUE(excerpt.SelectedText() == text) << "a copy would take only the box's part";
    // The box reports its own selection back unchanged: still all of it.
    EXPECT_EQ(excerpt.Changed(shown.text, 0, kLength), std::nullopt);
    EXPECT_TRUE(excerpt.SelectsBeyond());

    // A digit typed over it replaces all of it, not only the box's part.
    EXPECT_EQ(excerpt.Changed(u"5", 1, 1), std::nullopt);
    EXPECT_EQ(excerpt.Whole(), u"5");
    EXPECT_TRUE(excerpt.HoldsAll());

    // All selected from the end (select all): the box shows the end, the start goes too.
    shown = excerpt.Set(text, text.size(), 0);
    EXPECT_GT(excerpt.Begin(), 0u);
    EXPECT_EQ(excerpt.Changed(u"6", 1, 1), std::nullopt);
    EXPECT_EQ(excerpt.Whole(), u"6") << "the part before the box was kept";

    // Selected from the middle to the end (Shift+End), then a click inside the box: the
    // selection is the box's again.
    excerpt.Set(text, 0, 0);
    shown = excerpt.Select(text.size(), kLength);
    EXPECT_TRUE(excerpt.SelectedText() == text.substr(kLength));
    EXPECT_EQ(excerpt.Changed(shown.text, 10, 10), std::nullopt);
    EXPECT_FALSE(excerpt.SelectsBeyond());
    EXPECT_EQ(excerpt.Cursor(), excerpt.Begin() + 10);
    EXPECT_EQ(excerpt.SelectedText(), u"");
}

TEST(TextExcerpt, TakesALongPasteWholeWhicheverWayItCame) {
    const std::u16string pasted = Text(100 * kLength);
    TTextExcerpt excerpt;
    excerpt.Set(u"1-2", 1, 2);
    // Pasted over the selection: the cursor after it, the box holding the excerpt before it.
    const auto shown = excerpt.Replace(pasted);
    EXPECT_WHOLE(excerpt, u"1" + pasted + u"2");
    EXPECT_EQ(excerpt.Cursor(), pasted.size() + 1);
    EXPECT_EQ(shown.text.size(), kLength);
    EXPECT_EQ(shown.text[shown.cursor], u'2');

    // Pasted into the box by a way the view did not take (a drop): the box gets its excerpt.
    excerpt.Set(u"ab", 1, 1);
    const std::u16string inBox = u"a" + pasted + u"b";
    const auto taken = excerpt.Changed(inBox, pasted.size() + 1, pasted.size() + 1);
    ASSERT_TRUE(taken.has_value()) << "the box kept all of the paste";
    EXPECT_EQ(taken->text.size(), kLength);
    EXPECT_WHOLE(excerpt, inBox);
    EXPECT_EQ(taken->text[taken->cursor], u'b');
}

TEST(TextExcerpt, NeverCutsACharacterOfTwoCodeUnits) {
    // Faces of two code units each, so that either edge may fall inside one.
    std::u16string text;
    while (text.size() < 3 * kLength + 1)
        text += u"\U0001F600";
    TTextExcerpt excerpt;
    for (std::size_t at : {std::size_t{0}, kLength / 2 + 1, kLength + 1, kLength + 2}) {
        SCOPED_TRACE(at);
        const auto cut = excerpt.Set(text, at, at);
        ASSERT_FALSE(cut.text.empty());
        EXPECT_FALSE(cut.text.front() >= 0xDC00 && cut.text.front() <= 0xDFFF) << "start";
        EXPECT_FALSE(cut.text.back() >= 0xD800 && cut.text.back() <= 0xDBFF) << "end";
        EXPECT_LE(cut.text.size(), kLength);
    }
}

} // namespace
