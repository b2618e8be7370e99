/*
 * Ties a line edit to a TExcerptKeeper, which has the whole text while the box holds a part of it.
 * KeepLongTexts wires them both ways: the box's signals run BoxChanged, and the keeper writes back
 * through ShowExcerpt. The context menu and the accessible interface turn to the keeper, as the
 * box alone knows just the excerpt. WholeText and SelectedWholeText look the keeper up and fall
 * back on the box without one.
 */
#include "view/widgets/LongTexts.h"

#include "view/qt/ExcerptKeeper.h"
#include "view/widgets/TextBoxes.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <functional>

namespace calvaro::widgets {

namespace {

// A box that keeps a long text, to assistive tools: Qt's own would read and edit the excerpt.
class TAccessibleLongTextBox final : public QAccessibleWidget {
public:
    TAccessibleLongTextBox(QLineEdit* box, TExcerptKeeper& keeper)
        : QAccessibleWidget(box, QAccessible::EditableText)
        , keeper_(keeper) {}

    // The base class describes a plain widget; the text box's flags are added at each query, as
    // the box may turn read-only later.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const bool readOnly = static_cast<QLineEdit*>(widget())->isReadOnly();
        state.editable = !readOnly;
        state.readOnly = readOnly;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? keeper_.Whole() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // Inserting over a full selection replaces the whole text; the box's setText would replace
        // the excerpt.
        keeper_.SelectAll();
        keeper_.Insert(text);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return keeper_.AccessibleText();
        // The caller casts the void pointer straight back to the interface it asked for, hence the
        // cast to that very type; null means there is none.
        if (type == QAccessible::EditableTextInterface)
            return dynamic_cast<QAccessibleEditableTextInterface*>(keeper_.AccessibleText());
        return QAccessibleWidget::interface_cast(type);
    }

private:
    TExcerptKeeper& keeper_;
};

// Null, for an object that is no line edit or has no keeper, leaves it to the other factories.
QAccessibleInterface* LongTextBoxAccessible(const QString& /*className*/, QObject* object) {
    auto* box = qobject_cast<QLineEdit*>(object);
    TExcerptKeeper* keeper = box != nullptr ? TExcerptKeeper::Of(*box) : nullptr;
    return keeper != nullptr ? new TAccessibleLongTextBox(box, *keeper) : nullptr;
}

// The menu that QLineEdit shows, its actions found by Qt's own texts for them: Qt names none.
void ShowMenu(QLineEdit& box, TExcerptKeeper& keeper, const QPoint& at) {
    QMenu* menu = box.createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const struct {
        const char* text;
        std::function<bool()> take;
        std::function<void()> own;
    } items[] = {
        {"&Paste", [&keeper] { return keeper.Paste(); }, [&box] { box.paste(); }},
        {"&Copy", [&keeper] { return keeper.Copy(false); }, [&box] { box.copy(); }},
        {"Cu&t", [&keeper] { return keeper.Copy(true); }, [&box] { box.cut(); }},
        {"Select All", [&keeper] { return keeper.SelectAllToTheEnd(); },
         [&box] { box.selectAll(); }},
    };
    for (QAction* action : menu->actions()) {
        for (const auto& item : items) {
            const QString text = QCoreApplication::translate("QLineEdit", item.text);
            // Qt may append the shortcut after a tab: "&Copy" matches "&Copy\tCtrl+C", but no
            // longer text that merely starts alike.
            if (action->text() != text && !action->text().startsWith(text + u'\t'))
                continue;
            // Otherwise one click would also run the box's own action, on the excerpt.
            QObject::disconnect(action, &QAction::triggered, &box, nullptr);
            // Both functions are copied into the handler: popup returns at once, and items is gone
            // before the user picks.
            QObject::connect(action, &QAction::triggered, &box, [take = item.take, own = item.own] {
                if (!take())
                    own();
            });
        }
    }
    menu->popup(box.mapToGlobal(at));
}

} // namespace

// Once for a box, as each call makes and connects another keeper. The keeper must exist before the
// query at the end, whose factory looks for it.
void KeepLongTexts(QLineEdit& box) {
    static const bool installed = (QAccessible::installFactory(LongTextBoxAccessible), true);
    (void)installed;
    auto* keeper = new TExcerptKeeper(box, {[&box] {
                                                // Both ends are -1 when nothing is selected.
                                                return TExcerptKeeper::BoxState::Of(
                                                    box.text(), box.cursorPosition(),
                                                    box.selectionStart(), box.selectionEnd());
                                            },
                                            [&box](const QString& text, int cursor, int anchor) {
                                                // With cursor 2 and anchor 5 this selects -3
                                                // characters from 5, leaving the cursor at the left
                                                // end.
                                                ShowExcerpt(box, text, cursor, anchor);
                                            },
                                            [&box] { return box.isReadOnly(); },
                                            {}});
    // ShowExcerpt's changes raise these signals too, so BoxChanged also runs during the keeper's
    // own writes.
    QObject::connect(&box, &QLineEdit::textChanged, keeper, &TExcerptKeeper::BoxChanged);
    QObject::connect(&box, &QLineEdit::cursorPositionChanged, keeper, &TExcerptKeeper::BoxChanged);
    QObject::connect(&box, &QLineEdit::selectionChanged, keeper, &TExcerptKeeper::BoxChanged);
    // The box's own menu, with the keeper's paste, copy, cut and select all.
    box.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&box, &QWidget::customContextMenuRequested, keeper,
                     [&box, keeper](const QPoint& at) { ShowMenu(box, *keeper, at); });
    // Qt's interface, should it be made already, reads the excerpt: ours from now on.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&box);
        made != nullptr && dynamic_cast<TAccessibleLongTextBox*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

std::u16string WholeText(const QLineEdit& box) {
    const TExcerptKeeper* keeper = TExcerptKeeper::Of(box);
    return keeper != nullptr ? keeper->Excerpt().Whole() : box.text().toStdU16String();
}

// A selection may reach past the excerpt, where the box's selectedText would cut it short.
std::u16string SelectedWholeText(const QLineEdit& box) {
    const TExcerptKeeper* keeper = TExcerptKeeper::Of(box);
    return keeper != nullptr ? keeper->Excerpt().SelectedText()
                             : box.selectedText().toStdU16String();
}

} // namespace calvaro::widgets
