#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calvaro {

// A text of any length in a single-line text box whose toolkit lays out, shapes and draws all
// that the box holds, on every change: a pasted ten megabytes kept a window busy for minutes
// and took gigabytes. So a box holds an excerpt of the text around its cursor, at most
// kLength code units, and this object holds the whole text, the cursor and the selection, in
// positions of the whole text. What the box draws is bounded, never what it keeps: the
// presenter reads the whole text, and the box moves its excerpt along as the cursor reaches
// an edge. Written once for every view; a view turns its box's changes and keys into these
// calls and shows what they return. A text up to kLength is held whole, and the box behaves as
// its toolkit's does.
class TTextExcerpt {
public:
    // Some hundred times what a box shows at once, so that its cursor seldom reaches an edge,
    // and little enough to lay out at once.
    static constexpr std::size_t kLength = 4096;

    // What the box is to hold: its text, its cursor and the other end of its selection (the
    // cursor when nothing is selected), in the box's own positions.
    struct Shown {
        std::u16string text;
        std::size_t cursor;
        std::size_t anchor;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    const std::u16string& Whole() const { return whole_; }
    // In the whole text.
    std::size_t Cursor() const { return cursor_; }
    std::size_t Anchor() const { return anchor_; }
    std::u16string SelectedText() const;
    // What the box holds, as last shown or reported.
    std::u16string_view Held() const { return {whole_.data() + begin_, end_ - begin_}; }
    // Where the box's text begins in the whole text.
    std::size_t Begin() const { return begin_; }
    // Whether the box holds the whole text.
    bool HoldsAll() const { return begin_ == 0 && end_ == whole_.size(); }
    // Whether the selection reaches beyond what the box holds, so that the box's own copy
    // would take only a part of it.
    bool SelectsBeyond() const;

    // A new whole text, as the program or an assistive tool sets it; positions beyond it are
    // taken as its end.
    Shown Set(std::u16string whole, std::size_t cursor, std::size_t anchor);
    // The cursor and the other end of the selection move (Home, End, select all).
    Shown Select(std::size_t cursor, std::size_t anchor);
    // What the selection is replaced by (a paste, a cut); the cursor follows it.
    Shown Replace(const std::u16string& text);

    // The box as the user left it, after any change of its text, cursor or selection. An edit
    // of the box replaced the box's part of the selection, and so the rest of it too. Gives
    // what the box is to hold from now on when that changes: the cursor reached an edge with
    // text beyond it, or the box holds over twice kLength (a paste that came in some other way).
    std::optional<Shown> Changed(const std::u16string& text, std::size_t cursor,
                                 std::size_t anchor);

private:
    // The excerpt around the cursor.
    Shown Excerpt();

    std::u16string whole_;
    std::size_t begin_ = 0; // the box's text is whole_[begin_, end_)
    std::size_t end_ = 0;
    std::size_t cursor_ = 0;
    std::size_t anchor_ = 0;
    // Where the box has its cursor and anchor as last known.
    std::size_t boxCursor_ = 0;
    std::size_t boxAnchor_ = 0;
};

} // namespace calvaro
