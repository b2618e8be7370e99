#!/usr/bin/env python3
"""Whole-program start-up benchmark: Calvaro (and CalvaroQuick) against a bare Qt window with the
same controls.

Starts a private Xvfb (no window manager), then alternates the programs, each started
--runs times through StartupProbe, which measures the time from exec to the window being
mapped, the processor time used until then, and the resident memory (VmRSS) --settle ms
after that. Prints the medians and the
ratios; with --check, exits 1 when Calvaro is not within --goal times the bare window.
With --fontconfig-conf, every program sees the fonts that the file adds to the system's
fontconfig setup, as an installed package's configuration file would.

    startup_bench.py --probe P --calvaro C --bare B [--quick Q] [--runs 30] [--settle 300] [--check]
                     [--fontconfig-conf FILE]
"""
import argparse
import contextlib
import os
import signal
import statistics
import subprocess
import sys
import tempfile

# The X server start-up is the end-to-end harness's; its source tree stays free of bytecode.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "autotests", "e2e"))
from calvaro_e2e import E2EError, start_xvfb  # noqa: E402


@contextlib.contextmanager
def bench_environment(display, fontconfig_conf=None):
    """The environment of a measured program: the private display, no session bus, and the
    system's fontconfig setup, with fontconfig_conf added to it when given."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("DBUS_", "AT_SPI_", "QT_", "WAYLAND_", "FONTCONFIG_"))}
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb")
    if fontconfig_conf is None:
        yield env
        return
    with tempfile.TemporaryDirectory(prefix="calvaro-bench-") as scratch:
        fonts_conf = os.path.join(scratch, "fonts.conf")
        with open(fonts_conf, "w", encoding="utf-8") as out:
            out.write('<?xml version="1.0"?>\n'
                      '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                      "<fontconfig>\n"
                      '  <include ignore_missing="no">/etc/fonts/fonts.conf</include>\n'
                      f'  <include ignore_missing="no">{os.path.abspath(fontconfig_conf)}'
                      "</include>\n"
                      "</fontconfig>\n")
        env["FONTCONFIG_FILE"] = fonts_conf
        yield env


def measure(probe, program, settle, env):
    out = subprocess.run([probe, str(settle), program], env=env, capture_output=True,
                         text=True, timeout=60)
    if out.returncode != 0:
        raise RuntimeError(f"{program}: {out.stderr.strip()}")
    micros, cpu, rss = out.stdout.split()
    return int(micros) / 1000.0, int(cpu) / 1000.0, int(rss)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--probe", required=True)
    parser.add_argument("--calvaro", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--quick", help="CalvaroQuick, measured beside the other two")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--settle", type=int, default=300, help="ms between map and RSS")
    parser.add_argument("--goal", type=float, default=1.10)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--fontconfig-conf", help="a fontconfig file added for both programs")
    args = parser.parse_args()

    try:
        # The server resets when a run's last client leaves: each run meets a fresh one.
        xvfb, display = start_xvfb(noreset=False)
    except E2EError as error:
        sys.exit(f"Xvfb: {error}")
    programs = {"Calvaro": args.calvaro, "bare window": args.bare}
    if args.quick:
        programs["CalvaroQuick"] = args.quick
    results = {name: ([], [], []) for name in programs}
    try:
        with bench_environment(display, args.fontconfig_conf) as env:
            for _ in range(args.warmup):  # file caches, fontconfig caches
                for program in programs.values():
                    measure(args.probe, program, args.settle, env)
            for _ in range(args.runs):
                for name, program in programs.items():
                    for series, value in zip(results[name],
                                             measure(args.probe, program, args.settle, env)):
                        series.append(value)
    finally:
        os.killpg(xvfb.pid, signal.SIGTERM)
        xvfb.wait(timeout=10)

    print(f"{args.runs} alternating runs each, RSS taken {args.settle} ms after the map")
    print(f"{'program':<12} {'start to shown (ms)':>25} {'CPU to shown (ms)':>19}"
          f" {'RSS once shown (kB)':>21}")
    print(f"{'':<12} {'median':>8} {'min':>8} {'max':>8} {'median':>9} {'min':>9}"
          f" {'median':>10} {'max':>10}")
    medians = {}
    for name, (times, cpus, rss) in results.items():
        medians[name] = tuple(statistics.median(series) for series in (times, cpus, rss))
        print(f"{name:<12} {medians[name][0]:>8.1f} {min(times):>8.1f} {max(times):>8.1f}"
              f" {medians[name][1]:>9.1f} {min(cpus):>9.1f}"
              f" {medians[name][2]:>10.0f} {max(rss):>10}")
    ratios = [c / b for c, b in zip(medians["Calvaro"], medians["bare window"])]
    met = ratios[0] <= args.goal and ratios[2] <= args.goal
    print(f"Calvaro / bare window (medians): time {ratios[0]:.3f}x, CPU {ratios[1]:.3f}x, "
          f"RSS {ratios[2]:.3f}x (goal {args.goal:.2f}x on time and RSS: "
          f"{'met' if met else 'missed'})")
    if args.quick:
        quick = [q / b for q, b in zip(medians["CalvaroQuick"], medians["bare window"])]
        print(f"CalvaroQuick / bare window (medians): time {quick[0]:.3f}x, CPU {quick[1]:.3f}x, "
              f"RSS {quick[2]:.3f}x (not held to the goal)")
    return 0 if met or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())
