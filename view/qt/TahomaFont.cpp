#include "view/qt/TahomaFont.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace calvaro {

// Debian ships the font with its Windows compatibility fonts, outside the fontconfig path.
// Only the regular face: the bold face of that package draws as thin as the regular one at
// 11 pixels, while Qt's emboldened regular face reads as bold.
void RegisterTahoma() {
    // Among the installed families: hasFamily() would first run the name through all of
    // fontconfig's substitution rules, the larger part of this check's time at every start.
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return;
    const QString regular = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFileInfo::exists(regular))
        QFontDatabase::addApplicationFont(regular);
}

} // namespace calvaro
