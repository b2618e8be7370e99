// What a user can paste into the real window's operand boxes: a megabyte of text, control
// characters, unpaired surrogates, direction marks.
#include "autotests/fakes/ErrorMessages.h"
#include "autotests/stress/WindowUnderStress.h"
#include "view/widgets/LongTexts.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using calvaro::stress::WindowUnderStress;

constexpr qsizetype kMegabyte = qsizetype{1} << 20;

QString NotAnInteger(const QString& text) {
    return QString::fromStdU16String(calvaro::fakes::NotAnInteger(text.toStdU16String()));
}

struct PastedCase {
    const char* name;
    QString first;
    const char* op;
    QString second;
    QString result; // null: the calculation fails
    QString error;
};

// Also guards the text boxes' length: QLineEdit cuts at 32767 characters unless told otherwise,
// and then so is the message that quotes the text.
TEST_F(WindowUnderStress, ShowsTheRightResultOrMessageForPastedTexts) {
    const QString digits(kMegabyte, u'7');
    const QString spacesThen12 = QString(kMegabyte, u' ') + QStringLiteral("12");
    const QString rtlMark = QString(QChar(0x200F)) + QStringLiteral("12");
    const QString loneSurrogate = QString(QChar(0xD800)) + QStringLiteral("12");
    const QString withNul = QStringLiteral("1") + QChar(0) + QStringLiteral("2");
    const QString controls = QStringLiteral("\t12\x1B\x7F");
    // Control characters show, and are quoted, as the mark every font draws.
    const QString withNulShown = QStringLiteral("1\u00A42");
    const QString controlsShown = QStringLiteral("\u00A412\u00A4\u00A4");
    const PastedCase cases[] = {
        {"MegabyteOfDigits", digits, "Add", QStringLiteral("1"), {}, NotAnInteger(digits)},
        {"MegabyteOfSpacesBeforeANumber",
         spacesThen12,
         "Add",
         QStringLiteral("30"),
         QStringLiteral("42"),
         {}},
        {"MegabyteInTheSecondOperand",
         QStringLiteral("5"),
         "Div",
         digits,
         {},
         NotAnInteger(digits)},
        {"RightToLeftMark", rtlMark, "Mul", QStringLiteral("2"), {}, NotAnInteger(rtlMark)},
        {"LoneSurrogate",
         loneSurrogate,
         "Sub",
         QStringLiteral("2"),
         {},
         NotAnInteger(loneSurrogate)},
        {"NulInside", withNul, "Add", QStringLiteral("2"), {}, NotAnInteger(withNulShown)},
        {"ControlCharacters",
         controls,
         "Add",
         QStringLiteral("2"),
         {},
         NotAnInteger(controlsShown)},
        {"AfterAllThatStillCalculates",
         QStringLiteral("10"),
         "Div",
         QStringLiteral("4"),
         QStringLiteral("2.50"),
         {}},
    };
    QString shown = Result()->text();
    for (const PastedCase& c : cases) {
        SCOPED_TRACE(c.name);
        Calculate(c.first, c.op, c.second);
        // The boxes hold the whole pasted text: they have no length limit.
        EXPECT_EQ(calvaro::widgets::WholeText(*FirstOp()).size(),
                  static_cast<std::size_t>(c.first.size()));
        EXPECT_EQ(calvaro::widgets::WholeText(*SecondOp()).size(),
                  static_cast<std::size_t>(c.second.size()));
        if (c.result.isNull()) {
            EXPECT_TRUE(ErrorBox()->isVisible());
            const QString error =
                QString::fromStdU16String(calvaro::widgets::WholeText(*ErrorBox()));
            EXPECT_TRUE(error == c.error)
                << "error text of " << error.size() << " code units, expected " << c.error.size();
            EXPECT_EQ(Result()->text(), shown);
        } else {
            EXPECT_FALSE(ErrorBox()->isVisible());
            EXPECT_EQ(Result()->text(), c.result);
            shown = c.result;
        }
    }
    EXPECT_TRUE(AnswersPostedEvents());
}

} // namespace
