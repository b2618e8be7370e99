#include "view/common/ToolTipText.h"

#include <QList>

namespace calvaro {

namespace {

// Some five lines of a tool tip; the end is kept because a message names its reason last.
constexpr qsizetype kHead = 240;
constexpr qsizetype kTail = 80;

} // namespace

QString ToolTipText(const QString& text) {
    if (text.size() <= kHead + kTail)
        return text;
    // A cut never splits a character written as two code units.
    qsizetype head = kHead;
    if (text[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = text.size() - kTail;
    if (text[tail].isLowSurrogate())
        ++tail;
    const qsizetype left = QStringView(text).sliced(head, tail - head).toUcs4().size();
    return text.first(head) + QStringLiteral(" \u2026 (%1 more characters) \u2026 ").arg(left) +
           text.sliced(tail);
}

} // namespace calvaro
