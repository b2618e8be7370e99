#pragma once

#include "testlib/runner/RunnerView.h"

#include <map>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

namespace calvaro::win32 {

// The runner's tree over a tree view, which can neither hide an item nor show a third state
// in a check box: it keeps every item and what it was told of it, holds only the shown ones
// and makes them again as that changes; a partly checked suite shows an empty box. A test's
// result and time follow its name, in its result's colour.
class TRunnerTree {
public:
    void Attach(HWND tree) noexcept { tree_ = tree; }

    void Show(const std::vector<runner::TTreeSuite>& suites);
    void SetShown(const std::string& key, bool shown);
    void SetCheck(const std::string& key, runner::TCheck check);
    void SetResult(const std::string& test, const runner::TTestResult& result);

    // While the tree makes its items again, its notices are not the user's.
    bool Rebuilding() const noexcept { return rebuilding_; }
    // The key of the item the user selected, or empty; the tree selects it again as it comes
    // back into view.
    std::string Selected(HTREEITEM item);
    std::string KeyOf(HTREEITEM item) const;
    // The boxes the user changed since the tree last showed them, suites first.
    std::vector<std::pair<std::string, bool>> ChangedChecks() const;
    LRESULT CustomDraw(NMTVCUSTOMDRAW& draw) const;

private:
    struct TItem {
        std::string key;
        std::wstring name;
        bool suite = false;
        bool shown = true;
        runner::TCheck check = runner::TCheck::Unchecked;
        runner::TTestResult result;
        HTREEITEM handle = nullptr;
    };

    TItem* Find(const std::string& key);
    void Rebuild();
    void ShowCheck(const TItem& item) const;
    void ShowText(const TItem& item) const;

    HWND tree_ = nullptr;
    // In the tree's order; an item's parameter is its place here.
    std::vector<TItem> items_;
    std::map<std::string, std::size_t> places_;
    std::string selected_;
    bool rebuilding_ = false;
};

} // namespace calvaro::win32
