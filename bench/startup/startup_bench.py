#!/usr/bin/env python3
"""Whole-program start-up benchmark: Calvaro (and CalvaroQuick) against a bare window with the
same controls (and a bare Qt Quick window with them).

Starts a private Xvfb (no window manager), then alternates the programs, each started
--runs times through the probe, which measures the time from exec to the window being
mapped, the processor time used until then, and the resident memory (VmRSS) --settle ms
after that. Prints the medians and the
ratios; with --check, exits 1 when Calvaro is not within --goal times the bare window, or
CalvaroQuick not within --quick-goal times the bare Qt Quick window.
Progress goes to standard error, a line per round of starts. With --table, the medians are
also written as the README's table into that file, and with --readme into the README
itself, between the table's two marks.
With --fontconfig-conf, every program sees the fonts that the file adds to the system's
fontconfig setup, as an installed package's configuration file would.

With --wine, the programs and the probe are Windows programs (Calvaro.exe, the bare Win32
window, startup_probe_win32.exe): one Wine session on the X server, in the prefix
--wineprefix, runs them all, its server kept up from the first start to the last, so that
each start is a program's own, as when a user starts it on a running desktop. The probe
then measures from CreateProcess to the first top-level window shown, the processor time
that Wine accounts, and the working set.

    startup_bench.py --probe P --calvaro C --bare B [--quick Q --bare-quick BQ] [--runs 30]
                     [--settle 300] [--check] [--goal 1.10] [--quick-goal 1.03]
                     [--fontconfig-conf FILE]
                     [--wine WINE --wineserver WINESERVER --wineprefix DIR --winearch win32]
                     [--table FILE] [--readme README.md]
"""
import argparse
import contextlib
import os
import re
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


# The README's table of medians, one row per program; the Windows run has its own.
TABLE_HEADER = ("| Program | Start to shown | CPU to shown | Resident memory once shown |\n"
                "|---|---|---|---|\n")
TABLE_ROW = re.compile(r"^\| (bare widget window|bare Win32 window|bare Qt Quick window|"
                       r"`Calvaro`|`CalvaroQuick`|`Calvaro.exe`) \| [0-9]+\.[0-9] ms \| "
                       r"[0-9]+\.[0-9] ms \| [0-9]+\.[0-9] MB \|$", re.M)


def readme_marks(wine):
    """The two lines between which the README holds the table of a run."""
    what = "Windows start-up table" if wine else "start-up table"
    return (f"<!-- The {what}: written by the target startup_bench -->\n",
            f"<!-- End of the {what} -->\n")


def markdown_table(medians, wine):
    """The README's table of the medians: (time ms, CPU ms, RSS kB) by program."""
    # Each calculator after its yardstick.
    names = {"bare window": "bare Win32 window" if wine else "bare widget window",
             "Calvaro": "`Calvaro.exe`" if wine else "`Calvaro`",
             "bare Quick": "bare Qt Quick window", "CalvaroQuick": "`CalvaroQuick`"}
    rows = [f"| {names[name]} | {time:.1f} ms | {cpu:.1f} ms | {rss / 1024:.1f} MB |\n"
            for name, (time, cpu, rss) in sorted(medians.items(),
                                                  key=lambda item: list(names).index(item[0]))]
    return TABLE_HEADER + "".join(rows)


def write_into_readme(path, table, wine):
    begin, end = readme_marks(wine)
    with open(path, encoding="utf-8") as readme:
        text = readme.read()
    if begin not in text or end not in text:
        sys.exit(f"{path}: no marks {begin.strip()} and {end.strip()}")
    head, rest = text.split(begin, 1)
    tail = rest.split(end, 1)[1]
    with open(path, "w", encoding="utf-8") as readme:
        readme.write(f"{head}{begin}\n{table}\n{end}{tail}")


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


@contextlib.contextmanager
def wine_session(args, env):
    """The environment of the Windows programs, with the prefix's server kept up meanwhile."""
    env = dict(env, WINEPREFIX=args.wineprefix, WINEARCH=args.winearch, WINEDEBUG="-all",
               WINEDLLOVERRIDES="mscoree,mshtml=")
    subprocess.run([args.wineserver, "--persistent"], env=env, check=True, timeout=60)
    try:
        yield env
    finally:
        subprocess.run([args.wineserver, "--kill"], env=env, timeout=60,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def windows_path(path):
    """A path of this machine as the Windows programs see it: Wine's Z: is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def measure(probe, program, settle, env):
    """probe is the probe's command line, without its arguments."""
    # Output to files: the Wine session's processes would hold a pipe open.
    with tempfile.TemporaryFile("w+") as stdout, tempfile.TemporaryFile("w+") as stderr:
        out = subprocess.run([*probe, str(settle), program], env=env, stdout=stdout,
                             stderr=stderr, stdin=subprocess.DEVNULL, timeout=60)
        stdout.seek(0)
        stderr.seek(0)
        out.stdout, out.stderr = stdout.read(), stderr.read()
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
    parser.add_argument("--bare-quick", help="the bare Qt Quick window, CalvaroQuick's yardstick")
    parser.add_argument("--runs", type=int, default=30)
    parser.add_argument("--warmup", type=int, default=2)
    parser.add_argument("--settle", type=int, default=300, help="ms between map and RSS")
    parser.add_argument("--goal", type=float, default=1.10)
    parser.add_argument("--quick-goal", type=float, default=1.03)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--fontconfig-conf", help="a fontconfig file added for both programs")
    parser.add_argument("--wine", help="the Wine loader: the programs are Windows programs")
    parser.add_argument("--wineserver", help="the Wine server of that loader")
    parser.add_argument("--wineprefix", help="the Wine prefix, on the X11 driver")
    parser.add_argument("--winearch", default="win32")
    parser.add_argument("--table", help="write the medians as the README's table into this file")
    parser.add_argument("--readme", help="write the medians' table into this README")
    args = parser.parse_args()
    if args.wine and not (args.wineserver and args.wineprefix):
        parser.error("--wine needs --wineserver and --wineprefix")
    if bool(args.quick) != bool(args.bare_quick):
        parser.error("--quick and --bare-quick go together")
    probe = [args.probe]
    if args.wine:
        probe = [args.wine, args.probe]
        for name in ("calvaro", "bare", "quick", "bare_quick"):
            if getattr(args, name):
                setattr(args, name, windows_path(getattr(args, name)))

    try:
        # The server resets when a run's last client leaves: each run meets a fresh one.
        xvfb, display = start_xvfb(noreset=False)
    except E2EError as error:
        sys.exit(f"Xvfb: {error}")
    programs = {"Calvaro": args.calvaro, "bare window": args.bare}
    if args.quick:
        programs["CalvaroQuick"] = args.quick
        programs["bare Quick"] = args.bare_quick
    results = {name: ([], [], []) for name in programs}
    try:
        with contextlib.ExitStack() as stack:
            env = stack.enter_context(bench_environment(display, args.fontconfig_conf))
            if args.wine:
                env = stack.enter_context(wine_session(args, env))
            for _ in range(args.warmup):  # file caches, fontconfig caches
                for program in programs.values():
                    measure(probe, program, args.settle, env)
            for run in range(args.runs):
                # A long run says where it is: under Wine 60 rounds take minutes.
                print(f"round {run + 1} of {args.runs}", file=sys.stderr, flush=True)
                for name, program in programs.items():
                    for series, value in zip(results[name],
                                             measure(probe, program, args.settle, env)):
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
        quick = [q / b for q, b in zip(medians["CalvaroQuick"], medians["bare Quick"])]
        quick_met = quick[0] <= args.quick_goal and quick[2] <= args.quick_goal
        print(f"CalvaroQuick / bare Quick window (medians): time {quick[0]:.3f}x, "
              f"CPU {quick[1]:.3f}x, RSS {quick[2]:.3f}x (goal {args.quick_goal:.2f}x on time "
              f"and RSS: {'met' if quick_met else 'missed'})")
        met = met and quick_met
    table = markdown_table(medians, bool(args.wine))
    if args.table:
        with open(args.table, "w", encoding="utf-8") as out:
            out.write(table)
    if args.readme:
        write_into_readme(args.readme, table, bool(args.wine))
    return 0 if met or not args.check else 1


if __name__ == "__main__":
    sys.exit(main())
