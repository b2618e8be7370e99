#include "autotests/gui/GuiTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace calvaro {

QStringList AnswerMessageBoxesWhile(const std::function<void()>& action) {
    QStringList shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);
    action();
    return shown;
}

QStringList ItemsOf(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

void ExpectFlatOnePixelBorder(const QImage& box, const QColor& line, const QColor& inside) {
    ASSERT_NE(line, inside);
    const int right = box.width() - 1;
    const int bottom = box.height() - 1;
    for (int y = 0; y <= bottom; ++y) {
        EXPECT_EQ(box.pixelColor(0, y), line) << "left, y " << y;
        EXPECT_EQ(box.pixelColor(right, y), line) << "right, y " << y;
    }
    for (int x = 0; x <= right; ++x) {
        EXPECT_EQ(box.pixelColor(x, 0), line) << "top, x " << x;
        EXPECT_EQ(box.pixelColor(x, bottom), line) << "bottom, x " << x;
    }
    for (int y = 1; y < bottom; ++y) {
        EXPECT_EQ(box.pixelColor(1, y), inside) << "inside left, y " << y;
        EXPECT_EQ(box.pixelColor(right - 1, y), inside) << "inside right, y " << y;
    }
}

} // namespace calvaro
