#include "autotests/gui/GuiTestSupport.h"
#include "rtl/Exception.h"
#include "view/widgets/SelectableListIntf.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using calvaro::IGUISelectableList;
using calvaro::ISSKeyValue;
using calvaro::ItemsOf;
using calvaro::TGUISelectableList;
using calvaro::TSSKeyValue;

namespace {

std::int32_t RefCountOf(const rtl::IntfPtr<ISSKeyValue>& pair) {
    return static_cast<TSSKeyValue*>(pair.get())->RefCount();
}

class SelectableListAdapterTest : public testing::Test {
protected:
    SelectableListAdapterTest()
        : combo(new QComboBox(&parent)) {
        parent.show();
    }

    void AddOperators() {
        list->AddPair(u"+", u"Add");
        list->AddPair(u"-", u"Sub");
    }

    void ExpectNoSelection() {
        for (const auto& [name, read] :
             std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"GetSelected", [&] { list->GetSelected(); }},
                 {"GetText", [&] { list->GetText(); }},
                 {"GetValue", [&] { list->GetValue(); }}}) {
            SCOPED_TRACE(name);
            try {
                read();
                ADD_FAILURE() << "no exception";
            } catch (const rtl::EArgumentOutOfRangeException& e) {
                EXPECT_EQ(e.Message(), u"Argument out of range");
            }
        }
    }

    QWidget parent;
    QComboBox* combo;
    rtl::IntfPtr<IGUISelectableList> list =
        rtl::MakeIntf<IGUISelectableList, TGUISelectableList>(combo);
};

TEST_F(SelectableListAdapterTest, HasNoSelectionOverAnEmptyList) {
    ExpectNoSelection();
    list->SetValue(u"+");
    list->SetText(u"Add");
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(SelectableListAdapterTest, ShowsTheValuesInOrderWithoutSelectingOne) {
    AddOperators();
    EXPECT_EQ(ItemsOf(*combo), (QStringList{QStringLiteral("Add"), QStringLiteral("Sub")}));
    EXPECT_EQ(combo->currentIndex(), -1);
    ExpectNoSelection();
}

TEST_F(SelectableListAdapterTest, SelectsByKeyAndAnswersFromThePair) {
    AddOperators();
    list->SetValue(u"-");
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(list->GetText(), u"Sub");
    EXPECT_EQ(list->GetValue(), u"-");
    EXPECT_EQ(list->GetSelected()->GetKey(), u"-");
}

TEST_F(SelectableListAdapterTest, SelectsByValueRespectingLetterCase) {
    AddOperators();
    list->SetText(u"Add");
    EXPECT_EQ(combo->currentIndex(), 0);
    list->SetText(u"add");
    EXPECT_EQ(combo->currentIndex(), -1);
}

TEST_F(SelectableListAdapterTest, SelectsTheFirstOfEqualKeysOrValues) {
    list->AddPair(u"k", u"one");
    list->AddPair(u"k", u"same");
    list->AddPair(u"j", u"same");
    list->SetValue(u"k");
    EXPECT_EQ(combo->currentIndex(), 0);
    list->SetText(u"same");
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(SelectableListAdapterTest, LosesTheSelectionWhenNoKeyMatches) {
    AddOperators();
    list->SetValue(u"+");
    list->SetValue(u"%");
    EXPECT_EQ(combo->currentIndex(), -1);
    ExpectNoSelection();
}

TEST_F(SelectableListAdapterTest, ClearEmptiesTheComboBoxAndReleasesThePairs) {
    AddOperators();
    list->SetValue(u"-");
    const auto held = list->GetSelected();
    EXPECT_EQ(RefCountOf(held), 2);

    list->Clear();

    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(RefCountOf(held), 1);
    EXPECT_EQ(held->GetValue(), u"Sub");
    ExpectNoSelection();
}

TEST_F(SelectableListAdapterTest, ReportsThePairTheUserPicksWithTheKeyboard) {
    AddOperators();
    list->SetValue(u"+");
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(list->GetValue(), u"-");
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(list->GetValue(), u"+");
}

TEST_F(SelectableListAdapterTest, ReportsThePairTheUserPicksFromThePopup) {
    AddOperators();
    list->SetValue(u"+");
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect item = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }, 2000));
    EXPECT_EQ(list->GetValue(), u"-");
    EXPECT_EQ(list->GetText(), u"Sub");
}

TEST_F(SelectableListAdapterTest, SeesAChangeMadeToTheSelectedPair) {
    AddOperators();
    list->SetValue(u"-");
    list->GetSelected()->SetValue(u"Minus");

    EXPECT_EQ(list->GetText(), u"Minus");
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Sub"));
    list->SetText(u"Add");
    list->SetText(u"Minus");
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(SelectableListAdapterTest, ReleasesItsPairsButNotTheComboBoxWhenReleased) {
    AddOperators();
    list->SetValue(u"-");
    const auto held = list->GetSelected();

    list.reset();

    EXPECT_EQ(RefCountOf(held), 1);
    EXPECT_EQ(ItemsOf(*combo), (QStringList{QStringLiteral("Add"), QStringLiteral("Sub")}));
    EXPECT_EQ(combo->currentIndex(), 1);
}

} // namespace
