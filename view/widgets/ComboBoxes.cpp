#include "view/widgets/ComboBoxes.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

namespace calvaro::widgets {

namespace {

// The style's own delegate draws and handles the items; this one only fixes their height.
class FixedHeightDelegate : public QAbstractItemDelegate {
public:
    FixedHeightDelegate(QAbstractItemDelegate* styled, int height, QObject* parent)
        : QAbstractItemDelegate(parent)
        , styled_(styled)
        , height_(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (styled_)
            styled_->paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {styled_ ? styled_->sizeHint(option, index).width() : 0, height_};
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        return styled_ && styled_->editorEvent(event, model, option, index);
    }

private:
    QPointer<QAbstractItemDelegate> styled_;
    const int height_;
};

// Marks the boxes that NameForScreenReaders was called on.
constexpr char kNamedProperty[] = "calvaroNamedForScreenReaders";

class NamedComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedComboBoxAccessible(QComboBox* box)
        : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text which) const override {
        switch (which) {
        case QAccessible::Name:
            return box()->accessibleName();
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(which);
        }
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The drop-down's list is the one child, as with Qt's own combo box interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child != nullptr && child->object() == box()->view() ? 0 : -1;
    }

    // The current item as read-only text, for the readers that take a combo box's text.
    QString text(int start, int end) const override {
        const QString current = box()->currentText();
        if (end < 0 || end > current.size())
            end = static_cast<int>(current.size());
        return start >= 0 && start <= end ? current.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(box()->currentText().size()); }
    void selection(int /*selectionIndex*/, int* start, int* end) const override {
        *start = 0;
        *end = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*start*/, int /*end*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*start*/, int /*end*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*start*/, int /*end*/) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = offset;
        *end = offset;
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(object()); }
};

QAccessibleInterface* NamedComboBoxFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("QComboBox") && object != nullptr &&
        object->property(kNamedProperty).toBool())
        return new NamedComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

void NameForScreenReaders(QComboBox& box) {
    // Installed once, after Qt's own factory, so that it is asked first.
    static const bool installed = (QAccessible::installFactory(NamedComboBoxFactory), true);
    (void)installed;
    box.setProperty(kNamedProperty, true);
    // Qt may have made its own interface already, when the box got its name; the next
    // query then makes ours.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&box);
    if (made != nullptr && dynamic_cast<NamedComboBoxAccessible*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void TFixedItemHeightComboBox::showPopup() {
    if (!heightGiven_ && itemHeight_ > 0) {
        QAbstractItemView* items = view();
        items->setItemDelegate(new FixedHeightDelegate(items->itemDelegate(), itemHeight_, this));
        heightGiven_ = true;
    }
    QComboBox::showPopup();
}

} // namespace calvaro::widgets
