#include "logic/GUISelectableListRules.h"

#include "rtl/Exception.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using calvaro::ISSKeyValue;
using calvaro::TGUISelectableListRules;
using calvaro::TSSKeyValue;

// A control that shows what the rules ask of it.
class RecordingList : public TGUISelectableListRules {
public:
    std::vector<std::u16string> items;
    int index = -1;
    std::vector<std::string> log;
    // How many pairs the list still held when the control was cleared.
    std::size_t pairsAtClear = 0;

protected:
    int GetItemIndex() override { return index; }
    void SetItemIndex(int i) override {
        index = i;
        log.push_back("SetItemIndex " + std::to_string(i));
    }
    void AddItem(const std::u16string& text) override {
        items.push_back(text);
        log.push_back("AddItem, pairs " + std::to_string(Pairs().size()));
    }
    void ClearItems() override {
        items.clear();
        index = -1;
        pairsAtClear = Pairs().size();
        log.emplace_back("ClearItems");
    }
};

TEST(GUISelectableListRules, ReadsThePairAtTheControlsPositionOrRaisesTheRangeError) {
    const struct {
        int index;
        const char16_t* key; // nullptr: the range error
    } cases[] = {
        {-2, nullptr},      // a check for -1 alone
        {-1, nullptr},      // no selection read as the first pair
        {0, u"+"},          // positions counted from one
        {1, u"-"},          // the last pair taken as out of range
        {2, nullptr},       // no upper bound: a read past the pairs
        {INT_MAX, nullptr}, // a bound checked in a type that overflows
    };
    auto list = calvaro::rtl::MakeIntf<calvaro::IGUISelectableList, RecordingList>();
    list->AddPair(u"+", u"Add");
    list->AddPair(u"-", u"Sub");
    auto& control = static_cast<RecordingList&>(*list);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        control.index = c.index;
        try {
            const auto pair = list->GetSelected();
            ASSERT_NE(c.key, nullptr) << "no exception";
            EXPECT_EQ(pair->GetKey(), c.key);
            EXPECT_EQ(static_cast<TSSKeyValue*>(pair.get())->RefCount(), 2)
                << "the list's own pair";
            EXPECT_EQ(list->GetValue(), c.key);
        } catch (const calvaro::rtl::EArgumentOutOfRangeException& e) {
            EXPECT_EQ(c.key, nullptr) << "raised";
            EXPECT_EQ(e.Message(), u"Argument out of range");
        }
    }
}

TEST(GUISelectableListRules, KeepsTheControlInStepWithThePairs) {
    auto list = calvaro::rtl::MakeIntf<calvaro::IGUISelectableList, RecordingList>();
    auto& control = static_cast<RecordingList&>(*list);
    list->AddPair(u"+", u"Add");
    list->AddPair(u"-", u"Sub");
    list->SetValue(u"-");
    list->SetText(u"Add");
    list->SetText(u"none");
    list->Clear();

    EXPECT_EQ(control.log, (std::vector<std::string>{
                               "AddItem, pairs 1", // an item added before its pair
                               "AddItem, pairs 2",
                               "SetItemIndex 1",
                               "SetItemIndex 0",
                               "SetItemIndex -1", // a selection kept when nothing matches
                               "ClearItems",
                           }));
    EXPECT_EQ(control.pairsAtClear, 2u) << "the items are cleared before the pairs";
    control.index = 0;
    EXPECT_THROW(list->GetSelected(), calvaro::rtl::EArgumentOutOfRangeException)
        << "pairs kept after Clear";
}

} // namespace
