#include "view/quick/ControlStates.h"

#include "logic/ShownTextRules.h"

namespace calvaro::quick {

void TTextBoxState::Edit(const QString& text) {
    const QString shown = QString::fromStdU16String(WithControlPictures(text.toStdU16String()));
    // Even when unchanged: the box shows what was typed, pictures included.
    if (shown != text || shown != text_) {
        text_ = shown;
        emit textChanged();
    }
}

void TTextBoxState::Write(const QString& text) {
    if (text != text_) {
        text_ = text;
        emit textChanged();
    }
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
