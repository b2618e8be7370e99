#include "rtl/Exception.h"
#include "view/widgets/EditIntf.h"

#include <QLineEdit>
#include <QWidget>
#include <climits>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

using calvaro::IGUIEdit;
using calvaro::TGUIEdit;

namespace {

class EditAdapterTest : public testing::Test {
protected:
    EditAdapterTest()
        : box(new QLineEdit(&parent)) {
        parent.show();
    }

    QWidget parent;
    QLineEdit* box;
    rtl::IntfPtr<IGUIEdit> edit = rtl::MakeIntf<IGUIEdit, TGUIEdit>(box);
};

TEST_F(EditAdapterTest, ReturnsExactlyTheTextWritten) {
    for (const std::u16string text : {u"", u"12", u"  a b  ", u"\u00e4\u20ac\U0001D11E"}) {
        edit->SetText(text);
        EXPECT_EQ(box->text(), QString::fromStdU16String(text));
        EXPECT_EQ(edit->GetText(), text);
    }
}

TEST_F(EditAdapterTest, ReadsAWholeNumberBothWays) {
    box->setText(QStringLiteral("12"));
    EXPECT_EQ(edit->GetAsInteger(), 12);
    EXPECT_EQ(edit->GetTextAsInteger(), 12);
}

struct FailingConversion {
    const char* name;
    std::u16string text;
    std::function<void(IGUIEdit&)> convert;
    const std::type_info& exceptionClass;
    std::u16string message;
};

TEST_F(EditAdapterTest, NamesTheTextWhenItIsNoNumberAndLeavesTheBoxAlone) {
    const FailingConversion cases[] = {
        {"empty as integer", u"", [](IGUIEdit& e) { e.GetAsInteger(); }, typeid(rtl::Exception),
         u"\"\" is not a valid integer"},
        {"abc as integer", u"abc", [](IGUIEdit& e) { e.GetAsInteger(); }, typeid(rtl::Exception),
         u"\"abc\" is not a valid integer"},
        {"abc as float", u"abc", [](IGUIEdit& e) { e.GetAsFloat(); }, typeid(rtl::Exception),
         u"\"abc\" is not a valid float"},
        {"abc as float number", u"abc", [](IGUIEdit& e) { e.GetTextAsFloat(); },
         typeid(rtl::Exception), u"\"abc\" is not a valid float number"},
        {"abc strictly", u"abc", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(rtl::EConvertError), u"''abc'' is not a valid integer value"},
        {"empty strictly", u"", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(rtl::EConvertError), u"'''' is not a valid integer value"},
        {"trailing space strictly", u"12 ", [](IGUIEdit& e) { e.GetTextAsInteger(); },
         typeid(rtl::EConvertError), u"''12 '' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        box->setText(QString::fromStdU16String(c.text));
        try {
            c.convert(*edit);
            ADD_FAILURE() << "no exception";
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(typeid(e), c.exceptionClass) << typeid(e).name();
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(box->text(), QString::fromStdU16String(c.text));
    }
}

TEST_F(EditAdapterTest, ReadsANumberWithDecimals) {
    box->setText(QStringLiteral("2.5"));
    EXPECT_EQ(edit->GetAsFloat(), 2.5L);
    EXPECT_EQ(edit->GetTextAsFloat(), 2.5L);
}

TEST_F(EditAdapterTest, WritesWholeNumbersInDecimal) {
    const std::pair<std::int32_t, std::u16string> cases[] = {
        {-5, u"-5"}, {0, u"0"}, {INT_MAX, u"2147483647"}, {INT_MIN, u"-2147483648"}};
    for (const auto& [value, text] : cases) {
        edit->SetTextAsinteger(value);
        EXPECT_EQ(box->text(), QString::fromStdU16String(text));
    }
}

TEST_F(EditAdapterTest, WritesIntoAReadOnlyBoxAndReadsAHiddenOne) {
    edit->SetReadOnly(true);
    EXPECT_TRUE(box->isReadOnly());
    edit->SetText(u"Error: x");
    EXPECT_EQ(box->text(), QStringLiteral("Error: x"));

    edit->SetVisible(false);
    EXPECT_TRUE(box->isHidden());
    EXPECT_EQ(edit->GetText(), u"Error: x");

    edit->SetVisible(true);
    edit->SetReadOnly(false);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isReadOnly());
}

TEST_F(EditAdapterTest, LeavesTheBoxAsItWasWhenReleased) {
    edit->SetText(u"kept");
    edit->SetReadOnly(true);
    edit->SetVisible(false);
    edit.reset();
    EXPECT_EQ(box->text(), QStringLiteral("kept"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(box->isHidden());
}

} // namespace
