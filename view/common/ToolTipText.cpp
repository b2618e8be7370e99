#include "view/common/ToolTipText.h"

namespace calvaro {

namespace {

// About 700 pixels of Tahoma at 11 pixels: within the smallest screen a desktop has.
constexpr qsizetype kShownCharacters = 120;

} // namespace

QString ToolTipText(const QString& text) {
    QString shown = text;
    if (text.size() > kShownCharacters) {
        qsizetype cut = kShownCharacters;
        // A character outside the basic plane stays whole.
        if (text.at(cut).isLowSurrogate())
            --cut;
        shown =
            text.left(cut) + QStringLiteral("\u2026 (%1 more characters)").arg(text.size() - cut);
    }
    // Escaped, the text is plain to Qt's rich text; pre keeps its spaces and line breaks.
    return QStringLiteral("<p style=\"white-space:pre\">") + shown.toHtmlEscaped() +
           QStringLiteral("</p>");
}

} // namespace calvaro
