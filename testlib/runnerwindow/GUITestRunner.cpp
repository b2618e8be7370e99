/*
 * Shows the test runner in Qt widgets: what the user does goes to the runner presenter, and the
 * presenter's orders are carried out on the same widgets. Widget signals reach the presenter
 * through the lambdas made in Connect, and its answers come back through the IRunnerView
 * overrides. Tree items are found by a string key, held both in the item's data and in items_. The
 * overrides and the signal handlers share showing_, so that a change the presenter asked for is
 * not sent back to it as the user's. The constructor builds the widgets, the native window and the
 * presenter before it connects any signal.
 */
#include "testlib/runnerwindow/GUITestRunner.h"

#include "testlib/runner/RunnerPresenter.h"
#include "testlib/runnerwindow/FrameAccessible.h"
#include "testlib/runnerwindow/RunnerColors.h"
#include "testlib/testkit/RegisteredTests.h"
#include "ui_GUITestRunner.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <cstdio>

namespace calvaro::testkit {

namespace {

using runner::TRunnerButton;
using runner::TRunnerText;
using runner::TShowing;

// Where a tree item keeps its key: a suite's name, a test's full name.
constexpr int kKeyRole = Qt::UserRole;

// Reads the text as UTF-8; toStdString writes UTF-8 on the way back, so a key taken from an item
// matches the one in items_.
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Both timers are children of the window, which deletes them.
TGUITestRunner::TGUITestRunner(const std::string& settingsPath, QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::GUITestRunner>())
    , runTimer_(new QTimer(this))
    , clockTimer_(new QTimer(this)) {
    ReportAsFrame(staticMetaObject);
    ui_->setupUi(this);
    // The filter's clear button, which the line edit makes, has no name of its own.
    for (QToolButton* clear : ui_->filterEdit->findChildren<QToolButton*>()) {
        clear->setAccessibleName(QStringLiteral("Clear the filter"));
        clear->setToolTip(clear->accessibleName());
    }
    // The name column takes the width the result and time columns leave. Stretching the last
    // section is turned off, or the time column would grow instead of fitting its contents.
    ui_->testTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui_->testTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->testTree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ui_->testTree->header()->setStretchLastSection(false);
    ui_->problemList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setStretchLastSection(true);
    // A double-click runs a suite and leaves it open on its results.
    ui_->testTree->setExpandsOnDoubleClick(false);
    // The frame's margins are known once the window exists.
    create();
    // The presenter gets this window as its view, so the widgets must exist by now: its calls
    // write to ui_, and FreeArea reads the native window's margins.
    presenter_ = std::make_unique<runner::TRunnerPresenter>(
        static_cast<runner::IRunnerView&>(*this), TRegisteredTests::List(), settingsPath);
    // Open comes before Connect, so whatever it changes in the widgets raises no call back into
    // the presenter. The filter's and the tree selection's handlers do not test showing_ and would
    // pass such changes on.
    presenter_->Open();
    Connect();
    // The tree has the focus first, as in the Win32 window, and so a current item.
    ui_->testTree->setFocus();
}

// Defined here because the header only declares the classes behind ui_ and presenter_, and
// unique_ptr needs them complete to delete them. Members go in reverse order, so the presenter is
// destroyed before the widgets' holder.
TGUITestRunner::~TGUITestRunner() = default;

// Needs presenter_ to be set, and is to be called once: a second call would double every
// connection. The lambdas refer to the presenter object itself, not to the local p, so they
// outlive this method but not a replacement of presenter_.
void TGUITestRunner::Connect() {
    runner::TRunnerPresenter& p = *presenter_;
    connect(runTimer_, &QTimer::timeout, this, [&p] { p.OnTimer(runner::TRunnerTimer::RunStep); });
    connect(clockTimer_, &QTimer::timeout, this, [&p] { p.OnTimer(runner::TRunnerTimer::Clock); });
    connect(ui_->runAllButton, &QPushButton::clicked, this, [&p] { p.RunAll(); });
    connect(ui_->runCheckedButton, &QPushButton::clicked, this, [&p] { p.RunChecked(); });
    connect(ui_->runSelectedButton, &QPushButton::clicked, this, [&p] { p.RunSelected(); });
    connect(ui_->stopButton, &QPushButton::clicked, this, [&p] { p.Stop(); });
    connect(ui_->checkAllButton, &QPushButton::clicked, this, [&p] { p.CheckAll(); });
    connect(ui_->checkNoneButton, &QPushButton::clicked, this, [&p] { p.CheckNone(); });
    connect(ui_->checkFailedButton, &QPushButton::clicked, this, [&p] { p.CheckFailed(); });
    connect(ui_->copyButton, &QPushButton::clicked, this, [&p] { p.Copy(); });
    // The shortcut works only while the problem list or a child of it has the focus, so the copy
    // key keeps its usual meaning in the filter and the message view.
    auto* copy = new QShortcut(QKeySequence::Copy, ui_->problemList);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [&p] { p.Copy(); });
    connect(ui_->failIfNoChecksBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            presenter_->SetOption(on);
    });
    connect(ui_->filterEdit, &QLineEdit::textChanged, this,
            [&p](const QString& text) { p.SetFilter(text.toStdString()); });
    // itemChanged comes for texts, colours and check states alike. Testing showing_ drops the
    // window's own changes, and column 0 is the one with the check box.
    connect(ui_->testTree, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item, int column) {
                if (!showing_ && column == 0)
                    presenter_->SetChecked(KeyOf(item), item->checkState(0) == Qt::Checked);
            });
    // Without a current item the presenter gets an empty key.
    connect(ui_->testTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        presenter_->Select(item ? KeyOf(item) : std::string());
    });
    connect(ui_->testTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Made current first, so that the presenter hears of the selection before it is told to
        // run the item.
        ui_->testTree->setCurrentItem(item);
        item->setExpanded(true);
        presenter_->Activate(KeyOf(item));
    });
    connect(
        ui_->problemList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
            if (!showing_)
                presenter_->SelectProblem(item ? ui_->problemList->indexOfTopLevelItem(item) : -1);
        });
}

bool TGUITestRunner::IsRunning() const noexcept {
    return presenter_->IsRunning();
}

// Close returns an empty string on success and the reason otherwise. The event is accepted either
// way, so a failed save does not keep the window open.
void TGUITestRunner::closeEvent(QCloseEvent* event) {
    // The window is closing: nothing is left to show a failed save in but standard error.
    if (const std::string why = presenter_->Close(); !why.empty())
        std::fprintf(stderr, "CalvaroTests: %s\n", runner::SettingsNotSavedText(why).c_str());
    event->accept();
}

std::string TGUITestRunner::KeyOf(const QTreeWidgetItem* item) {
    return item->data(0, kKeyRole).toString().toStdString();
}

// Gives null for an unknown key, which the callers check. The tree owns the items; the map only
// points at them.
QTreeWidgetItem* TGUITestRunner::Item(const std::string& key) const {
    const auto found = items_.find(key);
    return found == items_.end() ? nullptr : found->second;
}

QTimer* TGUITestRunner::Timer(runner::TRunnerTimer which) const {
    return which == runner::TRunnerTimer::RunStep ? runTimer_ : clockTimer_;
}

void TGUITestRunner::ShowTree(const std::vector<runner::TTreeSuite>& suites) {
    const TShowing showing(showing_);
    // Clearing the tree deletes its items, so the map is emptied along with it and keeps no
    // pointer to a deleted one.
    ui_->testTree->clear();
    items_.clear();
    for (const runner::TTreeSuite& suite : suites) {
        auto* suiteItem = new QTreeWidgetItem(ui_->testTree, {Text(suite.key)});
        suiteItem->setFlags(suiteItem->flags() | Qt::ItemIsUserCheckable);
        suiteItem->setData(0, kKeyRole, Text(suite.key));
        // Suites and tests share this map, so a key has to be unique over both; a repeated one
        // would lead to the later item only.
        items_[suite.key] = suiteItem;
        for (const runner::TTreeSuite::TTest& test : suite.tests) {
            auto* testItem = new QTreeWidgetItem(suiteItem, {Text(test.text)});
            testItem->setFlags(testItem->flags() | Qt::ItemIsUserCheckable);
            testItem->setData(0, kKeyRole, Text(test.key));
            items_[test.key] = testItem;
        }
    }
    // Expands the items that exist now, so it comes after the loop.
    ui_->testTree->expandAll();
}

// Hiding changes no item data and raises no itemChanged, so showing_ is not needed. A hidden suite
// hides its tests with it.
void TGUITestRunner::SetItemShown(const std::string& key, bool shown) {
    if (QTreeWidgetItem* item = Item(key))
        item->setHidden(!shown);
}

// The items lack Qt's automatic tristate flag, so a suite's box does not follow its tests' boxes:
// the presenter sets each one, Partial included.
void TGUITestRunner::SetItemCheck(const std::string& key, runner::TCheck check) {
    const TShowing showing(showing_);
    if (QTreeWidgetItem* item = Item(key))
        item->setCheckState(0, check == runner::TCheck::Checked   ? Qt::Checked
                               : check == runner::TCheck::Partial ? Qt::PartiallyChecked
                                                                  : Qt::Unchecked);
}

// Each of the three writes raises itemChanged, hence the guard. An unknown test is ignored.
void TGUITestRunner::SetResult(const std::string& test, const runner::TTestResult& result) {
    const TShowing showing(showing_);
    QTreeWidgetItem* item = Item(test);
    if (item == nullptr)
        return;
    item->setText(1, Text(result.result));
    item->setForeground(1, ToQColor(result.colour));
    item->setText(2, Text(result.time));
}

void TGUITestRunner::SetText(TRunnerText which, const std::string& text) {
    switch (which) {
    case TRunnerText::RunCount:
        return ui_->runLabel->setText(Text(text));
    case TRunnerText::Failures:
        return ui_->failuresLabel->setText(Text(text));
    case TRunnerText::Errors:
        return ui_->errorsLabel->setText(Text(text));
    case TRunnerText::Time:
        return ui_->timeLabel->setText(Text(text));
    case TRunnerText::Status:
        // Its name says what it is; what it says is its description.
        ui_->statusLabel->setText(Text(text));
        return ui_->statusLabel->setAccessibleDescription(Text(text));
    case TRunnerText::Message:
        // Plain text, so that a message such as "expected: <1> but was: <2>" shows its angle
        // brackets and is not read as markup.
        return ui_->messageView->setPlainText(Text(text));
    case TRunnerText::Place:
        return ui_->placeLabel->setText(Text(text));
    }
}

void TGUITestRunner::SetEnabled(TRunnerButton which, bool enabled) {
    // Indexed by the enumerator's value, so the order here must follow TRunnerButton. A button
    // added or moved there has to be added or moved here too.
    QPushButton* const buttons[] = {ui_->runAllButton, ui_->runCheckedButton,
                                    ui_->runSelectedButton, ui_->stopButton, ui_->copyButton};
    buttons[static_cast<int>(which)]->setEnabled(enabled);
}

void TGUITestRunner::SetOption(bool on) {
    const TShowing showing(showing_);
    ui_->failIfNoChecksBox->setChecked(on);
}

void TGUITestRunner::SetProgress(const runner::TProgressBar& bar) {
    // The range goes first because the bar ignores a value outside it: with an old maximum of 10,
    // a value of 15 set before the new maximum of 40 would be lost.
    ui_->progressBar->setRange(0, bar.maximum);
    ui_->progressBar->setValue(bar.done);
    ui_->progressBar->setFormat(Text(bar.text));
    // A new style sheet polishes the bar again: only when its colour changes.
    if (const QString style = ProgressBarStyle(bar.colour); ui_->progressBar->styleSheet() != style)
        ui_->progressBar->setStyleSheet(style);
}

void TGUITestRunner::ClearProblems() {
    const TShowing showing(showing_);
    ui_->problemList->clear();
}

void TGUITestRunner::AddProblem(const runner::TProblemRow& row) {
    const TShowing showing(showing_);
    new QTreeWidgetItem(ui_->problemList, {Text(row.test), Text(row.kind), Text(row.summary)});
}

// A negative row leaves no problem current. The guard keeps the change from going back to the
// presenter as the user's choice.
void TGUITestRunner::SelectProblem(int row) {
    const TShowing showing(showing_);
    ui_->problemList->setCurrentItem(row >= 0 ? ui_->problemList->topLevelItem(row) : nullptr);
}

void TGUITestRunner::CopyToClipboard(const std::string& text) {
    QGuiApplication::clipboard()->setText(Text(text));
}

runner::TWindowPlace TGUITestRunner::Place() const {
    // The client area's, which no window manager's frame changes.
    const QRect shown = geometry();
    // The place to return to from a maximized window; where Qt knows none, the present one stands
    // in.
    const QRect normal = normalGeometry().isValid() ? normalGeometry() : shown;
    return {{{shown.x(), shown.y()}, {shown.width(), shown.height()}},
            {{normal.x(), normal.y()}, {normal.width(), normal.height()}},
            isMaximized(),
            isMinimized()};
}

// The part of a screen that the client area can fill: the screen holding the point, or the
// window's own when no point is given or no screen holds it.
runner::TRect TGUITestRunner::FreeArea(std::optional<runner::TPoint> around) const {
    QScreen* at = around ? QGuiApplication::screenAt(QPoint(around->x, around->y)) : nullptr;
    if (at == nullptr)
        at = screen();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // The frame is taken off because SetPlace positions the client area. With margins of 8 left,
    // right and below and 31 above, a free area of 1920 by 1040 at 0,0 becomes 1904 by 1001 at
    // 8,31.
    const QRect free = at->availableGeometry().marginsRemoved(frame);
    return {free.x(), free.y(), free.width(), free.height()};
}

// The size is the client area's, as in Place. Without a position only the size changes.
void TGUITestRunner::SetPlace(runner::TSize size, std::optional<runner::TPoint> position) {
    if (position)
        setGeometry(position->x, position->y, size.width, size.height);
    else
        resize(size.width, size.height);
}

// Starting a timer that already runs restarts it with the new interval.
void TGUITestRunner::StartTimer(runner::TRunnerTimer which, std::chrono::milliseconds interval) {
    Timer(which)->start(interval);
}

void TGUITestRunner::StopTimer(runner::TRunnerTimer which) {
    Timer(which)->stop();
}

void TGUITestRunner::RunEnded() {
    emit RunFinished();
}

} // namespace calvaro::testkit
