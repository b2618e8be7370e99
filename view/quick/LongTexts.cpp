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

void TKeepLongText::Keep() {
    if (field_ == nullptr || box_ == nullptr)
        return;
    QQuickItem& item = *field_;
    TTextBoxState* box = box_;
    auto* keeper = new TExcerptKeeper(
        item, {[&item] {
                   const int cursor = item.property("cursorPosition").toInt();
                   const int start = item.property("selectionStart").toInt();
                   const int end = item.property("selectionEnd").toInt();
                   return TExcerptKeeper::BoxState{item.property("text").toString(), cursor,
                                                   start == end      ? cursor
                                                   : start == cursor ? end
                                                                     : start};
               },
               [&item](const QString& text, int cursor, int anchor) {
                   if (item.property("text").toString() != text)
                       item.setProperty("text", text);
                   // TextInput's select puts the cursor at its second end.
                   QMetaObject::invokeMethod(&item, "select", Q_ARG(int, anchor),
                                             Q_ARG(int, cursor));
               },
               [&item] { return item.property("readOnly").toBool(); },
               // The user's edits go to the state, which keeps them by the rule of every box
               // and may put the cursor elsewhere (a paste cut at its line break).
               [&item, box] {
                   TExcerptKeeper* keeper = TExcerptKeeper::Of(item);
                   if (keeper == nullptr)
                       return;
                   const std::size_t cursor = keeper->Excerpt().Cursor();
                   const int kept = box->edit(keeper->Whole(), static_cast<int>(cursor));
                   if (static_cast<std::size_t>(kept) != cursor)
                       keeper->Select(kept, kept);
               }});
    for (const char* signal : {SIGNAL(textChanged()), SIGNAL(cursorPositionChanged()),
                               SIGNAL(selectionStartChanged()), SIGNAL(selectionEndChanged())})
        QObject::connect(&item, signal, keeper, SLOT(BoxChanged()));
    QObject::connect(box, &TTextBoxState::textChanged, keeper,
                     [keeper, box] { keeper->Refresh(box->Text()); });
    // A written text shows from its first character.
    QObject::connect(box, &TTextBoxState::written, keeper, [keeper] { keeper->Select(0, 0); });
    keeper->Refresh(box->Text());
}

} // namespace calvaro::quick
