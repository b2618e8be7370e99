#pragma once

#include "view/qt/ExcerptKeeper.h"
#include "view/quick/ControlStates.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// Declared in a text box of ours: the box holds an excerpt of a long text around its cursor
// (TExcerptKeeper), and its state the whole text, which the box's edits reach and the
// program's writes come from. The box has no binding of its text; it hands each change of its
// text, cursor or selection to `follow` and shows what `show` gives it.
class TKeepLongText : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(KeepLongText)
    Q_PROPERTY(QQuickItem* field READ Field WRITE SetField NOTIFY fieldChanged)
    Q_PROPERTY(calvaro::quick::TTextBoxState* box READ Box WRITE SetBox NOTIFY boxChanged)

public:
    using QObject::QObject;
    // The keeper goes with this, whose box it reads.
    ~TKeepLongText() override { delete keeper_; }

    QQuickItem* Field() const { return field_; }
    TTextBoxState* Box() const { return box_; }
    // Keeps this field's text, as this state has it, from when both are set.
    void SetField(QQuickItem* field);
    void SetBox(TTextBoxState* box);

    // The box as it is now, after a change.
    Q_INVOKABLE void follow(const QString& text, int cursor, int selectionStart, int selectionEnd);

signals:
    void fieldChanged();
    void boxChanged();
    // The box's text, and its cursor at the selection's second end.
    void show(const QString& text, int cursor, int anchor);

private:
    void Keep();

    QPointer<QQuickItem> field_;
    QPointer<TTextBoxState> box_;
    QPointer<TExcerptKeeper> keeper_;
    TExcerptKeeper::BoxState shown_{QString(), 0, 0};
};

} // namespace calvaro::quick
