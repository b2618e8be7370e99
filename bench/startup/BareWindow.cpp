// The yardstick for Calvaro's start-up: a plain Qt window with the same seven controls, at the
// same places and in the same fonts, and nothing behind them.
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

// bare_steps defines it to stamp the time of each step, as calvaro_steps does.
#ifndef CALVARO_STARTUP_STEP
#define CALVARO_STARTUP_STEP(name)
#endif

int main(int argc, char** argv) {
    CALVARO_STARTUP_STEP("main");
    QApplication application(argc, argv);
    CALVARO_STARTUP_STEP("application object");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setFixedSize(342, 95);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    window.setFont(font);

    auto* first = new QLineEdit(QStringLiteral("0"), &window);
    first->setGeometry(16, 16, 65, 21);
    auto* operators = new QComboBox(&window);
    operators->setGeometry(96, 16, 65, 21);
    operators->addItems({QStringLiteral("Add"), QStringLiteral("Sub"), QStringLiteral("Mul"),
                         QStringLiteral("Div")});
    auto* second = new QLineEdit(QStringLiteral("0"), &window);
    second->setGeometry(176, 16, 65, 21);
    auto* equals = new QLabel(QStringLiteral("="), &window);
    equals->setGeometry(247, 19, 8, 13);
    auto* result = new QLineEdit(&window);
    result->setGeometry(261, 16, 65, 21);
    result->setReadOnly(true);
    auto* button = new QPushButton(QStringLiteral("Do Calc"), &window);
    button->setGeometry(16, 56, 65, 25);
    auto* error = new QLineEdit(&window);
    error->setGeometry(96, 58, 230, 19);
    font.setBold(true);
    error->setFont(font);
    error->hide();

    CALVARO_STARTUP_STEP("window");
    window.show();
    return QApplication::exec();
}
