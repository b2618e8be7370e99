#pragma once

#ifndef Q_MOC_RUN
#include "logic/TextExcerpt.h"
#endif

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QAccessibleTextInterface;
class QKeyEvent;

namespace calvaro {

// The whole text of a one-line box of a Qt view that holds only its excerpt (TTextExcerpt):
// Qt lays out, shapes and draws all that a box holds at every change. Owned by the box, it
// follows the box's changes and takes the keys that reach beyond the excerpt: Home and End go
// to the ends of the whole text, select all selects it all, copy and cut take the whole
// selection, and a paste goes into the whole text without passing through the box. A box
// whose text fits in the excerpt behaves as Qt's does.
class TExcerptKeeper : public QObject {
    Q_OBJECT

public:
    // The box as its toolkit has it: the anchor is the selection's other end, or the cursor.
    struct BoxState {
        QString text;
        int cursor;
        int anchor;

        // From the toolkit's selection, whose start and end are the same when nothing is
        // selected: the anchor is the end that the cursor is not at.
        static BoxState Of(QString text, int cursor, int selectionStart, int selectionEnd) {
            const int anchor = selectionStart == selectionEnd ? cursor
                               : selectionStart == cursor     ? selectionEnd
                                                              : selectionStart;
            return {std::move(text), cursor, anchor};
        }
    };
    struct Box {
        std::function<BoxState()> read;
        // Sets the box's text, cursor and selection, as a program's write.
        std::function<void(const QString& text, int cursor, int anchor)> show;
        std::function<bool()> readOnly;
        // After the whole text changed other than by SetWhole or Refresh; may be empty.
        std::function<void()> changed;
    };

    // Watches `box` from now on; owned by it.
    TExcerptKeeper(QObject& box, Box access);
    // The keeper of a box, or none.
    static TExcerptKeeper* Of(const QObject& box);

    ~TExcerptKeeper() override;

    QString Whole() const;
    QString SelectedText() const;
    // The program's text, shown from its first character.
    void SetWhole(const QString& text);
    // The whole text as another holder of it has it now, the cursor kept where it can be.
    void Refresh(const QString& text);
    // Selects the whole text, the cursor on its first character.
    void SelectAll();

    // The whole text to assistive tools: what they read and edit of the box. Owned here.
    QAccessibleTextInterface* AccessibleText();

    // In the whole text: for the accessible text.
    const TTextExcerpt& Excerpt() const { return excerpt_; }
    void Select(int cursor, int anchor);
    // Replaces the selection with `text` as every box keeps a paste (SingleLineText: up to
    // its first line break, other control characters marked), unless the box is read-only.
    void Insert(const QString& text);
    // The paste, copy or cut and select all of the box's keys or menu, where the box would take
    // only its part (or, for a long paste, all of it): false leaves them to the box.
    bool Paste();
    bool Copy(bool cut);
    bool SelectAllToTheEnd();
    // Where the box's text begins in the whole text.
    int Begin() const { return static_cast<int>(excerpt_.Begin()); }

public slots:
    // After any change of the box's text, cursor or selection that this did not make.
    void BoxChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show(const TTextExcerpt::Shown& shown);
    void Changed();
    bool OnKey(const QKeyEvent& key);

    Box box_;
    TTextExcerpt excerpt_;
    bool showing_ = false;
    std::unique_ptr<QAccessibleTextInterface> accessible_;
};

} // namespace calvaro
