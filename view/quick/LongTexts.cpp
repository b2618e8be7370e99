#include "view/quick/LongTexts.h"

#include "view/qt/ExcerptKeeper.h"
#include "view/quick/ControlStates.h"

namespace calvaro::quick {

void TKeepLongText::SetField(QQuickItem* field) {
    if (field_ != nullptr || field == nullptr)
        return;
    field_ = field;
    Keep();
    emit fieldChanged();
}

void TKeepLongText::SetBox(TTextBoxState* box) {
    if (box_ != nullptr || box == nullptr)
        return;
    box_ = box;
    Keep();
    emit boxChanged();
}

void TKeepLongText::follow(const QString& text, int cursor, int selectionStart, int selectionEnd) {
    shown_ = TExcerptKeeper::BoxState::Of(text, cursor, selectionStart, selectionEnd);
    if (keeper_ != nullptr)
        keeper_->BoxChanged();
}

void TKeepLongText::Keep() {
    if (field_ == nullptr || box_ == nullptr)
        return;
    TTextBoxState* box = box_;
    auto* keeper = new TExcerptKeeper(
        *field_,
        {[this] { return shown_; },
         // The box sets it, as it follows: the box is QML's.
         [this](const QString& text, int cursor, int anchor) { emit show(text, cursor, anchor); },
         // The box's own is bound to it.
         [box] { return box->ReadOnly(); },
         // The user's edits go to the state, which keeps them by the rule of every
         // box and may put the cursor elsewhere (a paste cut at its line break).
         [this, box] {
             if (keeper_ == nullptr)
                 return;
             const std::size_t cursor = keeper_->Excerpt().Cursor();
             const int kept = box->edit(keeper_->Whole(), static_cast<int>(cursor));
             if (static_cast<std::size_t>(kept) != cursor)
                 keeper_->Select(kept, kept);
         }});
    keeper_ = keeper;
    QObject::connect(box, &TTextBoxState::textChanged, keeper,
                     [keeper, box] { keeper->Refresh(box->Text()); });
    // A written text shows from its first character.
    QObject::connect(box, &TTextBoxState::written, keeper, [keeper] { keeper->Select(0, 0); });
    keeper->Refresh(box->Text());
}

} // namespace calvaro::quick
