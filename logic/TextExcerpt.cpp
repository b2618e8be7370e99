/*
 * Keeps a text whole while giving its box only a window of it around the cursor. Set, Select and
 * Replace update the whole text or its selection and end in Excerpt, which recomputes the window
 * and the matching box positions. Changed goes the other way, mapping the box's report back
 * through the current window, so a report must refer to the excerpt last returned.
 */
#include "logic/TextExcerpt.h"

#include "rtl/Utf.h"

#include <algorithm>

namespace calvaro {

using rtl::IsHighSurrogate;
using rtl::IsLowSurrogate;

std::u16string TTextExcerpt::SelectedText() const {
    const std::size_t from = std::min(cursor_, anchor_);
    return whole_.substr(from, std::max(cursor_, anchor_) - from);
}

bool TTextExcerpt::SelectsBeyond() const {
    return cursor_ != anchor_ &&
           (std::min(cursor_, anchor_) < begin_ || std::max(cursor_, anchor_) > end_);
}

TTextExcerpt::Shown TTextExcerpt::Set(std::u16string whole, std::size_t cursor,
                                      std::size_t anchor) {
    whole_ = std::move(whole);
    // The new text must be in place first, as Select limits both positions to its size.
    return Select(cursor, anchor);
}

TTextExcerpt::Shown TTextExcerpt::Select(std::size_t cursor, std::size_t anchor) {
    cursor_ = std::min(cursor, whole_.size());
    anchor_ = std::min(anchor, whole_.size());
    return Excerpt();
}

TTextExcerpt::Shown TTextExcerpt::Replace(const std::u16string& text) {
    const std::size_t from = std::min(cursor_, anchor_);
    whole_.replace(from, std::max(cursor_, anchor_) - from, text);
    cursor_ = anchor_ = from + text.size();
    return Excerpt();
}

std::optional<TTextExcerpt::Shown> TTextExcerpt::Changed(const std::u16string& text,
                                                         std::size_t cursor, std::size_t anchor) {
    cursor = std::min(cursor, text.size());
    anchor = std::min(anchor, text.size());
    if (Held() != text) {
        // The selection's parts beyond the box go with the box's part.
        std::size_t from = begin_;
        std::size_t to = end_;
        if (SelectsBeyond()) {
            from = std::min({cursor_, anchor_, begin_});
            to = std::max({cursor_, anchor_, end_});
        }
        // With 10000 units all selected and the box holding 5904 to 10000, typing x replaces 0 to
        // 10000.
        whole_.replace(from, to - from, text);
        begin_ = from;
        end_ = from + text.size();
        cursor_ = begin_ + cursor;
        anchor_ = begin_ + anchor;
    } else if (cursor != boxCursor_ || anchor != boxAnchor_) {
        // An unchanged report skips this: its positions may be clamped ones, and adopting them
        // would shrink a selection that reaches beyond the box.
        cursor_ = begin_ + cursor;
        anchor_ = begin_ + anchor;
    }
    boxCursor_ = cursor;
    boxAnchor_ = anchor;
    const bool atAnEdge =
        (cursor == 0 && begin_ > 0) || (cursor == text.size() && end_ < whole_.size());
    // Typing may grow the box a little; only a paste takes it far beyond.
    if (text.size() > 2 * kLength || atAnEdge)
        return Excerpt();
    return std::nullopt;
}

TTextExcerpt::Shown TTextExcerpt::Excerpt() {
    const std::size_t size = whole_.size();
    if (size <= kLength) {
        begin_ = 0;
        end_ = size;
    } else {
        // The cursor in the middle, or as near it as the text's ends allow.
        begin_ = std::min(cursor_ - std::min(cursor_, kLength / 2), size - kLength);
        // For 10000 units, a cursor at 5000 gives 2952 to 7048; one at 9000 gives 5904 to 10000.
        end_ = begin_ + kLength;
        // No cut splits a character written as two code units.
        if (begin_ > 0 && IsLowSurrogate(whole_[begin_]) && IsHighSurrogate(whole_[begin_ - 1]))
            ++begin_;
        if (end_ < size && IsLowSurrogate(whole_[end_]) && IsHighSurrogate(whole_[end_ - 1]))
            --end_;
    }
    // A selection end outside the window is shown at its nearer edge, while cursor_ and anchor_
    // keep the true positions.
    boxCursor_ = std::clamp(cursor_, begin_, end_) - begin_;
    boxAnchor_ = std::clamp(anchor_, begin_, end_) - begin_;
    return {whole_.substr(begin_, end_ - begin_), boxCursor_, boxAnchor_};
}

} // namespace calvaro
