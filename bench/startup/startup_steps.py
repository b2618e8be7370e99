#!/usr/bin/env python3
"""Start-up breakdown: where each program's time to its first frame goes, step by step.

Starts a private Xvfb, runs each stamped program (calvaro_steps, quick_steps, bare_steps,
bare_quick_steps) --runs times, in turn, each run until its window's first expose, and prints
for every step the median wall-clock and processor time it took. The first step, "exec to static
initialisation", is the dynamic loader's work (measured from just before the program starts).

    startup_steps.py --steps calvaro_steps [quick_steps bare_steps bare_quick_steps] [--runs 20]
                     [--fontconfig-conf FILE]
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_bench import bench_environment  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "autotests", "e2e"))
from calvaro_e2e import E2EError, start_xvfb  # noqa: E402

LAST = "first show (expose)"


def one_run(program, env):
    started = time.monotonic_ns() // 1000
    child = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
    steps = []
    try:
        deadline = time.monotonic() + 30
        for line in child.stderr:
            fields = line.rstrip("\n").split("\t")
            if len(fields) == 3:
                steps.append((fields[0], int(fields[1]), int(fields[2])))
                if fields[0] == LAST:
                    break
            if time.monotonic() > deadline:
                raise RuntimeError("no first expose within 30 s")
    finally:
        child.terminate()
        try:
            child.wait(timeout=10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    if not steps or steps[-1][0] != LAST:
        raise RuntimeError(f"{program} ended before its first expose")
    rows = [("exec to static initialisation", steps[0][1] - started, steps[0][2])]
    for (_, wall0, cpu0), (name, wall1, cpu1) in zip(steps, steps[1:]):
        rows.append((name, wall1 - wall0, cpu1 - cpu0))
    rows.append(("total", steps[-1][1] - started, steps[-1][2]))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--steps", required=True, nargs="+", help="the stamped programs")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--fontconfig-conf", help="as in startup_bench.py")
    args = parser.parse_args()
    try:
        xvfb, display = start_xvfb(noreset=False)
    except E2EError as error:
        sys.exit(f"Xvfb: {error}")
    try:
        with bench_environment(display, args.fontconfig_conf) as env:
            runs = {program: [] for program in args.steps}
            for program in args.steps:
                one_run(program, env)  # file caches, fontconfig caches
            for _ in range(args.runs):
                for program in args.steps:
                    runs[program].append(one_run(program, env))
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait(timeout=10)
    for program, series in runs.items():
        print(f"{os.path.basename(program)}: {args.runs} runs, medians in ms")
        print(f"{'step':<34} {'wall':>7} {'CPU':>7}")
        for i, (name, _, _) in enumerate(series[0]):
            wall = statistics.median(run[i][1] for run in series) / 1000
            cpu = statistics.median(run[i][2] for run in series) / 1000
            print(f"{name:<34} {wall:>7.2f} {cpu:>7.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
