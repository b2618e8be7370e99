#include "view/widgets/TextBoxes.h"

#include "logic/ShownTextRules.h"
#include "view/qt/ExcerptKeeper.h"
#include "view/qt/FocusPort.h"
#include "view/widgets/LongTexts.h"

#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <memory>

namespace calvaro::widgets {

namespace {

// Set while the program writes a text, which is shown exactly as given. One thread shows the
// boxes.
bool g_programWrites = false;

// QLineEdit keeps this margin between its contents rectangle and the text on either side.
constexpr int kLineEditHorizontalMargin = 2;

// Whether the box shows the whole of text at once, by QLineEdit's own measure: the text
// plus its one-pixel cursor within the contents rectangle less the margins.
bool Fits(const QLineEdit& box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    const QRect contents =
        box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box) - box.textMargins();
    const int room = contents.width() - 2 * kLineEditHorizontalMargin;
    return box.fontMetrics().horizontalAdvance(text) + 1 <= room;
}

// The box's text from its first character, and whole in the tool tip when it is too wide.
void ShowFromStart(QLineEdit& box) {
    // A box's own start is that of its part of a long text.
    if (TExcerptKeeper* keeper = TExcerptKeeper::Of(box))
        keeper->Select(0, 0);
    else
        box.setCursorPosition(0);
    const QString tip =
        Fits(box, box.text()) ? QString() : QString::fromStdU16String(ToolTipText(WholeText(box)));
    // QToolTip takes a text that looks like markup for some, loading the pictures it names:
    // escaped, the tip shows as the text it is, pre-wrap keeping its spaces.
    box.setToolTip(tip.isEmpty() ? QString()
                                 : QStringLiteral("<p style=\"white-space:pre-wrap\">") +
                                       tip.toHtmlEscaped() + QStringLiteral("</p>"));
    // Screen readers would read the escaped tip, markup and all.
    box.setAccessibleDescription(tip);
}

} // namespace

void ShowText(QLineEdit& box, const QString& text) {
    const QScopedValueRollback<bool> writing(g_programWrites, true);
    if (TExcerptKeeper* keeper = TExcerptKeeper::Of(box))
        keeper->SetWhole(text);
    else
        box.setText(text);
    if (TTextBoxRule::Written().showFromStart)
        ShowFromStart(box);
}

void ShowExcerpt(QLineEdit& box, const QString& text, int cursor, int anchor) {
    const QScopedValueRollback<bool> writing(g_programWrites, true);
    if (box.text() != text)
        box.setText(text);
    box.setSelection(anchor, cursor - anchor);
}

void SelectTextOnFocus(QLineEdit& box) {
    new TFocusPort(
        box,
        [](QObject& watched) {
            auto& edit = static_cast<QLineEdit&>(watched);
            if (TExcerptKeeper* keeper = TExcerptKeeper::Of(edit)) {
                keeper->SelectAll();
                return;
            }
            const int length = static_cast<int>(edit.text().size());
            edit.setSelection(length, -length);
        },
        [](QObject& watched) { ShowFromStart(static_cast<QLineEdit&>(watched)); });
}

void KeepSingleLineEdits(QLineEdit& box) {
    // Every change but the program's: an assistive tool sets the text as a program would,
    // without textEdited. The text before is shared with the box's, not copied.
    auto before = std::make_shared<QString>(box.text());
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box, before](const QString& text) {
        if (g_programWrites) {
            *before = text;
            return;
        }
        const EditedText edited =
            TTextBoxRule::Edited(before->toStdU16String(), text.toStdU16String(),
                                 static_cast<std::size_t>(box.cursorPosition()));
        const QString shown = QString::fromStdU16String(edited.text);
        *before = shown;
        if (shown == text)
            return;
        box.setText(shown); // here again, with the text as it stays
        box.setCursorPosition(static_cast<int>(edited.cursor));
    });
}

} // namespace calvaro::widgets
