/*
 * Holds a box's whole text in `excerpt_` while the box itself gets only the piece that Show() last
 * wrote. Programs, keys and assistive tools act on `excerpt_` first, and Show() then writes the
 * text, cursor and anchor it returns into the box. Changes that the box makes itself come the
 * other way, through BoxChanged(), and `showing_` keeps the two directions from feeding each
 * other. Changed() reports edits made by typing, pasting, cutting or a tool.
 */
#include "view/qt/ExcerptKeeper.h"

#include "logic/ShownTextRules.h"

#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>

namespace calvaro {

namespace {

const char* const kKeeperName = "calvaro-excerpt-keeper";

// A negative offset counts as 0: cast directly, -1 would become the largest std::size_t.
std::size_t Position(int position) {
    return static_cast<std::size_t>(std::max(position, 0));
}

// What assistive tools read and edit of a box: the whole text, in its positions. Where the
// text is drawn is the toolkit's, which knows only the excerpt: no rectangle is given.
class TAccessibleWholeText final : public QAccessibleTextInterface,
                                   public QAccessibleEditableTextInterface {
public:
    explicit TAccessibleWholeText(TExcerptKeeper& keeper)
        : keeper_(keeper) {}

    // The cursor may stand at either end, so the offsets are put in order: cursor 2 with anchor 7
    // gives 2 and 7, as does cursor 7 with anchor 2.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        const auto& excerpt = keeper_.Excerpt();
        const bool any = selectionIndex == 0 && excerpt.Cursor() != excerpt.Anchor();
        *startOffset = any ? static_cast<int>(std::min(excerpt.Cursor(), excerpt.Anchor())) : 0;
        *endOffset = any ? static_cast<int>(std::max(excerpt.Cursor(), excerpt.Anchor())) : 0;
    }
    int selectionCount() const override {
        return keeper_.Excerpt().Cursor() != keeper_.Excerpt().Anchor() ? 1 : 0;
    }
    // There is one cursor and one anchor, so a range that is added takes the place of the present
    // selection.
    void addSelection(int startOffset, int endOffset) override {
        keeper_.Select(endOffset, startOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0)
            setCursorPosition(cursorPosition());
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0)
            keeper_.Select(endOffset, startOffset);
    }
    int cursorPosition() const override { return static_cast<int>(keeper_.Excerpt().Cursor()); }
    void setCursorPosition(int position) override { keeper_.Select(position, position); }
    QString text(int startOffset, int endOffset) const override {
        const std::u16string& whole = keeper_.Excerpt().Whole();
        // The start is capped first, since std::clamp needs its lower bound not to exceed the
        // upper one. In a text of 5, offsets 3 and 99 give the last two characters, and 4 and 2
        // give none.
        const std::size_t start = std::min(Position(startOffset), whole.size());
        const std::size_t end = std::clamp(Position(endOffset), start, whole.size());
        return QString::fromStdU16String(whole.substr(start, end - start));
    }
    int characterCount() const override {
        return static_cast<int>(keeper_.Excerpt().Whole().size());
    }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int startIndex, int endIndex) override {
        keeper_.Select(endIndex, endIndex);
        keeper_.Select(startIndex, startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // Insertion and deletion are cases of this: equal offsets select nothing before the insert,
    // and an empty text only removes the range. Going through Insert() applies the read-only check
    // and reports the edit.
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        keeper_.Select(endOffset, startOffset);
        keeper_.Insert(text);
    }

private:
    TExcerptKeeper& keeper_;
};

} // namespace

// `access.read` and `access.show` are called right here, so the box must be ready for both. The
// name set first is what Of() searches for.
TExcerptKeeper::TExcerptKeeper(QObject& box, Box access)
    : QObject(&box)
    , box_(std::move(access)) {
    setObjectName(QLatin1String(kKeeperName));
    const BoxState state = box_.read();
    Show(excerpt_.Set(state.text.toStdU16String(), Position(state.cursor), Position(state.anchor)));
    box.installEventFilter(this);
}

// Defined here because the header only forward-declares QAccessibleTextInterface, and the
// unique_ptr needs the complete type to delete it.
TExcerptKeeper::~TExcerptKeeper() = default;

TExcerptKeeper* TExcerptKeeper::Of(const QObject& box) {
    return box.findChild<TExcerptKeeper*>(QLatin1String(kKeeperName), Qt::FindDirectChildrenOnly);
}

QString TExcerptKeeper::Whole() const {
    return QString::fromStdU16String(excerpt_.Whole());
}

QString TExcerptKeeper::SelectedText() const {
    return QString::fromStdU16String(excerpt_.SelectedText());
}

void TExcerptKeeper::SetWhole(const QString& text) {
    Show(excerpt_.Set(text.toStdU16String(), 0, 0));
}

// An equal text leaves the box untouched. A different one is not reported through Changed(), as it
// came from another holder.
void TExcerptKeeper::Refresh(const QString& text) {
    if (QStringView(text) != QStringView(excerpt_.Whole()))
        Show(excerpt_.Set(text.toStdU16String(), excerpt_.Cursor(), excerpt_.Anchor()));
}

void TExcerptKeeper::SelectAll() {
    Show(excerpt_.Select(0, excerpt_.Whole().size()));
}

void TExcerptKeeper::Select(int cursor, int anchor) {
    Show(excerpt_.Select(Position(cursor), Position(anchor)));
}

void TExcerptKeeper::Insert(const QString& text) {
    if (box_.readOnly())
        return;
    // An empty text is valid and deletes the selection, which is how Copy() cuts.
    Show(excerpt_.Replace(SingleLineText(text.toStdU16String())));
    Changed();
}

void TExcerptKeeper::BoxChanged() {
    // The box's own change signals during Show() arrive here too, and must not be taken for the
    // user's edits.
    if (showing_)
        return;
    const BoxState state = box_.read();
    // Compared before `excerpt_.Changed()` is given the new text. A move of the cursor alone
    // leaves this false, so it is not reported as an edit.
    const bool edited = QStringView(state.text) != QStringView(excerpt_.Held());
    if (const auto shown = excerpt_.Changed(state.text.toStdU16String(), Position(state.cursor),
                                            Position(state.anchor)))
        Show(*shown);
    if (edited)
        Changed();
}

void TExcerptKeeper::Changed() {
    if (box_.changed)
        box_.changed();
}

// Made at the first request and reused. The pointer is valid only as long as the keeper.
QAccessibleTextInterface* TExcerptKeeper::AccessibleText() {
    if (!accessible_)
        accessible_ = std::make_unique<TAccessibleWholeText>(*this);
    return accessible_.get();
}

void TExcerptKeeper::Show(const TTextExcerpt::Shown& shown) {
    // The flag covers only what happens inside the call, so `box_.show` must make its change
    // before it returns.
    showing_ = true;
    box_.show(QString::fromStdU16String(shown.text), static_cast<int>(shown.cursor),
              static_cast<int>(shown.anchor));
    showing_ = false;
}

bool TExcerptKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && OnKey(static_cast<const QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The sum also counts a selection that the paste would replace, so near the limit a paste may go
// through Insert() although the result would fit.
bool TExcerptKeeper::Paste() {
    const QString pasted = QGuiApplication::clipboard()->text();
    // Small enough for the box: its own paste, which its undo keeps.
    if (box_.readOnly() ||
        (excerpt_.HoldsAll() && excerpt_.Whole().size() + static_cast<std::size_t>(pasted.size()) <=
                                    TTextExcerpt::kLength))
        return false;
    Insert(pasted);
    return true;
}

bool TExcerptKeeper::Copy(bool cut) {
    if (!excerpt_.SelectsBeyond())
        return false;
    // The clipboard is filled before the cut, which removes the selection it is read from. In a
    // read-only box Insert() does nothing, so a cut only copies.
    QGuiApplication::clipboard()->setText(SelectedText());
    if (cut)
        Insert(QString());
    return true;
}

bool TExcerptKeeper::SelectAllToTheEnd() {
    if (excerpt_.HoldsAll())
        return false;
    // The cursor goes to the end and the anchor to 0, the reverse of SelectAll().
    Show(excerpt_.Select(excerpt_.Whole().size(), 0));
    return true;
}

// True means the key is used up and the box never sees it. Paste is tried before the HoldsAll()
// test, because a box that holds everything now may not after a long paste.
bool TExcerptKeeper::OnKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste))
        return Paste();
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut))
        return Copy(key.matches(QKeySequence::Cut));
    if (key.matches(QKeySequence::SelectAll))
        return SelectAllToTheEnd();
    if (excerpt_.HoldsAll())
        return false;
    const std::size_t size = excerpt_.Whole().size();
    const std::size_t anchor = excerpt_.Anchor();
    // Plain moves put cursor and anchor together, while the selecting ones keep the anchor: in a
    // text of 1000 with the anchor at 40, select to the end gives cursor 1000, anchor 40.
    if (key.matches(QKeySequence::MoveToStartOfLine) ||
        key.matches(QKeySequence::MoveToStartOfBlock) ||
        key.matches(QKeySequence::MoveToStartOfDocument))
        Show(excerpt_.Select(0, 0));
    else if (key.matches(QKeySequence::MoveToEndOfLine) ||
             key.matches(QKeySequence::MoveToEndOfBlock) ||
             key.matches(QKeySequence::MoveToEndOfDocument))
        Show(excerpt_.Select(size, size));
    else if (key.matches(QKeySequence::SelectStartOfLine) ||
             key.matches(QKeySequence::SelectStartOfBlock) ||
             key.matches(QKeySequence::SelectStartOfDocument))
        Show(excerpt_.Select(0, anchor));
    else if (key.matches(QKeySequence::SelectEndOfLine) ||
             key.matches(QKeySequence::SelectEndOfBlock) ||
             key.matches(QKeySequence::SelectEndOfDocument))
        Show(excerpt_.Select(size, anchor));
    else
        return false;
    return true;
}

} // namespace calvaro
