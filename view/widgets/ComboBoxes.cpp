#include "view/widgets/ComboBoxes.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPointer>

namespace calvaro {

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

} // namespace

void SetItemHeight(QComboBox& box, int height) {
    QAbstractItemView* view = box.view();
    view->setItemDelegate(new FixedHeightDelegate(view->itemDelegate(), height, &box));
}

} // namespace calvaro
