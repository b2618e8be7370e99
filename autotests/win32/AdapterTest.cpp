/*
 * Runs the edit and selectable-list adapters against real Win32 controls, without the calculator
 * window. The fixture's Make creates a parent that is not shown, with one control on it; each test
 * wraps that control's handle in an adapter and compares what the adapter reports with what the
 * control itself answers. The control is a child window, so destroying the parent in TearDown ends
 * it too.
 */
#include "rtl/Exception.h"
#include "view/win32/EditIntf.h"
#include "view/win32/SelectableListIntf.h"

#include <commctrl.h>
#include <gtest/gtest.h>

namespace {

using calvaro::win32::TGUIEdit;
using calvaro::win32::TGUISelectableList;

// A parent window of the system's own class with one control on it.
class ControlFixture : public ::testing::Test {
protected:
    // Call it once per test: parent_ keeps one handle, and TearDown destroys just that window.
    HWND Make(const wchar_t* windowClass, DWORD style) {
        parent_ = CreateWindowExW(0, WC_STATICW, L"", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
        return CreateWindowExW(0, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 120,
                               parent_, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    void TearDown() override { DestroyWindow(parent_); }

    HWND parent_ = nullptr;
};

using EditAdapterTest = ControlFixture;

TEST_F(EditAdapterTest, MovesTextsAndFlagsToAndFromItsBox) {
    const HWND box = Make(WC_EDITW, ES_AUTOHSCROLL);
    auto edit = calvaro::rtl::MakeIntf<calvaro::IGUIEdit, TGUIEdit>(box);
    edit->SetText(u"-12");
    EXPECT_EQ(edit->GetText(), u"-12");
    EXPECT_EQ(edit->GetTextAsInteger(), -12);
    // The largest 32-bit int must come out as plain digits, without overflow or grouping.
    edit->SetTextAsinteger(2147483647);
    EXPECT_EQ(edit->GetText(), u"2147483647");
    edit->SetText(u"x");
    EXPECT_THROW(edit->GetTextAsInteger(), calvaro::rtl::EConvertError);

    edit->SetReadOnly(true);
    EXPECT_TRUE(GetWindowLongW(box, GWL_STYLE) & ES_READONLY);
    edit->SetReadOnly(false);
    EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & ES_READONLY);
    edit->SetVisible(false);
    // The style bit is read because IsWindowVisible would be false throughout: the parent is not
    // shown.
    EXPECT_FALSE(GetWindowLongW(box, GWL_STYLE) & WS_VISIBLE);
    edit->SetVisible(true);
    EXPECT_TRUE(GetWindowLongW(box, GWL_STYLE) & WS_VISIBLE);
}

TEST_F(EditAdapterTest, LeavesItsBoxAloneWhenDestroyed) {
    const HWND box = Make(WC_EDITW, ES_AUTOHSCROLL);
    {
        auto edit = calvaro::rtl::MakeIntf<calvaro::IGUIEdit, TGUIEdit>(box);
        edit->SetText(u"kept");
    }
    EXPECT_TRUE(IsWindow(box));
    wchar_t text[8] = L"";
    GetWindowTextW(box, text, 8);
    EXPECT_STREQ(text, L"kept");
}

using SelectableListAdapterTest = ControlFixture;

TEST_F(SelectableListAdapterTest, ShowsThePairsValuesAndReadsTheSelectionFromItsList) {
    const HWND combo = Make(WC_COMBOBOXW, CBS_DROPDOWNLIST);
    auto list = calvaro::rtl::MakeIntf<calvaro::IGUISelectableList, TGUISelectableList>(combo);
    list->AddPair(u"+", u"Add");
    list->AddPair(u"-", u"Sub");
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR) << "adding selected an item";
    // With nothing selected the adapter throws instead of handing out a null pair.
    EXPECT_THROW(list->GetSelected(), calvaro::rtl::EArgumentOutOfRangeException);

    // The user's choice in the control is what the adapter reads.
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(list->GetSelected()->GetKey(), u"-");
    // SetText selects by the shown value, so "Add" moves the selection from index 1 to 0. "?" is
    // neither a key nor a value here, and setting it leaves nothing selected rather than the old
    // item.
    list->SetText(u"Add");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    list->SetValue(u"?");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);

    list->Clear();
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
}

} // namespace
