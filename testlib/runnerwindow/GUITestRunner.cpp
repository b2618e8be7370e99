/*
 * Shows a test model in a Qt window and passes the user's choices back to it. The constructor
 * fills the tree, loads the settings and only then connects the signals. A run starts in Run, goes
 * on in Advance at each tick of a zero-interval timer, and ends in Finish, reached from Advance or
 * from Stop. The model reports through two callbacks, ShowStart and ShowOutcome, which find the
 * test's tree item by its full name. The model holds checks, filter and counts; the tree, the bar
 * and the labels are redrawn from it.
 */
#include "testlib/runnerwindow/GUITestRunner.h"

#include "testlib/runner/RunnerModel.h"
#include "testlib/runner/RunnerTexts.h"
#include "testlib/runner/SettingsFile.h"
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
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>

namespace calvaro::testkit {

namespace {

using runner::TRunnerModel;

// Where the full message, the place and the text to copy of a problem are kept on its item.
constexpr int kMessageRole = Qt::UserRole;
constexpr int kPlaceRole = Qt::UserRole + 1;
constexpr int kCopyRole = Qt::UserRole + 2;
// Where the full name of a test, or the name of a suite, is kept on its tree item.
constexpr int kNameRole = Qt::UserRole;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A string view need not end in a zero, so its size is passed along.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

TGUITestRunner::TGUITestRunner(const std::string& settingsPath, QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::GUITestRunner>())
    , model_(std::make_unique<TRunnerModel>(TRegisteredTests::List()))
    , settingsFile_(std::make_unique<runner::TSettingsFile>(settingsPath))
    , runTimer_(new QTimer(this))
    , clockTimer_(new QTimer(this)) {
    ReportAsFrame(staticMetaObject);
    ui_->setupUi(this);
    // The filter's clear button, which the line edit makes, has no name of its own.
    for (QToolButton* clear : ui_->filterEdit->findChildren<QToolButton*>()) {
        clear->setAccessibleName(QStringLiteral("Clear the filter"));
        clear->setToolTip(clear->accessibleName());
    }
    ui_->testTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui_->testTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->testTree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Off, or the last column would also take spare width, which is meant for the names in column
    // 0.
    ui_->testTree->header()->setStretchLastSection(false);
    ui_->problemList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setStretchLastSection(true);
    // The tree and the settings are shown before any signal is connected, so setting the boxes
    // here does not write back to the model.
    FillTree();
    ShowProgress();
    SetFailed(false);
    LoadSettings();
    model_->SetOnTestStart([this](const std::string& name) { ShowStart(name); });
    model_->SetOnTestEnd([this](const TTestOutcome& outcome) { ShowOutcome(outcome); });
    // A run goes on between the window's events, a bounded step at a time.
    runTimer_->setInterval(0);
    connect(runTimer_, &QTimer::timeout, this, &TGUITestRunner::Advance);
    // The time of the run goes on while a test runs, not only as tests end.
    clockTimer_->setInterval(runner::kClockInterval);
    connect(clockTimer_, &QTimer::timeout, this,
            [this] { ui_->timeLabel->setText(Text(runner::TimeText(model_->Seconds()))); });
    connect(ui_->runAllButton, &QPushButton::clicked, this, &TGUITestRunner::RunAll);
    connect(ui_->runCheckedButton, &QPushButton::clicked, this, &TGUITestRunner::RunChecked);
    connect(ui_->runSelectedButton, &QPushButton::clicked, this, &TGUITestRunner::RunSelected);
    connect(ui_->stopButton, &QPushButton::clicked, this, &TGUITestRunner::Stop);
    connect(ui_->checkAllButton, &QPushButton::clicked, this, &TGUITestRunner::CheckAll);
    connect(ui_->checkNoneButton, &QPushButton::clicked, this, &TGUITestRunner::CheckNone);
    connect(ui_->checkFailedButton, &QPushButton::clicked, this, &TGUITestRunner::CheckFailed);
    connect(ui_->copyButton, &QPushButton::clicked, this, &TGUITestRunner::CopyProblem);
    connect(ui_->failIfNoChecksBox, &QCheckBox::toggled, this,
            [this](bool on) { model_->SetFailsOnNoChecks(on); });
    connect(ui_->filterEdit, &QLineEdit::textChanged, this, &TGUITestRunner::ApplyFilter);
    // Suites are skipped: their box follows from their tests' boxes, and clicking it changes
    // those, each with a signal of its own. The signal also comes for a new text or colour during
    // a run; the box is then unchanged and the model is told the same value again.
    connect(ui_->testTree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (item->parent())
            model_->SetChecked(NameOf(item), item->checkState(0) == Qt::Checked);
    });
    connect(ui_->testTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        ui_->runSelectedButton->setEnabled(item && !IsRunning());
    });
    // A double-click runs a suite and leaves it open on its results.
    ui_->testTree->setExpandsOnDoubleClick(false);
    connect(ui_->testTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // RunSelected takes the tree's current item, so the clicked one has to become current
        // first.
        ui_->testTree->setCurrentItem(item);
        item->setExpanded(true);
        RunSelected();
    });
    connect(ui_->problemList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowProblem(current); });
    auto* copy = new QShortcut(QKeySequence::Copy, ui_->problemList);
    // Limits the shortcut to the list, so that the copy keys in the message view still copy the
    // text marked there.
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &TGUITestRunner::CopyProblem);
}

// Defined here, where the types held by the unique pointers are complete; the header only declares
// them.
TGUITestRunner::~TGUITestRunner() = default;

bool TGUITestRunner::IsRunning() const noexcept {
    return model_->IsRunning();
}

// Reads the stored name, not the shown text: a test's item shows its name without the suite, which
// would not find it in testItems_.
std::string TGUITestRunner::NameOf(const QTreeWidgetItem* item) {
    return item->data(0, kNameRole).toString().toStdString();
}

// Adds one top-level item per suite, in the order of the model's list. ApplyFilter pairs items and
// suites by index, so the tree must not be sorted or get other top-level items.
void TGUITestRunner::FillTree() {
    for (const TRegisteredSuite& suite : model_->Suites()) {
        auto* suiteItem = new QTreeWidgetItem(ui_->testTree, {Text(suite.name)});
        // With the automatic tristate a suite's box is checked, empty or partly checked as its
        // tests are, so no code here sets it.
        suiteItem->setFlags(suiteItem->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        suiteItem->setData(0, kNameRole, Text(suite.name));
        for (const std::string& test : suite.tests) {
            auto* testItem = new QTreeWidgetItem(suiteItem, {Text(test)});
            testItem->setFlags(testItem->flags() | Qt::ItemIsUserCheckable);
            const std::string fullName = TRunnerModel::FullName(suite, test);
            testItem->setData(0, kNameRole, Text(fullName));
            // The tree owns the items; the map only points to them, and they must stay in the tree
            // as long as it does.
            testItems_[fullName] = testItem;
        }
    }
    ShowChecks();
    ui_->testTree->expandAll();
}

// Copies the model's checks to the tree, so the model has to be changed before this is called.
// Only tests are set; the suites' boxes follow.
void TGUITestRunner::ShowChecks() {
    for (auto& [name, item] : testItems_)
        item->setCheckState(0, model_->IsChecked(name) ? Qt::Checked : Qt::Unchecked);
}

// The model gets the filter first, since it then answers what is shown. Items are hidden, not
// removed, so they keep their checks and results, and testItems_ stays valid.
void TGUITestRunner::ApplyFilter(const QString& text) {
    model_->SetFilter(text.toStdString());
    for (auto& [name, item] : testItems_)
        item->setHidden(!model_->IsShown(name));
    for (int i = 0; i < ui_->testTree->topLevelItemCount(); ++i)
        ui_->testTree->topLevelItem(i)->setHidden(
            !model_->IsSuiteShown(model_->Suites()[static_cast<std::size_t>(i)]));
    ShowProgress();
}

void TGUITestRunner::ShowProgress() {
    const runner::TProgress progress = model_->Progress();
    // The range goes before the value, because the bar ignores a value outside its range: with a
    // maximum of 5 left from before, a value of 8 would be dropped.
    ui_->progressBar->setRange(0, progress.Maximum());
    ui_->progressBar->setValue(progress.done);
    ui_->progressBar->setFormat(Text(runner::ProgressText(progress.done, progress.total)));
}

void TGUITestRunner::RunAll() {
    Run(model_->AllToRun());
}

void TGUITestRunner::RunChecked() {
    Run(model_->CheckedToRun());
}

// The current item may be a suite or a test; the model works out from the stored name which tests
// that means. With no current item nothing runs.
void TGUITestRunner::RunSelected() {
    if (QTreeWidgetItem* item = ui_->testTree->currentItem())
        Run(model_->SelectedToRun(NameOf(item)));
}

void TGUITestRunner::Run(std::vector<std::string> fullNames) {
    // The disabled buttons are not the only way in: a double-click on the tree or a direct call of
    // a slot can come during a run.
    if (IsRunning())
        return;
    // Clears the results of all tests, also of those not in this run, so that the tree never mixes
    // two runs.
    for (auto& [name, item] : testItems_) {
        item->setText(1, QString());
        item->setData(1, Qt::ForegroundRole, QVariant());
        item->setText(2, QString());
    }
    ui_->problemList->clear();
    ui_->messageView->clear();
    ui_->placeLabel->clear();
    SetFailed(false);
    model_->Start(std::move(fullNames));
    // After Start, so that the bar takes its total from the new run.
    ShowProgress();
    for (QPushButton* button : {ui_->runAllButton, ui_->runCheckedButton, ui_->runSelectedButton})
        button->setEnabled(false);
    ui_->stopButton->setEnabled(true);
    ShowCounts();
    runTimer_->start();
    clockTimer_->start();
}

void TGUITestRunner::Advance() {
    if (!model_->Advance())
        Finish();
}

void TGUITestRunner::Stop() {
    // Lets closeEvent call this at any time; without a run, RunFinished is not emitted.
    if (!IsRunning())
        return;
    for (const std::string& name : model_->Stop()) {
        // Throws if the name has no item, so the tests the model returns must be among those
        // FillTree added.
        QTreeWidgetItem* item = testItems_.at(name);
        item->setText(1, Text(runner::kNotRunText));
        item->setForeground(1, PendingColor());
    }
    Finish();
}

// The common end of a run that is complete and of one that was stopped. The timers stop first, so
// no further step follows, and the signal goes out last, when the window already shows the final
// state.
void TGUITestRunner::Finish() {
    runTimer_->stop();
    clockTimer_->stop();
    ShowCounts();
    ui_->runAllButton->setEnabled(true);
    ui_->runCheckedButton->setEnabled(true);
    // The selection may have changed during the run, while the button was kept off, so it is
    // looked up again.
    ui_->runSelectedButton->setEnabled(ui_->testTree->currentItem() != nullptr);
    ui_->stopButton->setEnabled(false);
    if (ui_->problemList->topLevelItemCount() > 0)
        ui_->problemList->setCurrentItem(ui_->problemList->topLevelItem(0));
    emit RunFinished();
}

void TGUITestRunner::ShowCounts() {
    ui_->runLabel->setText(Text(runner::RunCountText(model_->RunCount())));
    ui_->failuresLabel->setText(Text(runner::FailureCountText(model_->FailureCount())));
    ui_->errorsLabel->setText(Text(runner::ErrorCountText(model_->ErrorCount())));
    ui_->timeLabel->setText(Text(runner::TimeText(model_->Seconds())));
}

void TGUITestRunner::ShowStart(const std::string& fullName) {
    if (auto found = testItems_.find(fullName); found != testItems_.end()) {
        found->second->setText(1, Text(runner::kRunningText));
        found->second->setForeground(1, PendingColor());
    }
}

void TGUITestRunner::CheckAll() {
    model_->CheckAll();
    ShowChecks();
}

void TGUITestRunner::CheckNone() {
    model_->CheckNone();
    ShowChecks();
}

void TGUITestRunner::CheckFailed() {
    model_->CheckFailed();
    ShowChecks();
}

// With nothing selected the clipboard keeps what it had.
void TGUITestRunner::CopyProblem() {
    if (QTreeWidgetItem* item = ui_->problemList->currentItem())
        QGuiApplication::clipboard()->setText(item->data(0, kCopyRole).toString());
}

// Called as each test ends. One outcome can add several rows to the problem list, or none, each
// carrying its full message, place and text to copy for later use.
void TGUITestRunner::ShowOutcome(const TTestOutcome& outcome) {
    if (auto found = testItems_.find(outcome.FullName()); found != testItems_.end()) {
        found->second->setText(1, Text(runner::StatusText(outcome.status)));
        found->second->setForeground(1, StatusColor(outcome.status));
        found->second->setText(2, Text(runner::SecondsText(outcome.seconds)));
    }
    for (const runner::TProblemRow& row : runner::ProblemRows(outcome)) {
        auto* item = new QTreeWidgetItem(ui_->problemList,
                                         {Text(row.test), Text(row.kind), Text(row.summary)});
        item->setData(0, kMessageRole, Text(row.message));
        item->setData(0, kPlaceRole, Text(row.place));
        item->setData(0, kCopyRole, Text(row.copy));
    }
    ShowProgress();
    // Only ever turns the bar red: one error followed by ten passes still gives a sum of 1. Run
    // sets it back.
    if (model_->FailureCount() + model_->ErrorCount() > 0)
        SetFailed(true);
    ShowCounts();
}

// A null item, when nothing is selected, empties both views and turns the copy button off.
void TGUITestRunner::ShowProblem(QTreeWidgetItem* item) {
    ui_->copyButton->setEnabled(item != nullptr);
    ui_->messageView->setPlainText(item ? item->data(0, kMessageRole).toString() : QString());
    ui_->placeLabel->setText(item ? item->data(0, kPlaceRole).toString() : QString());
}

void TGUITestRunner::ShowStatus(const QString& text) {
    // Its name says what it is; what it says is its description.
    ui_->statusLabel->setText(text);
    ui_->statusLabel->setAccessibleDescription(text);
}

void TGUITestRunner::SetFailed(bool failed) {
    // The property makes the state readable from outside; the colour comes from the style sheet
    // alone, which does not look at it.
    ui_->progressBar->setProperty("failed", failed);
    ui_->progressBar->setStyleSheet(ProgressBarStyle(failed));
}

void TGUITestRunner::LoadSettings() {
    const runner::TRunnerSettings saved = settingsFile_->Load();
    // Without its settings the window starts with its defaults and says so, once.
    if (!settingsFile_->Problem().empty())
        ShowStatus(Text(runner::SettingsNotSavedText(settingsFile_->Problem())));
    model_->ApplySettings(saved);
    // Read back from the model, not from the saved settings, so the box shows what is in force.
    ui_->failIfNoChecksBox->setChecked(model_->FailsOnNoChecks());
    ShowChecks();

    // On the screen it was on, else on the one it would open on; whatever was saved, it fits.
    QScreen* screen = saved.position
                          ? QGuiApplication::screenAt(QPoint(saved.position->x, saved.position->y))
                          : nullptr;
    // Null when no position was saved, or when it lies on no present screen, such as one since
    // unplugged.
    if (screen == nullptr)
        screen = this->screen();
    // Makes the native window before it is shown; without it there would be no window handle to
    // ask for the frame's margins.
    create();
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect free = screen->availableGeometry();
    // The size set by resize leaves out the frame, so the frame is taken off the room first: 1920
    // pixels with 8 on each side leave 1904.
    const runner::TPlace place =
        runner::PlaceWindow(saved, {free.x(), free.y(), free.width() - frame.left() - frame.right(),
                                    free.height() - frame.top() - frame.bottom()});
    resize(place.size.width, place.size.height);
    if (place.position)
        move(place.position->x, place.position->y);
}

// Adds the window's place to the model's settings. The position counts the frame and the size does
// not, just as move and resize take them in LoadSettings, so the window does not drift or grow
// from one start to the next.
void TGUITestRunner::SaveSettings() {
    runner::TRunnerSettings settings = model_->Settings();
    settings.position = runner::TPoint{pos().x(), pos().y()};
    settings.size = runner::TSize{width(), height()};
    // The window is closing: nothing is left to show it in but standard error.
    if (const std::string why = settingsFile_->Save(settings); !why.empty())
        std::fprintf(stderr, "CalvaroTests: %s\n", runner::SettingsNotSavedText(why).c_str());
}

void TGUITestRunner::closeEvent(QCloseEvent* event) {
    // Ends a run first, so its tests are marked as not run and RunFinished is still emitted before
    // the settings are written.
    Stop();
    SaveSettings();
    event->accept();
}

} // namespace calvaro::testkit
