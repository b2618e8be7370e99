#include "testlib/runnerwindow/GUITestRunner.h"

#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/TestRun.h"
#include "ui_GUITestRunner.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QSettings>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <chrono>

namespace calvaro::testkit {

namespace {

const QString kFailsOnNoChecksKey = QStringLiteral("Options/FailIfNoChecksExecuted");
const QString kUncheckedKey = QStringLiteral("Tests/Unchecked");
const QString kSizeKey = QStringLiteral("Window/Size");

// Both light enough for the bar's black text to keep a contrast of at least 4.5:1 (4.95:1
// on the green, 5.5:1 on the red).
const QColor kPassedColor(0x2e, 0x8b, 0x57);
const QColor kFailedColor(0xe7, 0x4c, 0x3c);

// Where the full message and the place of a problem are kept on its list item.
constexpr int kMessageRole = Qt::UserRole;
constexpr int kPlaceRole = Qt::UserRole + 1;
// Where a test's full name is kept on its tree item.
constexpr int kFullNameRole = Qt::UserRole;

// How long one step of a run may keep the window from its events.
constexpr std::chrono::milliseconds kRunStep(10);

QString Seconds(double seconds) {
    return QString::number(seconds, 'f', 3) + QStringLiteral(" s");
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString StatusText(TTestOutcome::Status status) {
    switch (status) {
    case TTestOutcome::Status::Passed:
        return QStringLiteral("OK");
    case TTestOutcome::Status::Failed:
        return QStringLiteral("Failure");
    case TTestOutcome::Status::Error:
        return QStringLiteral("Error");
    case TTestOutcome::Status::Skipped:
        return QStringLiteral("Skipped");
    }
    return {};
}

QColor StatusColor(TTestOutcome::Status status) {
    switch (status) {
    case TTestOutcome::Status::Passed:
        return kPassedColor;
    case TTestOutcome::Status::Failed:
    case TTestOutcome::Status::Error:
        return kFailedColor;
    case TTestOutcome::Status::Skipped:
        break;
    }
    return QColor(Qt::gray);
}

// Why the settings cannot be kept, empty when they can: a file that cannot be read, that is
// no file, or that cannot be written, or a folder in which it cannot be made. Looked at
// before anything is read, so that a file that cannot be kept is neither read nor written.
QString SettingsProblem(const QSettings& settings) {
    const QFileInfo file(settings.fileName());
    if (settings.status() != QSettings::NoError)
        return file.filePath() + QStringLiteral(" cannot be read");
    if (file.exists() && !file.isFile())
        return file.filePath() + QStringLiteral(" is no file");
    if (file.exists())
        return file.isWritable() ? QString()
                                 : file.filePath() + QStringLiteral(" cannot be written");
    // The folders that QSettings would make, up to the first one there.
    QFileInfo folder(file.absolutePath());
    while (!folder.exists() && !folder.isRoot())
        folder = QFileInfo(folder.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return file.filePath() + QStringLiteral(" cannot be made in ") + folder.filePath();
    return {};
}

} // namespace

TGUITestRunner::TGUITestRunner(QSettings& settings, QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::GUITestRunner>())
    , settings_(settings)
    , runTimer_(new QTimer(this)) {
    ui_->setupUi(this);
    ui_->testTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui_->testTree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->testTree->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    ui_->testTree->header()->setStretchLastSection(false);
    ui_->problemList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setStretchLastSection(true);
    FillTree();
    ShowTestsToRun();
    SetFailed(false);
    // Without its settings the window starts with its defaults and says so, once.
    const QString settingsProblem = SettingsProblem(settings_);
    keepsSettings_ = settingsProblem.isEmpty();
    if (keepsSettings_)
        LoadSettings();
    else
        ui_->statusLabel->setText(QStringLiteral("Settings not saved: ") + settingsProblem);

    // A run goes on between the window's events, a bounded step at a time.
    runTimer_->setInterval(0);
    connect(runTimer_, &QTimer::timeout, this, &TGUITestRunner::Advance);
    connect(ui_->runAllButton, &QPushButton::clicked, this, &TGUITestRunner::RunAll);
    connect(ui_->runCheckedButton, &QPushButton::clicked, this, &TGUITestRunner::RunChecked);
    connect(ui_->runSelectedButton, &QPushButton::clicked, this, &TGUITestRunner::RunSelected);
    connect(ui_->stopButton, &QPushButton::clicked, this, &TGUITestRunner::Stop);
    connect(ui_->checkAllButton, &QPushButton::clicked, this, &TGUITestRunner::CheckAll);
    connect(ui_->checkNoneButton, &QPushButton::clicked, this, &TGUITestRunner::CheckNone);
    connect(ui_->checkFailedButton, &QPushButton::clicked, this, &TGUITestRunner::CheckFailed);
    connect(ui_->copyButton, &QPushButton::clicked, this, &TGUITestRunner::CopyProblem);
    connect(ui_->filterEdit, &QLineEdit::textChanged, this, &TGUITestRunner::ApplyFilter);
    connect(ui_->testTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        ui_->runSelectedButton->setEnabled(item && !IsRunning());
    });
    connect(ui_->testTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        ui_->testTree->setCurrentItem(item);
        RunSelected();
    });
    connect(ui_->problemList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowProblem(current); });
    auto* copy = new QShortcut(QKeySequence::Copy, ui_->problemList);
    copy->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, &TGUITestRunner::CopyProblem);
}

TGUITestRunner::~TGUITestRunner() = default;

bool TGUITestRunner::IsRunning() const noexcept {
    return run_ && run_->Running();
}

void TGUITestRunner::FillTree() {
    for (const TRegisteredSuite& suite : TRegisteredTests::List()) {
        auto* suiteItem = new QTreeWidgetItem(ui_->testTree, {Text(suite.name)});
        suiteItem->setFlags(suiteItem->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const std::string& test : suite.tests) {
            auto* testItem = new QTreeWidgetItem(suiteItem, {Text(test)});
            testItem->setFlags(testItem->flags() | Qt::ItemIsUserCheckable);
            testItem->setCheckState(0, Qt::Checked);
            const std::string fullName = suite.name + "." + test;
            testItem->setData(0, kFullNameRole, Text(fullName));
            testItems_[fullName] = testItem;
            order_.push_back(fullName);
        }
    }
    ui_->testTree->expandAll();
}

std::vector<std::string> TGUITestRunner::Shown() const {
    std::vector<std::string> shown;
    for (const std::string& name : order_)
        if (!testItems_.at(name)->isHidden())
            shown.push_back(name);
    return shown;
}

void TGUITestRunner::ApplyFilter(const QString& text) {
    for (const std::string& name : order_) {
        QTreeWidgetItem* item = testItems_.at(name);
        item->setHidden(!Text(name).contains(text, Qt::CaseInsensitive));
    }
    for (int i = 0; i < ui_->testTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* suite = ui_->testTree->topLevelItem(i);
        bool anyShown = false;
        for (int j = 0; j < suite->childCount(); ++j)
            anyShown = anyShown || !suite->child(j)->isHidden();
        suite->setHidden(!anyShown);
    }
    if (!run_)
        ShowTestsToRun();
}

void TGUITestRunner::ShowTestsToRun() {
    ui_->progressBar->setRange(0, static_cast<int>(Shown().size()));
    ui_->progressBar->setValue(0);
}

void TGUITestRunner::RunAll() {
    Run(Shown());
}

void TGUITestRunner::RunChecked() {
    std::vector<std::string> checked;
    for (const std::string& name : Shown())
        if (testItems_.at(name)->checkState(0) == Qt::Checked)
            checked.push_back(name);
    Run(checked);
}

void TGUITestRunner::RunSelected() {
    QTreeWidgetItem* item = ui_->testTree->currentItem();
    if (!item)
        return;
    std::vector<std::string> selected;
    if (item->parent()) {
        selected.push_back(item->data(0, kFullNameRole).toString().toStdString());
    } else {
        for (int i = 0; i < item->childCount(); ++i)
            if (!item->child(i)->isHidden())
                selected.push_back(item->child(i)->data(0, kFullNameRole).toString().toStdString());
    }
    Run(selected);
}

void TGUITestRunner::Run(const std::vector<std::string>& fullNames) {
    if (IsRunning())
        return;
    for (auto& [name, item] : testItems_) {
        item->setText(1, QString());
        item->setData(1, Qt::ForegroundRole, QVariant());
        item->setText(2, QString());
    }
    ui_->problemList->clear();
    ui_->messageView->clear();
    ui_->placeLabel->clear();
    ui_->progressBar->setRange(0, static_cast<int>(fullNames.size()));
    ui_->progressBar->setValue(0);
    SetFailed(false);
    failed_.clear();

    TRunSettings settings;
    settings.failsOnNoChecks = ui_->failIfNoChecksBox->isChecked();
    settings.timeLimitSeconds = TRunSettings::TimeLimitFromEnvironment();
    run_ = std::make_unique<TTestRun>(fullNames, settings);
    run_->SetOnTestStart([this](const std::string& name) { ShowStart(name); });
    run_->SetOnTestEnd([this](const TTestOutcome& outcome) { ShowOutcome(outcome); });
    for (QPushButton* button : {ui_->runAllButton, ui_->runCheckedButton, ui_->runSelectedButton})
        button->setEnabled(false);
    ui_->stopButton->setEnabled(true);
    ShowCounts();
    runTimer_->start();
}

void TGUITestRunner::Advance() {
    if (!run_->Advance(kRunStep))
        Finish();
}

void TGUITestRunner::Stop() {
    if (!IsRunning())
        return;
    run_->Stop();
    for (const std::string& name : run_->NotRun()) {
        QTreeWidgetItem* item = testItems_.at(name);
        item->setText(1, QStringLiteral("Not run"));
        item->setForeground(1, QColor(Qt::gray));
    }
    Finish();
}

void TGUITestRunner::Finish() {
    runTimer_->stop();
    ShowCounts();
    ui_->runAllButton->setEnabled(true);
    ui_->runCheckedButton->setEnabled(true);
    ui_->runSelectedButton->setEnabled(ui_->testTree->currentItem() != nullptr);
    ui_->stopButton->setEnabled(false);
    if (ui_->problemList->topLevelItemCount() > 0)
        ui_->problemList->setCurrentItem(ui_->problemList->topLevelItem(0));
    emit RunFinished();
}

void TGUITestRunner::ShowCounts() {
    ui_->runLabel->setText(QStringLiteral("Tests run: %1").arg(run_->RunCount()));
    ui_->failuresLabel->setText(QStringLiteral("Failures: %1").arg(run_->FailureCount()));
    ui_->errorsLabel->setText(QStringLiteral("Errors: %1").arg(run_->ErrorCount()));
    ui_->timeLabel->setText(QStringLiteral("Time: ") + Seconds(run_->Seconds()));
}

void TGUITestRunner::ShowStart(const std::string& fullName) {
    if (auto found = testItems_.find(fullName); found != testItems_.end()) {
        found->second->setText(1, QStringLiteral("Running"));
        found->second->setForeground(1, QColor(Qt::gray));
    }
}

void TGUITestRunner::CheckAll() {
    for (auto& [name, item] : testItems_)
        item->setCheckState(0, Qt::Checked);
}

void TGUITestRunner::CheckNone() {
    for (auto& [name, item] : testItems_)
        item->setCheckState(0, Qt::Unchecked);
}

void TGUITestRunner::CheckFailed() {
    for (auto& [name, item] : testItems_) {
        const bool failed = std::find(failed_.begin(), failed_.end(), name) != failed_.end();
        item->setCheckState(0, failed ? Qt::Checked : Qt::Unchecked);
    }
}

void TGUITestRunner::CopyProblem() {
    QTreeWidgetItem* item = ui_->problemList->currentItem();
    if (!item)
        return;
    QString text = item->data(0, kMessageRole).toString();
    const QString place = item->data(0, kPlaceRole).toString();
    if (!place.isEmpty())
        text += QStringLiteral("\nat ") + place;
    QGuiApplication::clipboard()->setText(text);
}

void TGUITestRunner::ShowOutcome(const TTestOutcome& outcome) {
    if (auto found = testItems_.find(outcome.FullName()); found != testItems_.end()) {
        found->second->setText(1, StatusText(outcome.status));
        found->second->setForeground(1, StatusColor(outcome.status));
        found->second->setText(2, Seconds(outcome.seconds));
    }
    for (const TTestProblem& problem : outcome.problems) {
        const bool error = problem.kind == TTestProblem::Kind::Error;
        QString message = Text(problem.message);
        if (error && !problem.exceptionClass.empty())
            message = Text(problem.exceptionClass) + QStringLiteral(": ") + message;
        auto* item = new QTreeWidgetItem(
            ui_->problemList,
            {Text(outcome.FullName()), error ? QStringLiteral("Error") : QStringLiteral("Failure"),
             message.section(QLatin1Char('\n'), 0, 0)});
        item->setData(0, kMessageRole, message);
        item->setData(0, kPlaceRole, Text(problem.Place()));
    }
    ui_->progressBar->setValue(ui_->progressBar->value() + 1);
    if (outcome.status == TTestOutcome::Status::Failed ||
        outcome.status == TTestOutcome::Status::Error) {
        SetFailed(true);
        failed_.push_back(outcome.FullName());
    }
    ShowCounts();
}

void TGUITestRunner::ShowProblem(QTreeWidgetItem* item) {
    ui_->copyButton->setEnabled(item != nullptr);
    ui_->messageView->setPlainText(item ? item->data(0, kMessageRole).toString() : QString());
    ui_->placeLabel->setText(item ? item->data(0, kPlaceRole).toString() : QString());
}

void TGUITestRunner::SetFailed(bool failed) {
    ui_->progressBar->setProperty("failed", failed);
    ui_->progressBar->setStyleSheet(
        QStringLiteral("QProgressBar { color: black; selection-color: black; }"
                       " QProgressBar::chunk { background-color: %1; }")
            .arg((failed ? kFailedColor : kPassedColor).name()));
}

void TGUITestRunner::LoadSettings() {
    ui_->failIfNoChecksBox->setChecked(settings_.value(kFailsOnNoChecksKey, false).toBool());
    const QStringList unchecked = settings_.value(kUncheckedKey).toStringList();
    for (const QString& name : unchecked)
        if (auto found = testItems_.find(name.toStdString()); found != testItems_.end())
            found->second->setCheckState(0, Qt::Unchecked);
    const QSize size = settings_.value(kSizeKey).toSize();
    if (size.isValid())
        resize(size);
}

void TGUITestRunner::SaveSettings() {
    settings_.setValue(kFailsOnNoChecksKey, ui_->failIfNoChecksBox->isChecked());
    QStringList unchecked;
    for (const std::string& name : order_)
        if (testItems_.at(name)->checkState(0) != Qt::Checked)
            unchecked << Text(name);
    settings_.setValue(kUncheckedKey, unchecked);
    settings_.setValue(kSizeKey, size());
    settings_.sync();
}

void TGUITestRunner::closeEvent(QCloseEvent* event) {
    Stop();
    if (keepsSettings_)
        SaveSettings();
    event->accept();
}

} // namespace calvaro::testkit
