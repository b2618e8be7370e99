// A long paste into each Qt calculator window, as a user makes it: the clipboard holds the
// text, the first operand box has the focus with its text selected, Ctrl+V, then the window is
// drawn. Each run also calculates, so that the presenter reads the whole text and the error
// box shows the message that quotes it. Reports the peak resident memory of the process after
// each size, which a window that kept what it draws many times over would blow up (run one
// size at a time for its own peak: --benchmark_filter=Paste/10000000/). And a key typed into
// a long text.
#include "view/qt/TahomaFont.h"
#include "view/quick/CalculatorViewU.h"
#include "view/widgets/CalculatorViewU.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

// The Qt Quick window's QML module, as the program links it.
Q_IMPORT_QML_PLUGIN(Calvaro_QuickPlugin)

namespace {

// The peak resident set of this process so far, in MiB (Linux).
double PeakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Digits with a letter now and then: no number, so the calculation fails and quotes it.
QString PastedText(qsizetype length) {
    QString text(length, u'7');
    for (qsizetype i = 1000; i < length; i += 1000)
        text[i] = u'x';
    return text;
}

// Shows the window and waits for it; skips the run if it never comes up.
bool Shown(benchmark::State& state, QWidget& window) {
    window.show();
    if (QTest::qWaitForWindowExposed(&window))
        return true;
    state.SkipWithError("the window was not shown");
    return false;
}

// The Qt Quick window gets the keys only once it is active.
bool Shown(benchmark::State& state, QQuickWindow* window) {
    window->show();
    window->requestActivate();
    if (QTest::qWaitForWindowActive(window))
        return true;
    state.SkipWithError("the window was not shown");
    return false;
}

void WidgetWindowPaste(benchmark::State& state) {
    const QString text = PastedText(state.range(0));
    calvaro::widgets::TfrmCalculatorView window;
    if (!Shown(state, window))
        return;
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("EditFirstOp"));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("Button1"));
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        benchmark::DoNotOptimize(window.grab());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The paste of the box's context menu, opened as by a right click.
void WidgetWindowMenuPaste(benchmark::State& state) {
    const QString text = PastedText(state.range(0));
    calvaro::widgets::TfrmCalculatorView window;
    if (!Shown(state, window))
        return;
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("EditFirstOp"));
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(text);
        box->setFocus();
        box->clear();
        QContextMenuEvent click(QContextMenuEvent::Mouse, box->rect().center(),
                                box->mapToGlobal(box->rect().center()));
        QCoreApplication::sendEvent(box, &click);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = nullptr;
        for (QAction* item : menu != nullptr ? menu->actions() : QList<QAction*>())
            if (item->text().startsWith(paste))
                action = item;
        if (action == nullptr) {
            state.SkipWithError("no Paste in the box's menu");
            return;
        }
        action->trigger();
        menu->close();
        benchmark::DoNotOptimize(window.grab());
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void QuickWindowPaste(benchmark::State& state) {
    const QString text = PastedText(state.range(0));
    QQmlEngine engine;
    calvaro::quick::TfrmCalculatorView view(engine);
    QQuickWindow* window = view.Window();
    if (!Shown(state, window))
        return;
    auto* box = window->findChild<QQuickItem*>(QStringLiteral("EditFirstOp"));
    auto* button = window->findChild<QQuickItem*>(QStringLiteral("Button1"));
    if (box == nullptr || button == nullptr) {
        state.SkipWithError("no first operand box or button");
        return;
    }
    for (auto _ : state) {
        QGuiApplication::clipboard()->setText(text);
        box->forceActiveFocus();
        QMetaObject::invokeMethod(box, "selectAll");
        QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
        benchmark::DoNotOptimize(window->grabWindow());
        QMetaObject::invokeMethod(button, "clicked");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grabWindow());
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A key typed into the middle of a long text that the program wrote, by the keyboard: each
// key goes into the whole text that the presenter reads.
void WidgetWindowTyping(benchmark::State& state) {
    calvaro::widgets::TfrmCalculatorView window;
    if (!Shown(state, window))
        return;
    window.SetFirstOperand(PastedText(state.range(0)).toStdU16String());
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("EditFirstOp"));
    box->setFocus();
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(box, Qt::Key_Right);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_1);
        benchmark::DoNotOptimize(window.grab());
    }
}

void QuickWindowTyping(benchmark::State& state) {
    QQmlEngine engine;
    calvaro::quick::TfrmCalculatorView view(engine);
    QQuickWindow* window = view.Window();
    if (!Shown(state, window))
        return;
    view.SetFirstOperand(PastedText(state.range(0)).toStdU16String());
    auto* box = window->findChild<QQuickItem*>(QStringLiteral("EditFirstOp"));
    box->forceActiveFocus();
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(window, Qt::Key_Right);
    for (auto _ : state) {
        QTest::keyClick(window, Qt::Key_1);
        benchmark::DoNotOptimize(window->grabWindow());
    }
}

BENCHMARK(WidgetWindowTyping)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(QuickWindowTyping)->Arg(1000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

// From a kilobyte to ten megabytes of characters; one run each, as a user pastes once.
BENCHMARK(WidgetWindowPaste)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(WidgetWindowMenuPaste)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(QuickWindowPaste)
    ->RangeMultiplier(10)
    ->Range(1000, 10'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The window font, as the programs make it known.
    calvaro::RegisterTahoma();
    // The renderer that CalvaroQuick draws with.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
