#include "view/quick/AccessibleItems.h"

#include "view/qt/ExcerptKeeper.h"
#include "view/quick/ControlStates.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QQuickItem>
#include <QtQml/qqml.h>
#include <algorithm>

namespace calvaro::quick {

namespace {

// Qt's interface for the item, with everything passed on to it. Qt keeps no public way to
// build one of its interfaces outside its cache, so Qt's stays in the cache under its own id
// and goes with ours.
class TAccessibleItem : public QAccessibleInterface {
public:
    explicit TAccessibleItem(QAccessibleInterface* qt)
        : qt_(qt)
        , qtId_(QAccessible::uniqueId(qt)) {}
    // By id: at exit the cache may have deleted Qt's already.
    ~TAccessibleItem() override { QAccessible::deleteAccessibleInterface(qtId_); }

    bool isValid() const override { return qt_->isValid(); }
    QObject* object() const override { return qt_->object(); }
    QWindow* window() const override { return qt_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return qt_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qt_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qt_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qt_->parent(); }
    QAccessibleInterface* child(int index) const override { return qt_->child(index); }
    int childCount() const override { return qt_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return qt_->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override { return qt_->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { qt_->setText(t, text); }
    QRect rect() const override { return qt_->rect(); }
    QAccessible::Role role() const override { return qt_->role(); }
    QAccessible::State state() const override { return qt_->state(); }
    QColor foregroundColor() const override { return qt_->foregroundColor(); }
    QColor backgroundColor() const override { return qt_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return qt_->interface_cast(type);
    }

private:
    QAccessibleInterface* const qt_;
    const QAccessible::Id qtId_;
};

// A label: Qt 6.4 calls every Qt Quick item focusable, whatever its Accessible.focusable says.
class TAccessibleStaticText final : public TAccessibleItem {
public:
    using TAccessibleItem::TAccessibleItem;

    QAccessible::State state() const override {
        QAccessible::State state = TAccessibleItem::state();
        state.focusable = false;
        state.focused = false;
        return state;
    }
};

// A text box: an assistive tool's edit goes through the box's state as the user's typing does,
// so the presenter reads it; a read-only box refuses it.
class TAccessibleTextBox final : public TAccessibleItem, public QAccessibleEditableTextInterface {
public:
    using TAccessibleItem::TAccessibleItem;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::EditableTextInterface && State() != nullptr)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        // The box holds only an excerpt of a long text: the whole one is read.
        if (TExcerptKeeper* keeper = TExcerptKeeper::Of(*object());
            keeper != nullptr && type == QAccessible::TextInterface)
            return keeper->AccessibleText();
        return TAccessibleItem::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        const TExcerptKeeper* keeper = TExcerptKeeper::Of(*object());
        return keeper != nullptr && t == QAccessible::Value ? keeper->Whole()
                                                            : TAccessibleItem::text(t);
    }

    // A tool may also set the value itself, which must reach the box's state as well.
    void setText(QAccessible::Text t, const QString& text) override {
        // The whole text's length, of which the box may hold only a part.
        if (t == QAccessible::Value && State() != nullptr)
            replaceText(0, static_cast<int>(this->text(QAccessible::Value).size()), text);
        else
            TAccessibleItem::setText(t, text);
    }

    void deleteText(int startOffset, int endOffset) override {
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        TTextBoxState* box = State();
        if (box == nullptr || box->ReadOnly())
            return;
        QString edited = box->Text();
        // Offsets come from another process: keep them inside the text.
        const auto size = static_cast<int>(edited.size());
        const int start = std::clamp(startOffset, 0, size);
        const int end = std::clamp(endOffset, start, size);
        // The cursor at the end of what came in: only that is cut at a line break.
        box->edit(edited.replace(start, end - start, text), start + static_cast<int>(text.size()));
    }

private:
    // Looked up when asked: Qt may ask for the interface while the box is being made, before
    // its state is attached.
    TTextBoxState* State() const {
        const TAccessibleEdit* edit = TAccessibleEdit::Of(object());
        return edit != nullptr ? edit->Box() : nullptr;
    }
};

bool inQtsFactory = false;

QAccessibleInterface* AccessibleItem(const QString& className, QObject* object) {
    // Qt's own factory answers for an item at its first, most derived, class.
    if (inQtsFactory || className != QLatin1StringView(object->metaObject()->className()) ||
        qobject_cast<QQuickItem*>(object) == nullptr)
        return nullptr;
    // Every text field: whether it is a box of ours is known once its state is attached.
    const bool textBox = object->inherits("QQuickTextInput");
    const bool staticText = object->inherits("QQuickText");
    if (!textBox && !staticText)
        return nullptr;
    inQtsFactory = true;
    QAccessibleInterface* qt = QAccessible::queryAccessibleInterface(object);
    inQtsFactory = false;
    if (qt == nullptr)
        return nullptr;
    if (textBox)
        return new TAccessibleTextBox(qt);
    return new TAccessibleStaticText(qt);
}

} // namespace

TAccessibleEdit* TAccessibleEdit::Of(QObject* item) {
    return qobject_cast<TAccessibleEdit*>(
        qmlAttachedPropertiesObject<TAccessibleEdit>(item, false));
}

void TAccessibleEdit::SetBox(TTextBoxState* box) {
    if (box != box_) {
        box_ = box;
        emit boxChanged();
    }
}

void InstallAccessibleItems() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleItem);
        return true;
    }();
    (void)installed;
}

} // namespace calvaro::quick
