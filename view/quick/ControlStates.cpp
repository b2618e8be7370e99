/*
 * Keeps the text, flags and list choice that the controls show, and signals their changes. A
 * user's edit passes through the shared text rule before it is kept, while the program's text is
 * stored as given. The flag and index setters stay silent when the value is the same.
 */
#include "view/quick/ControlStates.h"

#include "logic/ShownTextRules.h"
#include "view/rules/TextBoxRule.h"

namespace calvaro::quick {

void TTextBoxState::Edit(const QString& text) {
    edit(text, static_cast<int>(text.size()));
}

int TTextBoxState::edit(const QString& text, int cursor) {
    EditedText edited = TTextBoxRule::Edited(text_.toStdU16String(), text.toStdU16String(),
                                             static_cast<std::size_t>(cursor));
    const QString shown = QString::fromStdU16String(edited.text);
    // Even when unchanged: the box shows what it keeps of the edit.
    if (shown != text || shown != text_) {
        // With "12" kept and "12", a line break and "3" coming in, shown equals text_ but not
        // text: the signal makes the box drop the rest.
        text_ = shown;
        emit textChanged();
    }
    return static_cast<int>(edited.cursor);
}

void TTextBoxState::Write(const QString& text) {
    if (text != text_) {
        text_ = text;
        emit textChanged();
    }
    // Comes after textChanged, so the box already has the new text when it goes to its start.
    if (TTextBoxRule::Written().showFromStart)
        emit written();
}

QString TTextBoxState::ToolTip() const {
    return QString::fromStdU16String(ToolTipText(text_.toStdU16String()));
}

void TTextBoxState::SetReadOnly(bool readOnly) {
    if (readOnly != readOnly_) {
        readOnly_ = readOnly;
        emit readOnlyChanged();
    }
}

void TTextBoxState::SetVisible(bool visible) {
    if (visible != visible_) {
        visible_ = visible;
        emit visibleChanged();
    }
}

void TListState::AddItem(const QString& text) {
    items_ << text;
    emit itemsChanged();
    emit currentIndexChanged();
}

void TListState::ClearItems() {
    items_.clear();
    // Reset before either signal, so no handler reads a position in the emptied list.
    index_ = -1;
    emit itemsChanged();
    emit currentIndexChanged();
}

void TListState::SetCurrentIndex(int index) {
    if (index != index_) {
        index_ = index;
        emit currentIndexChanged();
    }
}

} // namespace calvaro::quick
