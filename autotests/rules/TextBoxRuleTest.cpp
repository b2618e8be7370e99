// What a text box does on its own as it gains and loses the focus, is written and is edited,
// in every window.
#include "view/rules/TextBoxRule.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

using calvaro::BoxOutcome;
using calvaro::FocusReason;
using calvaro::TTextBoxRule;

// In and Out go to FocusIn and FocusOut with the step's reason; Write goes to Written, which takes
// none.
enum class Event : std::uint8_t { In, Out, Write };

// For a Write step the reason is never read; the tables put Program there only to fill the place.
struct Step {
    Event event;
    FocusReason reason;
    BoxOutcome outcome;
};

// The steps run in order on one rule, so an expected outcome may depend on the steps before it.
struct Story {
    const char* fault;
    std::vector<Step> steps;
};

constexpr BoxOutcome kNothing{};
constexpr BoxOutcome kSelect{.selectAll = true};
constexpr BoxOutcome kFromStart{.showFromStart = true};

// Coming in by Window selects on a fresh rule, but not straight after going out by Window. That
// memory lasts for one return: Out Window, In Window, Out Keyboard, In Window gives nothing,
// nothing, kFromStart, kSelect. Coming in by Popup clears it too, so a later In by Window selects
// again.
TEST(TextBoxRule, SelectsOnEveryWayInButAClickAndShowsTheStartOnceLeftOrWritten) {
    using enum FocusReason;
    using enum Event;
    // clang-format off
    const Story stories[] = {
        {"Tab in does not select",                     {{In, Keyboard, kSelect}}},
        {"the program's focus does not select",        {{In, Program, kSelect}}},
        {"a click selects over the cursor it placed",  {{In, Click, kNothing}}},
        {"a closing pop-up selects",                   {{In, Popup, kNothing}}},
        {"the first activation does not select",       {{In, Window, kSelect}}},
        {"Tab out keeps the end in sight, the tip old", {{In, Keyboard, kSelect}, {Out, Keyboard, kFromStart}}},
        {"a click elsewhere keeps the end in sight",   {{In, Click, kNothing}, {Out, Click, kFromStart}}},
        {"an opening pop-up moves the view",           {{In, Click, kNothing}, {Out, Popup, kNothing}}},
        {"the return of the window selects",           {{In, Click, kNothing}, {Out, Window, kNothing},
                                                        {In, Window, kNothing}}},
        {"leaving with the window is remembered past the return",
                                                       {{In, Keyboard, kSelect}, {Out, Window, kNothing},
                                                        {In, Window, kNothing}, {Out, Keyboard, kFromStart},
                                                        {In, Window, kSelect}}},
        {"a pop-up forgets the window was left",       {{Out, Window, kNothing}, {In, Popup, kNothing},
                                                        {Out, Popup, kNothing}, {In, Window, kSelect}}},
        {"a written text shown from its end, its tip old", {{Write, Program, kFromStart}}},
        {"a write while focused forgets the way in",   {{In, Click, kNothing}, {Write, Program, kFromStart},
                                                        {Out, Keyboard, kFromStart}}},
    };
    // clang-format on
    for (const Story& story : stories) {
        SCOPED_TRACE(story.fault);
        // A new rule for each story keeps the remembered way out of one from changing the next.
        TTextBoxRule rule;
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& s = story.steps[i];
            // Written is called on the class, not on this rule, so a write has no access to what
            // the rule remembers about focus.
            const BoxOutcome outcome = s.event == In    ? rule.FocusIn(s.reason)
                                       : s.event == Out ? rule.FocusOut(s.reason)
                                                        : TTextBoxRule::Written();
            // Both flags are checked at every step, so a step expecting kSelect also fails if the
            // view is moved to the start.
            EXPECT_EQ(outcome.selectAll, s.outcome.selectAll) << "step " << i;
            EXPECT_EQ(outcome.showFromStart, s.outcome.showFromStart) << "step " << i;
        }
    }
}

} // namespace
