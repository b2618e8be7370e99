// How every view shows a text: control characters typed or pasted into a box, and the tool tip
// of a text too wide for its box.
#include "view/common/ControlPictures.h"
#include "view/common/ToolTipText.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Codes below 0x20 become U+2400 plus the code, so a line feed, 0x0A, becomes U+240A; delete,
// 0x7F, becomes U+2421. A carriage return and the line feed after it are replaced one by one.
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
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(calvaro::WithControlPictures(typed), QString::fromUtf16(c.shown))
            << typed.toStdString();
    }
    // A NUL, which a C string would end at.
    EXPECT_EQ(calvaro::WithControlPictures(QString(QChar(0)) + u'1'), QStringLiteral("\u24001"));
}

TEST(ToolTipText, IsTheTextItselfUpToAFewLines) {
    // 320 units is the boundary: a cut text keeps 240 at the start and 80 at the end, so at this
    // length nothing would be left out.
    for (const QString& text : {QString(), QStringLiteral("Error: Div by 0"), QString(320, u'7')})
        EXPECT_EQ(calvaro::ToolTipText(text), text);
}

TEST(ToolTipText, CutsAHugeTextToItsStartAndEndAndSaysHowMuchIsLeftOut) {
    // The text has 9 + 1048576 + 31 = 1048616 units, so the tip must report 1048296 left out.
    const QString text = QStringLiteral("Error: ''") + QString(1 << 20, u'7') +
                         QStringLiteral("'' is not a valid integer value");
    const QString tip = calvaro::ToolTipText(text);
    EXPECT_LT(tip.size(), 400);
    EXPECT_TRUE(tip.startsWith(text.first(240)));
    EXPECT_TRUE(tip.endsWith(text.last(80)));
    EXPECT_TRUE(
        tip.contains(QStringLiteral("\u2026 (%1 more characters) \u2026").arg(text.size() - 320)))
        << tip.toStdString();
}

// The face is a surrogate pair. In the first text it starts around the cut after 240 units; at 239
// a plain cut would keep only its first half. In the second, 79, 80 or 81 units follow it; with
// 79, the last 80 units would begin with its second half.
TEST(ToolTipText, NeverSplitsACharacterOfTwoCodeUnits) {
    const QString face = QStringLiteral("\U0001F600");
    for (int at : {239, 240, 241}) {
        for (const QString& text : {QString(at, u'1') + face + QString(400, u'2'),
                                    QString(400, u'1') + face + QString(at - 160, u'2')}) {
            // isValidUtf16 is false as soon as one surrogate stands without its partner.
            const QString tip = calvaro::ToolTipText(text);
            EXPECT_TRUE(tip.isValidUtf16()) << at;
        }
    }
}

} // namespace
