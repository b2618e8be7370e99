/*
 * Swaps characters one for one in its own copy, so the length stays: U+000A becomes U+240A.
 */
#include "view/common/ControlPictures.h"

namespace calvaro {

QString WithControlPictures(QString text) {
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7F)
            c = QChar(0x2421);
    }
    return text;
}

} // namespace calvaro
