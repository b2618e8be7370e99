// A thousand clicks in a row on the real window, successes and failures mixed: each shows
// the right outcome, the window still answers, and the memory in use does not grow.
#include "autotests/stress/LiveAllocations.h"
#include "autotests/stress/WindowUnderStress.h"

#include <QLineEdit>
#include <cstdio>
#include <gtest/gtest.h>
#include <malloc.h>

namespace {

using calvaro::stress::CurrentLiveAllocations;
using calvaro::stress::LiveAllocations;
using calvaro::stress::WindowUnderStress;

struct Click {
    const char* first;
    const char* op;
    const char* second;
    const char* result; // nullptr: the click fails with `error`
    const char* error;
};

const Click kClicks[] = {
    {"2147483647", "Add", "1", "-2147483648", nullptr},
    {"10", "Div", "0", nullptr, "Error: Div by 0"},
    {"7", "Sub", "5", "2", nullptr},
    {"abc", "Add", "1", nullptr, "Error: ''abc'' is not a valid integer value"},
    {"-2147483648", "Div", "-1", "2147483648.00", nullptr},
    {"65536", "Mul", "65536", "0", nullptr},
    {"1", "Div", "3", "0.33", nullptr},
    {" $1F", "Sub", "-x10", "47", nullptr},
    {"2", "Mul", "12 ", nullptr, "Error: ''12 '' is not a valid integer value"},
};

class ThousandClicks : public WindowUnderStress {
protected:
    // Runs the clicks in turn, `count` in all; true when each showed the right outcome.
    bool Run(int count, bool paste = true) {
        QString shown = Result()->text();
        for (int i = 0; i < count; ++i) {
            const Click& c = kClicks[static_cast<std::size_t>(i) % std::size(kClicks)];
            Calculate(QLatin1String(c.first), c.op, QLatin1String(c.second), paste);
            const bool right =
                c.result
                    ? !ErrorBox()->isVisible() && Result()->text() == QLatin1String(c.result)
                    : ErrorBox()->isVisible() && ErrorBox()->text() == QLatin1String(c.error) &&
                          Result()->text() == shown;
            if (!right) {
                ADD_FAILURE() << "click " << i << " (" << c.first << " " << c.op << " " << c.second
                              << ") went wrong";
                return false;
            }
            if (c.result)
                shown = QLatin1String(c.result);
        }
        return true;
    }
};

TEST_F(ThousandClicks, EachShowsTheRightOutcomeAndTheWindowStillAnswers) {
    EXPECT_TRUE(Run(1000));
    EXPECT_TRUE(AnswersPostedEvents());
}

TEST_F(ThousandClicks, LeaveMemoryInUseAsItWas) {
    // A first round lets Qt fill its caches (fonts, glyphs, style) once.
    ASSERT_TRUE(Run(100, false));
    const LiveAllocations before = CurrentLiveAllocations();
    const std::size_t heapBefore = mallinfo2().uordblks;

    ASSERT_TRUE(Run(1000, false));

    const LiveAllocations after = CurrentLiveAllocations();
    const std::size_t heapAfter = mallinfo2().uordblks;
    // One block kept per click would be a thousand; allow Qt a few of its own.
    EXPECT_LT(after.blocks - before.blocks, 50) << before.blocks << " -> " << after.blocks;
    EXPECT_LT(after.bytes - before.bytes, 16 * 1024) << before.bytes << " -> " << after.bytes;
#if !defined(__SANITIZE_ADDRESS__)
    // The whole heap, Qt's own text buffers included (the sanitizer keeps a heap of its own).
    EXPECT_LT(static_cast<long long>(heapAfter) - static_cast<long long>(heapBefore), 16 * 1024)
        << heapBefore << " -> " << heapAfter;
#else
    static_cast<void>(heapBefore);
    static_cast<void>(heapAfter);
#endif
    std::printf("live blocks %lld -> %lld, bytes %lld -> %lld, heap %zu -> %zu\n", before.blocks,
                after.blocks, before.bytes, after.bytes, heapBefore, heapAfter);
}

} // namespace
