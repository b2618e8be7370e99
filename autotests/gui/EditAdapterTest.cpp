/*
 * Checks a text box from both sides: what goes in through the adapter is read back from the box
 * itself, and what is put into the box is read through the adapter, so a mistake in one direction
 * cannot hide one in the other. Each case runs once per control kind named at the end, on a new
 * box from that kind's makeEdit. Beyond plain texts it covers number conversions with their
 * exceptions, the read-only and visible states, and what remains once the adapter is released.
 */
#include "autotests/gui/ControlKinds.h"
#include "rtl/Exception.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using calvaro::ControlKind;
using calvaro::EditUnderTest;
using calvaro::IGUIEdit;

namespace {

// The same cases over the adapter of each view's text box.
class EditAdapterTest : public testing::TestWithParam<const ControlKind*> {
protected:
    std::unique_ptr<EditUnderTest> box = GetParam()->makeEdit();
    // A reference to the pointer inside the box, not a second owner, so resetting it clears the
    // box's own pointer. It is initialised from box and has to stay declared after it.
    calvaro::rtl::IntfPtr<IGUIEdit>& edit = box->edit;
};

TEST_P(EditAdapterTest, ReturnsExactlyTheTextWritten) {
    // The last text ends in a character beyond U+FFFF, which takes two char16_t: three characters,
    // four units. Code that counts or copies characters as units would cut it.
    for (const std::u16string text : {u"", u"12", u"  a b  ", u"\u00e4\u20ac\U0001D11E"}) {
        edit->SetText(text);
        EXPECT_EQ(box->Text(), QString::fromStdU16String(text));
        EXPECT_EQ(edit->GetText(), text);
    }
}

TEST_P(EditAdapterTest, ReadsAWholeNumberBothWays) {
    box->SetText(QStringLiteral("12"));
    EXPECT_EQ(edit->GetAsInteger(), 12);
    EXPECT_EQ(edit->GetTextAsInteger(), 12);
}

struct FailingConversion {
    const char* name;
    std::u16string text;
    std::function<void(IGUIEdit&)> convert;
    // May be a plain reference, since the object that typeid yields lives until the program ends.
    const std::type_info& exceptionClass;
    std::u16string message;
};

TEST_P(EditAdapterTest, NamesTheTextWhenItIsNoNumberAndLeavesTheBoxAlone) {
    const FailingConversion cases[] = {
        {"empty as integer", u"", [](IGUIEdit& e) { e.GetAsInteger(); },
         typeid(calvaro::rtl::Exception), u"\"\" is not a valid integer"},
        {"abc as integer", u"abc", [](IGUIEdit& e) { e.GetAsInteger(); },
         typeid(calvaro::rtl::Exception), u"\"abc\" is not a valid integer"},
        {"abc as float", u"abc", [](IGUIEdit& e) { e.GetAsFloat(); },
         typeid(calvaro::rtl::Exception), u"\"abc\" is not a valid float"},
        {"abc as float number", u"abc", [](IGUIEdit& e) { e.GetTextAsFloat(); },
         typeid(calvaro::rtl::Exception), u"\"abc\" is not a valid float number"},
        {"abc strictly", u"abc", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(calvaro::rtl::EConvertError), u"''abc'' is not a valid integer value"},
        {"empty strictly", u"", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(calvaro::rtl::EConvertError), u"'''' is not a valid integer value"},
        {"trailing space strictly", u"12 ", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(calvaro::rtl::EConvertError), u"''12 '' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->SetText(QString::fromStdU16String(c.text));
        try {
            c.convert(*edit);
            ADD_FAILURE() << "no exception";
        } catch (const calvaro::rtl::Exception& e) {
            // The handler also catches classes derived from Exception, so the exact class is
            // compared here: an EConvertError where the plain Exception is expected fails the
            // case.
            EXPECT_EQ(typeid(e), c.exceptionClass) << typeid(e).name();
            EXPECT_EQ(e.Message(), c.message);
        }
        // A failed conversion must leave the text as typed, trailing space included.
        EXPECT_EQ(box->Text(), QString::fromStdU16String(c.text));
    }
}

TEST_P(EditAdapterTest, ReadsANumberWithDecimals) {
    box->SetText(QStringLiteral("2.5"));
    EXPECT_EQ(edit->GetAsFloat(), 2.5L);
    EXPECT_EQ(edit->GetTextAsFloat(), 2.5L);
}

TEST_P(EditAdapterTest, WritesWholeNumbersInDecimal) {
    // INT_MIN is the edge case: its magnitude, 2147483648, does not fit in 32 bits, so a
    // conversion that negates first would overflow.
    const std::pair<std::int32_t, std::u16string> cases[] = {
        {-5, u"-5"}, {0, u"0"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"}};
    for (const auto& [value, text] : cases) {
        edit->SetTextAsinteger(value);
        EXPECT_EQ(box->Text(), QString::fromStdU16String(text));
    }
}

TEST_P(EditAdapterTest, WritesIntoAReadOnlyBoxAndReadsAHiddenOne) {
    edit->SetReadOnly(true);
    EXPECT_TRUE(box->ReadOnly());
    // Read-only holds back the user, not the program: a write through the adapter still arrives.
    edit->SetText(u"Error: x");
    EXPECT_EQ(box->Text(), QStringLiteral("Error: x"));

    edit->SetVisible(false);
    EXPECT_TRUE(box->Hidden());
    EXPECT_EQ(edit->GetText(), u"Error: x");

    edit->SetVisible(true);
    edit->SetReadOnly(false);
    EXPECT_FALSE(box->Hidden());
    EXPECT_FALSE(box->ReadOnly());
}

TEST_P(EditAdapterTest, LeavesTheBoxAsItWasWhenReleased) {
    edit->SetText(u"kept");
    edit->SetReadOnly(true);
    edit->SetVisible(false);
    // From here on edit is null, so the state is read through box alone.
    edit.reset();
    EXPECT_EQ(box->Text(), QStringLiteral("kept"));
    EXPECT_TRUE(box->ReadOnly());
    EXPECT_TRUE(box->Hidden());
}

INSTANTIATE_TEST_SUITE_P(Controls, EditAdapterTest,
                         testing::Values(&calvaro::kWidgetControls, &calvaro::kQuickControls),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
