#include "view/qt/WindowIcon.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace calvaro {

QIcon WindowIcon() {
    // As WindowIconPixels writes them: rows of QImage::Format_ARGB32, top first.
    constexpr int kSide = 32;
    const QResource resource(QStringLiteral(":/calvaro/calvaro-32.argb"));
    const QByteArray pixels = resource.uncompressedData();
    if (pixels.size() != qsizetype{kSide} * kSide * 4)
        return QIcon();
    // fromImage copies the pixels, so the image may borrow the resource's bytes.
    return QIcon(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                           kSide, kSide, QImage::Format_ARGB32)));
}

} // namespace calvaro
