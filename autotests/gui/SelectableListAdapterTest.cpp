/*
 * Runs one set of parameterised cases over an adapter that offers a combo box as a selectable list
 * of key and value pairs. A case fills the list through the interface, then compares what the
 * adapter answers with what the control itself holds as items and current index. Selection is
 * followed both ways: from SetValue and SetText into the control, and from key presses or a popup
 * pick back to GetValue and GetText. Reference counts show when the adapter lets go of its pairs.
 */
#include "autotests/gui/ControlKinds.h"
#include "rtl/Exception.h"

#include <functional>
#include <gtest/gtest.h>

using calvaro::ControlKind;
using calvaro::IGUISelectableList;
using calvaro::ISSKeyValue;
using calvaro::ListUnderTest;
using calvaro::TSSKeyValue;

namespace {

// The unchecked static_cast relies on the pair having been created as a TSSKeyValue.
std::int32_t RefCountOf(const calvaro::rtl::IntfPtr<ISSKeyValue>& pair) {
    return static_cast<TSSKeyValue*>(pair.get())->RefCount();
}

// The same cases over the adapter of each view's drop-down list.
class SelectableListAdapterTest : public testing::TestWithParam<const ControlKind*> {
protected:
    void AddOperators() {
        list->AddPair(u"+", u"Add");
        list->AddPair(u"-", u"Sub");
    }

    void ExpectNoSelection() {
        // ADD_FAILURE records a missing exception without leaving the loop, so the remaining
        // readers are still tried; an exception of another type leaves the helper.
        for (const auto& [name, read] :
             std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"GetSelected", [&] { list->GetSelected(); }},
                 {"GetText", [&] { list->GetText(); }},
                 {"GetValue", [&] { list->GetValue(); }}}) {
            SCOPED_TRACE(name);
            try {
                read();
                ADD_FAILURE() << "no exception";
            } catch (const calvaro::rtl::EArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.Message(), u"Argument out of range");
            }
        }
    }

    std::unique_ptr<ListUnderTest> combo = GetParam()->makeList();
    // This refers to the pointer inside combo, so it must be declared after combo, and resetting
    // it resets combo's own pointer.
    calvaro::rtl::IntfPtr<IGUISelectableList>& list = combo->list;
};

TEST_P(SelectableListAdapterTest, HasNoSelectionOverAnEmptyList) {
    ExpectNoSelection();
    // Selecting by key or by value where nothing can match must not throw; it leaves the index at
    // -1.
    list->SetValue(u"+");
    list->SetText(u"Add");
    EXPECT_EQ(combo->CurrentIndex(), -1);
}

TEST_P(SelectableListAdapterTest, ShowsTheValuesInOrderWithoutSelectingOne) {
    AddOperators();
    EXPECT_EQ(combo->Items(), (QStringList{QStringLiteral("Add"), QStringLiteral("Sub")}));
    EXPECT_EQ(combo->CurrentIndex(), -1);
    ExpectNoSelection();
}

TEST_P(SelectableListAdapterTest, SelectsByKeyAndAnswersFromThePair) {
    AddOperators();
    list->SetValue(u"-");
    EXPECT_EQ(combo->CurrentIndex(), 1);
    EXPECT_EQ(list->GetText(), u"Sub");
    EXPECT_EQ(list->GetValue(), u"-");
    EXPECT_EQ(list->GetSelected()->GetKey(), u"-");
}

TEST_P(SelectableListAdapterTest, SelectsByValueRespectingLetterCase) {
    AddOperators();
    list->SetText(u"Add");
    EXPECT_EQ(combo->CurrentIndex(), 0);
    list->SetText(u"add");
    EXPECT_EQ(combo->CurrentIndex(), -1);
}

// Key k stands at 0 and 1 and value same at 1 and 2, so the first matches are 0 and 1.
TEST_P(SelectableListAdapterTest, SelectsTheFirstOfEqualKeysOrValues) {
    list->AddPair(u"k", u"one");
    list->AddPair(u"k", u"same");
    list->AddPair(u"j", u"same");
    list->SetValue(u"k");
    EXPECT_EQ(combo->CurrentIndex(), 0);
    list->SetText(u"same");
    EXPECT_EQ(combo->CurrentIndex(), 1);
}

TEST_P(SelectableListAdapterTest, LosesTheSelectionWhenNoKeyMatches) {
    AddOperators();
    list->SetValue(u"+");
    list->SetValue(u"%");
    EXPECT_EQ(combo->CurrentIndex(), -1);
    ExpectNoSelection();
}

TEST_P(SelectableListAdapterTest, ClearEmptiesTheComboBoxAndReleasesThePairs) {
    AddOperators();
    list->SetValue(u"-");
    const auto held = list->GetSelected();
    // The two owners are the adapter and held. Once the adapter clears its list only held is left,
    // which keeps the pair readable.
    EXPECT_EQ(RefCountOf(held), 2);

    list->Clear();

    EXPECT_EQ(combo->Items().size(), 0);
    EXPECT_EQ(combo->CurrentIndex(), -1);
    EXPECT_EQ(RefCountOf(held), 1);
    EXPECT_EQ(held->GetValue(), u"Sub");
    ExpectNoSelection();
}

TEST_P(SelectableListAdapterTest, ReportsThePairTheUserPicksWithTheKeyboard) {
    AddOperators();
    list->SetValue(u"+");
    // The key goes to the control, not to the adapter, so the new answer shows that the adapter
    // follows the control's index, here from 0 to 1.
    combo->PressKey(Qt::Key_Down);
    EXPECT_EQ(list->GetValue(), u"-");
    combo->PressKey(Qt::Key_Up);
    EXPECT_EQ(list->GetValue(), u"+");
}

TEST_P(SelectableListAdapterTest, ReportsThePairTheUserPicksFromThePopup) {
    AddOperators();
    list->SetValue(u"+");
    EXPECT_TRUE(combo->PickFromPopup(1));
    EXPECT_EQ(list->GetValue(), u"-");
    EXPECT_EQ(list->GetText(), u"Sub");
}

TEST_P(SelectableListAdapterTest, SeesAChangeMadeToTheSelectedPair) {
    AddOperators();
    list->SetValue(u"-");
    list->GetSelected()->SetValue(u"Minus");

    EXPECT_EQ(list->GetText(), u"Minus");
    // The control keeps the text it got from AddPair, while the adapter searches the pairs: Minus
    // finds index 1 although the item there still reads Sub.
    EXPECT_EQ(combo->Items().at(1), QStringLiteral("Sub"));
    // Moving to Add first means that index 1 afterwards can only come from a new search.
    list->SetText(u"Add");
    list->SetText(u"Minus");
    EXPECT_EQ(combo->CurrentIndex(), 1);
}

TEST_P(SelectableListAdapterTest, ReleasesItsPairsButNotTheComboBoxWhenReleased) {
    AddOperators();
    list->SetValue(u"-");
    const auto held = list->GetSelected();

    list.reset();

    EXPECT_EQ(RefCountOf(held), 1);
    EXPECT_EQ(combo->Items(), (QStringList{QStringLiteral("Add"), QStringLiteral("Sub")}));
    EXPECT_EQ(combo->CurrentIndex(), 1);
}

INSTANTIATE_TEST_SUITE_P(Controls, SelectableListAdapterTest,
                         testing::Values(&calvaro::kWidgetControls, &calvaro::kQuickControls),
                         [](const auto& info) { return std::string(info.param->name); });

} // namespace
