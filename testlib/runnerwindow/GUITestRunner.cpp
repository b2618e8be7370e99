#include "testlib/runnerwindow/GUITestRunner.h"

#include "testlib/testkit/RegisteredTests.h"
#include "testlib/testkit/RunOptions.h"
#include "ui_GUITestRunner.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QSettings>
#include <QStringList>

namespace testkit {

namespace {

const QString kFailsOnNoChecksKey = QStringLiteral("Options/FailIfNoChecksExecuted");
const QString kUncheckedKey = QStringLiteral("Tests/Unchecked");
const QString kSizeKey = QStringLiteral("Window/Size");

const QColor kPassedColor(0x2e, 0x8b, 0x57);
const QColor kFailedColor(0xc0, 0x39, 0x2b);

// Where the full message and the place of a problem are kept on its list item.
constexpr int kMessageRole = Qt::UserRole;
constexpr int kPlaceRole = Qt::UserRole + 1;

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

} // namespace

TGUITestRunner::TGUITestRunner(QSettings& settings, QWidget* parent)
    : QWidget(parent)
    , ui_(std::make_unique<Ui::GUITestRunner>())
    , settings_(settings) {
    ui_->setupUi(this);
    ui_->testTree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    ui_->problemList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ui_->problemList->header()->setStretchLastSection(true);
    FillTree();
    SetFailed(false);
    LoadSettings();

    recorder_.SetOnTestEnd([this](const TTestOutcome& outcome) { ShowOutcome(outcome); });
    connect(ui_->runAllButton, &QPushButton::clicked, this, &TGUITestRunner::RunAll);
    connect(ui_->runCheckedButton, &QPushButton::clicked, this, &TGUITestRunner::RunChecked);
    connect(ui_->problemList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { ShowProblem(current); });
}

TGUITestRunner::~TGUITestRunner() = default;

void TGUITestRunner::FillTree() {
    for (const TRegisteredSuite& suite : TRegisteredTests::List()) {
        auto* suiteItem = new QTreeWidgetItem(ui_->testTree, {Text(suite.name)});
        suiteItem->setFlags(suiteItem->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        for (const std::string& test : suite.tests) {
            auto* testItem = new QTreeWidgetItem(suiteItem, {Text(test)});
            testItem->setFlags(testItem->flags() | Qt::ItemIsUserCheckable);
            testItem->setCheckState(0, Qt::Checked);
            const std::string fullName = suite.name + "." + test;
            testItems_[fullName] = testItem;
            order_.push_back(fullName);
        }
    }
    ui_->testTree->expandAll();
}

void TGUITestRunner::RunAll() {
    Run(order_);
}

void TGUITestRunner::RunChecked() {
    std::vector<std::string> checked;
    for (const std::string& name : order_)
        if (testItems_.at(name)->checkState(0) == Qt::Checked)
            checked.push_back(name);
    Run(checked);
}

void TGUITestRunner::Run(const std::vector<std::string>& fullNames) {
    for (auto& [name, item] : testItems_) {
        item->setText(1, QString());
        item->setData(1, Qt::ForegroundRole, QVariant());
    }
    ui_->problemList->clear();
    ui_->messageView->clear();
    ui_->placeLabel->clear();
    ui_->progressBar->setRange(0, static_cast<int>(fullNames.size()));
    ui_->progressBar->setValue(0);
    SetFailed(false);

    TRunOptions::SetFailsOnNoChecksExecuted(ui_->failIfNoChecksBox->isChecked());
    TRegisteredTests::Run(fullNames, recorder_);

    ui_->runLabel->setText(QStringLiteral("Tests run: %1").arg(recorder_.RunCount()));
    ui_->failuresLabel->setText(QStringLiteral("Failures: %1").arg(recorder_.FailureCount()));
    ui_->errorsLabel->setText(QStringLiteral("Errors: %1").arg(recorder_.ErrorCount()));
    if (ui_->problemList->topLevelItemCount() > 0)
        ui_->problemList->setCurrentItem(ui_->problemList->topLevelItem(0));
}

void TGUITestRunner::ShowOutcome(const TTestOutcome& outcome) {
    if (auto found = testItems_.find(outcome.FullName()); found != testItems_.end()) {
        found->second->setText(1, StatusText(outcome.status));
        found->second->setForeground(1, StatusColor(outcome.status));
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
        outcome.status == TTestOutcome::Status::Error)
        SetFailed(true);
}

void TGUITestRunner::ShowProblem(QTreeWidgetItem* item) {
    ui_->messageView->setPlainText(item ? item->data(0, kMessageRole).toString() : QString());
    ui_->placeLabel->setText(item ? item->data(0, kPlaceRole).toString() : QString());
}

void TGUITestRunner::SetFailed(bool failed) {
    ui_->progressBar->setProperty("failed", failed);
    ui_->progressBar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: %1; }")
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
    SaveSettings();
    event->accept();
}

} // namespace testkit
