#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace calvaro::quick {

// What a text box of the Qt Quick window shows, held on the C++ side; the box in QML binds to
// it, and hands the user's edits back through `text`.
class TTextBoxState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each window makes its own.")
    Q_PROPERTY(QString text READ Text WRITE Edit NOTIFY textChanged)
    Q_PROPERTY(QString toolTip READ ToolTip NOTIFY textChanged)
    Q_PROPERTY(bool readOnly READ ReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool visible READ Visible NOTIFY visibleChanged)

public:
    using QObject::QObject;

    QString Text() const { return text_; }
    // An edit of the user's or an assistive tool's, by the rule of every view's boxes
    // (AfterEdit): the text up to the line break of what came in, with marks for its other
    // control characters.
    void Edit(const QString& text);
    // The same, with the cursor after the edit, at the end of what came in; gives the cursor's
    // place in the text kept.
    Q_INVOKABLE int edit(const QString& text, int cursor);
    // The program's text, exactly as given; the box shows it from its first character.
    void Write(const QString& text);
    // The tool tip for the text, should it be too wide for the box.
    QString ToolTip() const;

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

signals:
    void textChanged();
    // The program wrote the text, changed or not: the box shows it from its start.
    void written();
    void readOnlyChanged();
    void visibleChanged();

private:
    QString text_;
    bool readOnly_ = false;
    bool visible_ = true;
};

// What a drop-down list of the Qt Quick window shows: its items and the chosen position, which
// the user's choice writes back.
class TListState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each window makes its own.")
    Q_PROPERTY(QStringList items READ Items NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ CurrentIndex WRITE SetCurrentIndex NOTIFY currentIndexChanged)

public:
    using QObject::QObject;

    QStringList Items() const { return items_; }
    void AddItem(const QString& text);
    void ClearItems();
    int CurrentIndex() const { return index_; }
    void SetCurrentIndex(int index);

signals:
    void itemsChanged();
    // Also after a change of the items, which a list takes as a reason to choose anew.
    void currentIndexChanged();

private:
    QStringList items_;
    int index_ = -1;
};

} // namespace calvaro::quick
