/*
 * Turns the window's user actions and timer calls into calls on the runner model, then writes the
 * resulting state back through the view. Run sets stepping_ and starts two timers; the step timer
 * drives the model through OnTimer, the model reports tests back through Started and Ended, and
 * Finish closes the run whether it ran out or was stopped. problems_ mirrors the view's failure
 * list row for row, so a row number means the same in both. Open has to come first, since it
 * builds the tree whose items later calls address by key.
 */
#include "testlib/runner/RunnerPresenter.h"

namespace calvaro::runner {

using testkit::TRegisteredSuite;
using testkit::TTestOutcome;

TRunnerPresenter::TRunnerPresenter(IRunnerView& view, std::vector<TRegisteredSuite> suites,
                                   std::string settingsPath)
    : view_(view)
    , model_(std::move(suites))
    , file_(std::move(settingsPath)) {
    // The handlers capture this; the presenter cannot be copied, so that address stays right for
    // as long as the model inside it lives.
    model_.SetOnTestStart([this](const std::string& name) { Started(name); });
    model_.SetOnTestEnd([this](const TTestOutcome& outcome) { Ended(outcome); });
}

void TRunnerPresenter::Open() {
    std::vector<TTreeSuite> tree;
    for (const TRegisteredSuite& suite : model_.Suites()) {
        TTreeSuite& item = tree.emplace_back();
        item.key = suite.name;
        for (const std::string& test : suite.tests)
            item.tests.push_back({TRunnerModel::FullName(suite, test), test});
    }
    // The tree comes before the check marks: ShowTree leaves the boxes unchecked, and ShowChecks
    // needs items to mark.
    view_.ShowTree(tree);

    const TRunnerSettings saved = file_.Load();
    // Without its settings the window starts with its defaults and says so, once.
    view_.SetText(TRunnerText::Status,
                  file_.Problem().empty() ? std::string() : SettingsNotSavedText(file_.Problem()));
    // The saved option and checks go into the model first, because the calls below read them back
    // from it.
    model_.ApplySettings(saved);
    view_.SetOption(model_.FailsOnNoChecks());
    ShowChecks();
    ShowProgress();
    ShowCounts();
    ShowButtons();
    view_.SetText(TRunnerText::Message, {});
    view_.SetText(TRunnerText::Place, {});

    // On the screen it was on, else on the one it opens on; whatever was saved, it fits.
    const TPlace place = PlaceWindow(saved, view_.FreeArea(saved.position));
    view_.SetPlace(place.size, place.position);
}

std::string TRunnerPresenter::Close() {
    Stop();
    return Save();
}

std::string TRunnerPresenter::Save() {
    TRunnerSettings settings = model_.Settings();
    const TWindowPlace place = view_.Place();
    // A window maximised to 1920 by 1080 over a normal 760 by 640 keeps 760 by 640, so it does not
    // reopen as an ordinary window of full-screen size.
    const TClientArea& kept = place.maximised || place.minimised ? place.normal : place.shown;
    settings.position = kept.position;
    settings.size = kept.size;
    std::string why = file_.Save(settings);
    if (!why.empty())
        view_.SetText(TRunnerText::Status, SettingsNotSavedText(why));
    return why;
}

void TRunnerPresenter::RunAll() {
    Run(model_.AllToRun());
}

void TRunnerPresenter::RunChecked() {
    Run(model_.CheckedToRun());
}

void TRunnerPresenter::RunSelected() {
    // A selected item that the filter hides gives an empty list, which still starts a run: the old
    // results are cleared and the first step ends it.
    if (!selected_.empty())
        Run(model_.SelectedToRun(selected_));
}

void TRunnerPresenter::Run(std::vector<std::string> fullNames) {
    if (IsRunning())
        return;
    // The results of all tests are blanked, not just of those about to run, so a partial run
    // leaves no old result beside the new ones.
    for (const std::string& name : model_.Tests())
        view_.SetResult(name, {});
    problems_.clear();
    view_.ClearProblems();
    // Drops the selected row along with the list; otherwise shownProblem_ would still index the
    // emptied problems_ and Copy would read past its end.
    SelectProblem(-1);
    model_.Start(std::move(fullNames));
    // Set before ShowButtons, which reads it through IsRunning to disable the run buttons and
    // enable Stop.
    stepping_ = true;
    ShowProgress();
    ShowCounts();
    ShowButtons();
    // An interval of zero asks for the next step as soon as the window has handled its events;
    // each step holds it for about 10 ms at most.
    view_.StartTimer(TRunnerTimer::RunStep, std::chrono::milliseconds(0));
    view_.StartTimer(TRunnerTimer::Clock, kClockInterval);
}

void TRunnerPresenter::Stop() {
    if (!IsRunning())
        return;
    for (const std::string& name : model_.Stop())
        view_.SetResult(name, {std::string(kNotRunText), {}, kPendingColour});
    Finish();
}

void TRunnerPresenter::Finish() {
    // A timer's call already on its way finds the run over.
    stepping_ = false;
    view_.StopTimer(TRunnerTimer::RunStep);
    view_.StopTimer(TRunnerTimer::Clock);
    ShowProgress();
    ShowCounts();
    ShowButtons();
    // The first failure is shown at once.
    if (!problems_.empty())
        SelectProblem(0);
    // Comes last, so the view hears of the end when counts, buttons and the selected failure are
    // already final.
    view_.RunEnded();
}

// A late step call stops at stepping_, so a run is not finished twice; a late clock call merely
// rewrites the time.
void TRunnerPresenter::OnTimer(TRunnerTimer which) {
    if (which == TRunnerTimer::Clock)
        view_.SetText(TRunnerText::Time, TimeText(model_.Seconds()));
    else if (stepping_ && !model_.Advance())
        Finish();
}

void TRunnerPresenter::Started(const std::string& fullName) {
    view_.SetResult(fullName, {std::string(kRunningText), {}, kPendingColour});
}

void TRunnerPresenter::Ended(const TTestOutcome& outcome) {
    view_.SetResult(outcome.FullName(), {StatusText(outcome.status), SecondsText(outcome.seconds),
                                         StatusColour(outcome.status)});
    for (TProblemRow& row : ProblemRows(outcome)) {
        // The view gets the row before the move below empties its strings.
        view_.AddProblem(row);
        problems_.push_back(std::move(row));
    }
    ShowProgress();
    ShowCounts();
}

void TRunnerPresenter::CheckAll() {
    model_.CheckAll();
    ShowChecks();
    Save();
}

void TRunnerPresenter::CheckNone() {
    model_.CheckNone();
    ShowChecks();
    Save();
}

void TRunnerPresenter::CheckFailed() {
    model_.CheckFailed();
    ShowChecks();
    Save();
}

void TRunnerPresenter::SetChecked(const std::string& key, bool checked) {
    // The unchecked lists before and after are compared, so a click that changes nothing, such as
    // checking a suite whose shown tests are all checked, writes no file.
    const TRunnerSettings before = model_.Settings();
    for (const TRegisteredSuite& suite : model_.Suites()) {
        for (const std::string& test : suite.tests) {
            const std::string name = TRunnerModel::FullName(suite, test);
            if (name == key || (suite.name == key && model_.IsShown(name)))
                model_.SetChecked(name, checked);
        }
    }
    // The window's box shows what the runner says, changed or not.
    ShowChecks();
    if (model_.Settings().unchecked != before.unchecked)
        Save();
}

// With two of three tests checked a suite's box is partial; a filter that hides the unchecked one
// makes it checked, as two of two count.
void TRunnerPresenter::SetFilter(const std::string& text) {
    model_.SetFilter(text);
    for (const TRegisteredSuite& suite : model_.Suites()) {
        view_.SetItemShown(suite.name, model_.IsSuiteShown(suite));
        for (const std::string& test : suite.tests) {
            const std::string name = TRunnerModel::FullName(suite, test);
            view_.SetItemShown(name, model_.IsShown(name));
        }
    }
    // A suite's box speaks for its shown tests.
    ShowChecks();
    ShowProgress();
}

void TRunnerPresenter::SetOption(bool on) {
    if (on == model_.FailsOnNoChecks())
        return;
    model_.SetFailsOnNoChecks(on);
    Save();
}

void TRunnerPresenter::Select(const std::string& key) {
    selected_ = key;
    ShowButtons();
}

void TRunnerPresenter::Activate(const std::string& key) {
    Select(key);
    RunSelected();
}

void TRunnerPresenter::SelectProblem(int row) {
    // A row outside the list counts as none: with three problems, 3 becomes -1. So shownProblem_
    // is either -1 or a valid index, which Copy relies on.
    const bool shown = row >= 0 && row < static_cast<int>(problems_.size());
    shownProblem_ = shown ? row : -1;
    const TProblemRow* problem = shown ? &problems_[static_cast<std::size_t>(row)] : nullptr;
    view_.SelectProblem(shownProblem_);
    view_.SetText(TRunnerText::Message, problem ? problem->message : std::string());
    view_.SetText(TRunnerText::Place, problem ? problem->place : std::string());
    view_.SetEnabled(TRunnerButton::Copy, shown);
}

void TRunnerPresenter::Copy() {
    if (shownProblem_ >= 0)
        view_.CopyToClipboard(problems_[static_cast<std::size_t>(shownProblem_)].copy);
}

void TRunnerPresenter::ShowChecks() {
    for (const TRegisteredSuite& suite : model_.Suites()) {
        int shown = 0;
        int checked = 0;
        for (const std::string& test : suite.tests) {
            const std::string name = TRunnerModel::FullName(suite, test);
            view_.SetItemCheck(name, model_.IsChecked(name) ? TCheck::Checked : TCheck::Unchecked);
            if (model_.IsShown(name)) {
                ++shown;
                checked += model_.IsChecked(name) ? 1 : 0;
            }
        }
        // Zero is tested first, so a suite with no shown tests, where both counts are 0, reads as
        // unchecked instead of checked.
        view_.SetItemCheck(suite.name, checked == 0       ? TCheck::Unchecked
                                       : checked == shown ? TCheck::Checked
                                                          : TCheck::Partial);
    }
}

void TRunnerPresenter::ShowProgress() {
    const TProgress progress = model_.Progress();
    const bool failed = model_.FailureCount() + model_.ErrorCount() > 0;
    view_.SetProgress({progress.done, progress.Maximum(),
                       ProgressText(progress.done, progress.total),
                       failed ? kFailedColour : kPassedColour});
}

void TRunnerPresenter::ShowCounts() {
    view_.SetText(TRunnerText::RunCount, RunCountText(model_.RunCount()));
    view_.SetText(TRunnerText::Failures, FailureCountText(model_.FailureCount()));
    view_.SetText(TRunnerText::Errors, ErrorCountText(model_.ErrorCount()));
    view_.SetText(TRunnerText::Time, TimeText(model_.Seconds()));
}

// Has to follow a change of stepping_ or selected_; Copy depends on the selected problem and is
// switched in SelectProblem.
void TRunnerPresenter::ShowButtons() {
    const bool running = IsRunning();
    view_.SetEnabled(TRunnerButton::RunAll, !running);
    view_.SetEnabled(TRunnerButton::RunChecked, !running);
    view_.SetEnabled(TRunnerButton::RunSelected, !running && !selected_.empty());
    view_.SetEnabled(TRunnerButton::Stop, running);
}

} // namespace calvaro::runner
