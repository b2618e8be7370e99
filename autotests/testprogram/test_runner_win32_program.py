"""CalvaroTests.exe end to end under Wine: the runner window read from outside its process by
the probe (its tree's items, the progress bar, the buttons), keys and clicks typed on the X
side, the process faults of the fault build shown as errors, and the exit code after the
window is closed."""

import glob
import json
import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "win32", "e2e"))
from calvaro_win32_e2e import (ROLE_CHECKBUTTON, ROLE_LIST, ROLE_OUTLINE,  # noqa: E402
                               ROLE_PROGRESSBAR, ROLE_PUSHBUTTON, ROLE_STATICTEXT, ROLE_TEXT,
                               WineDesktop)
from calvaro_e2e import E2EError, wait_for  # noqa: E402

CAPTION = "CalvaroTests"
START_TIMEOUT = 60.0
# Bounded: nine tests take a few seconds under Wine, five that hang their time limit each.
RUN_TIMEOUT = 60.0
# The window's controls by their identifiers (TGUITestRunner::ControlId).
(FILTER_EDIT, CHECK_ALL, CHECK_NONE, CHECK_FAILED, FAIL_IF_NO_CHECKS, TEST_TREE, RUN_ALL,
 RUN_CHECKED, RUN_SELECTED, STOP, PROGRESS_BAR, RUN_LABEL, FAILURES_LABEL, ERRORS_LABEL,
 TIME_LABEL, PROBLEM_LIST, MESSAGE_VIEW, PLACE_VIEW, COPY, STATUS_LABEL) = range(100, 120)
WS_DISABLED = 0x08000000

TREE = [
    (0, "TestICalculatorService"),
    (1, "TestDoSum"), (1, "TestDoDiff"), (1, "TestDoMul"), (1, "TestDoDiv"),
    (0, "TestICalculatorPresenter"),
    (1, "testDoSimpleSum"), (1, "testDoSimpleDiff"), (1, "testDoSimpleMul"),
    (1, "testDoSimpleDiv"), (1, "testDoDivWithDivByZeroException"),
]


def setUpModule():
    for tool in ("Xvfb", "openbox", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise unittest.SkipTest(f"{tool} is not installed")


def enabled(state, control):
    return not state["by_id"][control]["style"] & WS_DISABLED


class RunnerWin32ProgramTest(unittest.TestCase):
    def setUp(self):
        self.desktop = WineDesktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)
        # Each test starts from the window's defaults: no settings kept by an earlier one.
        for kept in glob.glob(os.path.join(os.environ["CALVARO_WINEPREFIX"], "drive_c", "users",
                                           "*", "AppData", "Roaming", "Calvaro")):
            shutil.rmtree(kept)

    def start(self, program, **environment):
        """Starts the program with the variables given and returns its process once its
        window is shown and active."""
        env = self.desktop.env
        self.desktop.env = dict(env, **environment)
        try:
            with open(os.path.join(self.desktop.log_dir, "runner.log"), "wb") as log:
                process = self.desktop._spawn([os.environ["CALVARO_WINE"], program],
                                              stdout=log, stderr=log)
        finally:
            self.desktop.env = env
        code, _ = self.probe("wait", str(START_TIMEOUT), timeout=START_TIMEOUT + 30)
        if code != 0:
            raise E2EError(f"no runner window within {START_TIMEOUT:.0f} s "
                           f"(program exit code {process.poll()})")
        wait_for(lambda: self.state()["active"], what="the window to be active")
        return process

    def probe(self, *arguments, timeout=60):
        return self.desktop.wine(os.environ["CALVARO_PROBE"], *arguments, "--caption", CAPTION,
                                 timeout=timeout)

    def state(self):
        code, out = self.probe("state")
        if code != 0:
            raise E2EError(f"the probe could not read the window (exit code {code})")
        state = json.loads(out)
        state["by_id"] = {c["id"]: c for c in state["controls"]}
        return state

    def names(self):
        return self.desktop.names("--caption", CAPTION)

    def tree(self):
        code, out = self.probe("tree")
        if code != 0:
            raise E2EError(f"the probe could not read the tree (exit code {code})")
        return [(item["level"], item["text"], item["checked"]) for item in json.loads(out)]

    def wait_for_the_run(self):
        """The window's state once a run has ended: Run All on again."""
        def ended():
            state = self.state()
            return state if enabled(state, RUN_ALL) and not enabled(state, STOP) else None
        return wait_for(ended, timeout=RUN_TIMEOUT, what="the run to end")

    def close(self, process):
        self.desktop.keys("alt+F4")
        try:
            return process.wait(timeout=30)
        except Exception:
            shown = self.probe("wait", "0")[0] == 0
            raise E2EError("the runner still runs 30 s after Alt+F4, its window " +
                           ("still shown" if shown else "gone"))

    def test_lists_its_tests_runs_them_and_ends_with_exit_code_zero(self):
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        self.assertEqual([(level, text) for level, text, _ in self.tree()], TREE)
        self.assertTrue(all(checked for _, _, checked in self.tree()))
        state = self.state()
        self.assertEqual(state["window"]["text"], CAPTION)
        self.assertEqual(state["by_id"][PROGRESS_BAR]["text"], "0 / 9")
        self.assertTrue(enabled(state, RUN_ALL))
        self.assertTrue(enabled(state, RUN_SELECTED))  # the focused tree selects its first item
        self.assertFalse(enabled(state, STOP))
        self.assertEqual(state["focus"], TEST_TREE)

        self.desktop.keys("alt+a")  # Run All
        state = self.wait_for_the_run()
        self.assertEqual(state["by_id"][PROGRESS_BAR]["text"], "9 / 9")
        self.assertEqual((state["by_id"][PROGRESS_BAR]["position"],
                          state["by_id"][PROGRESS_BAR]["range"]), (9, 9))
        self.assertEqual([state["by_id"][label]["text"]
                          for label in (RUN_LABEL, FAILURES_LABEL, ERRORS_LABEL)],
                         ["Tests run: 9", "Failures: 0", "Errors: 0"])
        tests = [text for level, text, _ in self.tree() if level == 1]
        self.assertTrue(all(" (OK, " in text for text in tests), tests)
        output = os.environ.get("CALVARO_E2E_OUTPUT")
        if output:
            self.screenshot(os.path.join(output, "calvarotests-win32-after-run.png"))
        self.assertEqual(self.close(process), 0)

    def test_a_double_click_runs_a_suite_and_closing_before_a_run_ends_with_zero(self):
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        # The first suite's name, near the top left of the tree (in the window's client area,
        # which is Wine's X window).
        tree = self.state()["by_id"][TEST_TREE]["place"]
        window = self.window_id()
        subprocess.run(["xdotool", "mousemove", "--window", window, str(tree[0] + 80),
                        str(tree[1] + 9), "click", "--repeat", "2", "--delay", "80", "1"],
                       env=self.desktop.env, check=True, timeout=20)
        state = self.wait_for_the_run()
        self.assertEqual(state["by_id"][RUN_LABEL]["text"], "Tests run: 4")
        results = [text for level, text, _ in self.tree() if level == 1]
        self.assertTrue(all(" (OK, " in text for text in results[:4]), results)
        self.assertTrue(all("(" not in text for text in results[4:]), results)
        self.assertTrue(enabled(state, RUN_SELECTED))
        self.assertEqual(self.close(process), 0)

    def test_the_fault_build_shows_a_crash_an_abort_and_a_hang_as_errors(self):
        # Only the hang gets a short limit, and one that a slow start of a test process under
        # Wine on a busy machine stays within.
        for fault, limit in (("crashes-on-calc", "10"), ("aborts-on-calc", "10"),
                             ("hangs-on-calc", "3")):
            with self.subTest(fault=fault):
                process = self.start(os.environ["CALVARO_TESTS_FAULTY_PROGRAM"],
                                     CALVARO_INJECTED_FAULT=fault, CALVARO_TEST_TIMEOUT=limit)
                self.desktop.keys("alt+a")
                state = self.wait_for_the_run()
                self.assertEqual([state["by_id"][label]["text"]
                                  for label in (RUN_LABEL, FAILURES_LABEL, ERRORS_LABEL)],
                                 ["Tests run: 9", "Failures: 0", "Errors: 5"])
                results = [text for level, text, _ in self.tree() if level == 1]
                self.assertTrue(all(" (Error, " in text for text in results[4:]), results)
                self.assertEqual(state["by_id"][PLACE_VIEW]["text"], "in the test")
                self.assertEqual(self.close(process), 0)

    def test_names_every_control_for_screen_readers(self):
        # Read through MSAA from another process: the names of the Qt runner, which stay
        # as a run changes the texts; the counts are named by what they say, and the status
        # line's description is what it says.
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        fixed = {FILTER_EDIT: ("Filter", ROLE_TEXT),
                 CHECK_ALL: ("Check All", ROLE_PUSHBUTTON),
                 CHECK_NONE: ("Check None", ROLE_PUSHBUTTON),
                 CHECK_FAILED: ("Check Failed", ROLE_PUSHBUTTON),
                 FAIL_IF_NO_CHECKS: ("Fail tests in which no check was executed",
                                     ROLE_CHECKBUTTON),
                 TEST_TREE: ("Tests", ROLE_OUTLINE),
                 RUN_ALL: ("Run All", ROLE_PUSHBUTTON),
                 RUN_CHECKED: ("Run Checked", ROLE_PUSHBUTTON),
                 RUN_SELECTED: ("Run Selected", ROLE_PUSHBUTTON),
                 STOP: ("Stop", ROLE_PUSHBUTTON),
                 PROGRESS_BAR: ("Progress", ROLE_PROGRESSBAR),
                 PROBLEM_LIST: ("Failures and errors", ROLE_LIST),
                 MESSAGE_VIEW: ("Message", ROLE_TEXT),
                 PLACE_VIEW: ("Place", ROLE_TEXT),
                 COPY: ("Copy", ROLE_PUSHBUTTON),
                 STATUS_LABEL: ("Status", ROLE_STATICTEXT)}
        for run in ("before", "after"):
            with self.subTest(run=run):
                if run == "after":
                    self.desktop.keys("alt+a")
                    self.wait_for_the_run()
                state = self.state()
                # Less the list's column header, a part of the list.
                names = {c: n for c, n in self.names().items() if c != 0}
                said = {label: (state["by_id"][label]["text"], ROLE_STATICTEXT)
                        for label in (RUN_LABEL, FAILURES_LABEL, ERRORS_LABEL, TIME_LABEL)}
                self.assertEqual({c: (n["name"], n["role"]) for c, n in names.items()},
                                 fixed | said)
                self.assertEqual(names[STATUS_LABEL]["description"],
                                 state["by_id"][STATUS_LABEL]["text"])
        self.assertEqual(self.state()["by_id"][RUN_LABEL]["text"], "Tests run: 9")
        self.assertEqual(self.close(process), 0)

    def test_at_192_dpi_doubles_its_design_and_fits_a_laptop_screen(self):
        # 1280 x 800 at 192 dpi: 640 x 400 pixels at 96 dpi to open in, less than the
        # window's smallest designed size. Wine's dpi is the prefix's LogPixels, read as a
        # program starts; the tests that share the prefix run one at a time, and this one
        # puts it back.
        self.desktop.restart(screen="1280x800x24")
        key = r"HKCU\Control Panel\Desktop"
        self.assertEqual(self.desktop.wine("reg", "add", key, "/v", "LogPixels", "/t",
                                           "REG_DWORD", "/d", "192", "/f")[0], 0)
        self.addCleanup(self.desktop.wine, "reg", "delete", key, "/v", "LogPixels", "/f")
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        state = self.state()
        left, top, width, height = state["window"]["place"]
        self.assertTrue(left >= 0 and top >= 0 and left + width <= 1280 and top + height <= 800,
                        state["window"]["place"])
        # The rows and columns of fixed size, twice their 96-dpi design.
        designed = {FILTER_EDIT: (16, 16), CHECK_ALL: (152, 46), FAIL_IF_NO_CHECKS: (524, 46),
                    RUN_ALL: (168, 50), STOP: (168, 50), PROGRESS_BAR: (None, 40),
                    RUN_LABEL: (220, 30), COPY: (168, 46)}
        for control, (first, second) in designed.items():
            place = state["by_id"][control]["place"]
            found = place[:2] if control == FILTER_EDIT else (place[2] if first else None,
                                                              place[3])
            self.assertEqual(tuple(found), (first, second), control)
        self.assertEqual(self.close(process), 0)

    def test_reopens_exactly_where_it_was_left_start_after_start(self):
        # Kept as the client area and put back as the frame, or the other way round, the
        # window moves by its frame at every start. Moved where it fits the 800 x 600 screen,
        # so that fitting it to the screen moves nothing.
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        left = self.moved_to(30, 40)
        self.assertEqual(self.close(process), 0)
        for start in range(3):
            process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
            self.assertEqual(self.state()["window"]["place"], left, f"start {start + 2}")
            self.assertEqual(self.close(process), 0)

    # A panel of 20 pixels along the top of the 800 x 600 screen, in both forms of the hint.
    STRUTS = (("_NET_WM_STRUT_PARTIAL", "0, 0, 20, 0, 0, 0, 0, 0, 0, 799, 0, 0"),
              ("_NET_WM_STRUT", "0, 0, 20, 0"))

    def test_reopens_where_it_was_left_before_it_was_maximised_below_a_panel(self):
        # The system's normal place of a maximised window is in workspace coordinates on
        # Windows and in screen coordinates under Wine: a panel at the top tells them apart.
        def run(*argv):
            return subprocess.run(argv, env=self.desktop.env, capture_output=True, text=True,
                                  timeout=20).stdout

        def start_panel():
            panel = subprocess.Popen(["xmessage", "-geometry", "800x20+0+0", "-name",
                                      "calvaro-panel", "panel"], env=self.desktop.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.addCleanup(panel.wait, 10)
            self.addCleanup(panel.kill)
            return panel

        # The strut is set again at each look: one set before the window manager took the
        # panel's window into its care is not seen by it.
        def below_panel():
            for window in run("xdotool", "search", "--classname", "calvaro-panel").split():
                for strut, value in self.STRUTS:
                    run("xprop", "-id", window, "-f", strut, "32c", "-set", strut, value)
            area = run("xprop", "-root", "_NET_WORKAREA")
            if "= 0, 20, 800, 580" in area:
                return True
            raise E2EError(f"the work area is {area.strip()!r}")
        # Now and then openbox leaves a panel's strut unseen for good: a new panel then.
        for attempt in range(3):
            panel = start_panel()
            try:
                wait_for(below_panel, timeout=8, what="the work area below the panel")
                break
            except E2EError:
                if attempt == 2:
                    raise
                panel.kill()
                panel.wait(10)
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        left = self.moved_to(60, 50)
        run("wmctrl", "-r", CAPTION, "-b", "add,maximized_vert,maximized_horz")
        wait_for(lambda: self.state()["window"]["place"][2] > left[2],
                 what="the window to be maximised")
        self.assertEqual(self.close(process), 0)
        process = self.start(os.environ["CALVARO_TESTS_PROGRAM"])
        self.assertEqual(self.state()["window"]["place"], left)
        self.assertEqual(self.close(process), 0)

    def moved_to(self, x, y):
        """Moves the window by hand and returns its place once it stays there."""
        subprocess.run(["xdotool", "windowmove", "--sync", self.window_id(), str(x), str(y)],
                       env=self.desktop.env, timeout=20, check=False)
        places = []

        def moved():
            places.append(self.state()["window"]["place"])
            return len(places) > 2 and places[-1] == places[-2] == places[-3] and places[-1]
        return wait_for(moved, what="the window to stay where it was moved")

    def window_id(self):
        found = subprocess.run(["xdotool", "search", "--name", f"^{CAPTION}$"],
                                             env=self.desktop.env, capture_output=True,
                                             timeout=20, text=True)
        if not found.stdout.split():
            raise E2EError("no X window of the runner")
        return found.stdout.split()[0]

    def screenshot(self, path):
        subprocess.run(["import", "-window", self.window_id(), "-frame", path],
                                     env=self.desktop.env, check=True, timeout=20,
                                     capture_output=True)


if __name__ == "__main__":
    unittest.main()
