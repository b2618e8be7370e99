/*
 * Keeps a flat list of suites, each followed by its tests, and mirrors the shown ones into a tree
 * view. Show fills the list; the setters find an item by key, store the new state first and then
 * touch the control only where the item has a handle, so a hidden item loses nothing. An item's
 * place in the list is its tree parameter, which leads from a notice back to its key and colour.
 * Attach has to come before Show.
 */
#include "testlib/runnerwin32/RunnerTree.h"

#include "testlib/runnerwin32/RunnerDesign.h"

namespace calvaro::win32 {

namespace {

// The tree copies the text, so the caller's string need only last for the call; the cast is there
// because the structure also serves for reading.
HTREEITEM InsertItem(HWND tree, HTREEITEM parent, const std::wstring& text, LPARAM param) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text.c_str());
    insert.item.lParam = param;
    return TreeView_InsertItem(tree, &insert);
}

} // namespace

void TRunnerTree::Show(const std::vector<runner::TTreeSuite>& suites) {
    items_.clear();
    places_.clear();
    for (const runner::TTreeSuite& suite : suites) {
        items_.push_back({suite.key, Wide(suite.key), true, true, {}, {}, nullptr});
        for (const runner::TTreeSuite::TTest& test : suite.tests)
            items_.push_back({test.key, Wide(test.text), false, true, {}, {}, nullptr});
    }
    // Of two items with the same key the later takes the place, and the setters no longer reach
    // the earlier.
    for (std::size_t i = 0; i < items_.size(); ++i)
        places_[items_[i].key] = i;
    Rebuild();
}

TRunnerTree::TItem* TRunnerTree::Find(const std::string& key) {
    const auto found = places_.find(key);
    return found == places_.end() ? nullptr : &items_[found->second];
}

void TRunnerTree::SetShown(const std::string& key, bool shown) {
    // Without the comparison, each repeated call would make the whole tree again.
    if (TItem* item = Find(key); item != nullptr && item->shown != shown) {
        item->shown = shown;
        Rebuild();
    }
}

void TRunnerTree::SetCheck(const std::string& key, runner::TCheck check) {
    if (TItem* item = Find(key)) {
        item->check = check;
        ShowCheck(*item);
    }
}

void TRunnerTree::SetResult(const std::string& test, const runner::TTestResult& result) {
    if (TItem* item = Find(test); item != nullptr && !(item->result == result)) {
        item->result = result;
        ShowText(*item);
        if (item->handle != nullptr) {
            // The whole row is redrawn, as CustomDraw takes its colour from the result; an item
            // under a collapsed suite has no rectangle.
            RECT rect{};
            if (TreeView_GetItemRect(tree_, item->handle, &rect, FALSE))
                InvalidateRect(tree_, &rect, TRUE);
        }
    }
}

void TRunnerTree::Rebuild() {
    rebuilding_ = true;
    SendMessageW(tree_, WM_SETREDRAW, FALSE, 0);
    TreeView_DeleteAllItems(tree_);
    HTREEITEM suite = nullptr;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        TItem& item = items_[i];
        item.handle = nullptr;
        if (item.suite) {
            // A suite expands only once it has children, so this waits for the next suite, and the
            // last one is expanded after the loop.
            if (suite != nullptr)
                TreeView_Expand(tree_, suite, TVE_EXPAND);
            // A hidden suite leaves this null, which keeps out its tests too, even those marked as
            // shown.
            suite = item.shown ? InsertItem(tree_, TVI_ROOT, item.name, static_cast<LPARAM>(i))
                               : nullptr;
            item.handle = suite;
        } else if (suite != nullptr && item.shown) {
            item.handle = InsertItem(tree_, suite, item.name, static_cast<LPARAM>(i));
        }
        if (item.handle != nullptr) {
            ShowText(item);
            ShowCheck(item);
        }
    }
    if (suite != nullptr)
        TreeView_Expand(tree_, suite, TVE_EXPAND);
    // If the selected item is hidden, its key stays in selected_ for a later rebuild.
    if (TItem* selected = Find(selected_); selected != nullptr && selected->handle != nullptr)
        TreeView_SelectItem(tree_, selected->handle);
    SendMessageW(tree_, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(tree_, nullptr, TRUE);
    rebuilding_ = false;
}

void TRunnerTree::ShowCheck(const TItem& item) const {
    if (item.handle != nullptr)
        TreeView_SetItemState(tree_, item.handle,
                              INDEXTOSTATEIMAGEMASK(item.check == runner::TCheck::Checked ? 2 : 1),
                              TVIS_STATEIMAGEMASK);
}

void TRunnerTree::ShowText(const TItem& item) const {
    if (item.handle == nullptr)
        return;
    // Built from the bare name each time, so results never pile up: "Name", then "Name (result)"
    // or "Name (result, time)".
    std::wstring text = item.name;
    if (!item.result.result.empty())
        text += L" (" + Wide(item.result.result) +
                (item.result.time.empty() ? L"" : L", " + Wide(item.result.time)) + L")";
    TVITEMW data{};
    data.mask = TVIF_TEXT | TVIF_HANDLE;
    data.hItem = item.handle;
    data.pszText = text.data();
    TreeView_SetItem(tree_, &data);
}

std::string TRunnerTree::KeyOf(HTREEITEM item) const {
    if (item == nullptr)
        return {};
    TVITEMW data{};
    data.mask = TVIF_PARAM | TVIF_HANDLE;
    data.hItem = item;
    // The sign is tested before the cast, which would turn -1 into a huge place.
    if (!TreeView_GetItem(tree_, &data) || data.lParam < 0 ||
        static_cast<std::size_t>(data.lParam) >= items_.size())
        return {};
    return items_[static_cast<std::size_t>(data.lParam)].key;
}

std::string TRunnerTree::Selected(HTREEITEM item) {
    selected_ = KeyOf(item);
    return selected_;
}

std::vector<std::pair<std::string, bool>> TRunnerTree::ChangedChecks() const {
    std::vector<std::pair<std::string, bool>> suites;
    std::vector<std::pair<std::string, bool>> tests;
    for (const TItem& item : items_) {
        if (item.handle == nullptr)
            continue;
        // The macro gives 1 for a ticked box, one less than the state image ShowCheck sets. A
        // partly checked suite counts as unticked on both sides, so it is reported only once
        // ticked, and until SetCheck stores the new state.
        const bool box = TreeView_GetCheckState(tree_, item.handle) == 1;
        if (box != (item.check == runner::TCheck::Checked))
            (item.suite ? suites : tests).emplace_back(item.key, box);
    }
    suites.insert(suites.end(), tests.begin(), tests.end());
    return suites;
}

LRESULT TRunnerTree::CustomDraw(NMTVCUSTOMDRAW& draw) const {
    // Unless asked for here, the item stage below is never sent.
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT)
        return CDRF_NOTIFYITEMDRAW;
    // Selected rows keep the system's highlight colours.
    if (draw.nmcd.dwDrawStage != CDDS_ITEMPREPAINT || (draw.nmcd.uItemState & CDIS_SELECTED))
        return CDRF_DODEFAULT;
    const auto place = static_cast<std::size_t>(draw.nmcd.lItemlParam);
    if (place < items_.size() && !items_[place].result.result.empty())
        draw.clrText = ColourRef(items_[place].result.colour);
    return CDRF_DODEFAULT;
}

} // namespace calvaro::win32
