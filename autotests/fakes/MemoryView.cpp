/*
 * Hands out the same two controls at each request and counts the requests, so a test can compare
 * the totals.
 */
#include "autotests/fakes/MemoryView.h"

namespace calvaro::fakes {

MemoryView::MemoryView()
    : list_(new MemoryList)
    , error_(new MemoryEdit)
    , listRef_(list_)
    , errorRef_(error_) {}

rtl::IntfPtr<IGUISelectableList> MemoryView::GetOperator() {
    ++getOperatorCalls;
    return listRef_;
}

rtl::IntfPtr<IGUIEdit> MemoryView::Error() {
    ++errorCalls;
    return errorRef_;
}

} // namespace calvaro::fakes
