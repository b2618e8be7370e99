// The steps of the start-up breakdown's builds (calvaro_steps, quick_steps, bare_steps): each
// step of the start prints "<step>\t<monotonic us>\t<cpu us>" to stderr, and so does the first
// expose of a window, which follows its map. startup_steps.py turns them into a breakdown.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <cstdio>
#include <ctime>

namespace calvaro::bench {

inline long long Micros(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

inline void Stamp(const char* step) {
    std::fprintf(stderr, "%s\t%lld\t%lld\n", step, Micros(CLOCK_MONOTONIC),
                 Micros(CLOCK_PROCESS_CPUTIME_ID));
}

class FirstExpose : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType()) {
            Stamp("first show (expose)");
            std::fflush(stderr);
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }
};

inline void Step(const char* step) {
    Stamp(step);
    if (QCoreApplication::instance() != nullptr) {
        static FirstExpose* watcher = [] {
            auto* filter = new FirstExpose;
            QCoreApplication::instance()->installEventFilter(filter);
            return filter;
        }();
        static_cast<void>(watcher);
    }
}

// Right after the leak report's own start (priority 101); once, though every translation unit
// that includes this header lists it.
__attribute__((constructor(102))) inline void StaticStart() {
    static bool stamped = false;
    if (!stamped) {
        stamped = true;
        Stamp("static initialisation");
    }
}

// The steps that RunCalculatorProgram takes.
struct TStartupSteps {
    static void Step(const char* name) { bench::Step(name); }
};

} // namespace calvaro::bench

#define CALVARO_STARTUP_STEP(name) calvaro::bench::Step(name)
