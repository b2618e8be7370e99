"""The windowed test program as a real program on a private desktop: it shows its runner
window, runs the tests when asked, keeps its settings and ends with exit code 0 when the window
is closed. Uses the private desktop of the end-to-end tests."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calvaro_e2e import Desktop, built, run_each_in_its_own_process, wait_for  # noqa: E402

PROGRAM = os.environ["CALVARO_TESTS_PROGRAM"]
# The same window with a fault in place (CALVARO_INJECTED_FAULT) that fails one test.
FAULTY_PROGRAM = os.environ["CALVARO_TESTS_FAULTY_PROGRAM"]
TITLE = "CalvaroTests"
# The picture of the window after a run, as docs/ shows it.
OUTPUT_DIR = built("CALVARO_E2E_OUTPUT", "autotests", "testprogram")


class RunnerWindowProgramTest(unittest.TestCase):

    def setUp(self):
        # The window's settings go to a private place, never to the user's own.
        self.config = tempfile.TemporaryDirectory(prefix="calvaro-tests-config-")
        self.addCleanup(self.config.cleanup)

    def start(self, desktop, program=PROGRAM):
        desktop.env["XDG_CONFIG_HOME"] = self.config.name
        program = desktop.start(program, wait_window=False, title=TITLE)
        wait_for(program.window_id, 20, what="the runner window")
        return program

    def find(self, desktop, role, name):
        return self.find_where(desktop, role, lambda text: text == name)

    def find_where(self, desktop, role, matches):
        atspi = desktop.pyatspi
        for app in atspi.Registry.getDesktop(0):
            if app is None:
                continue
            found = atspi.findDescendant(
                app, lambda a: a is not None and a.getRoleName() == role and matches(a.name))
            if found is not None:
                return found
        return None

    def test_closing_the_window_without_running_ends_with_exit_code_zero(self):
        with Desktop() as desktop:
            program = self.start(desktop)
            program.close()
            self.assertEqual(program.wait(), 0)

    def test_is_a_frame_on_the_accessibility_bus_with_named_controls(self):
        with Desktop() as desktop:
            program = self.start(desktop)
            frame = wait_for(lambda: self.find(desktop, "frame", TITLE), 20,
                             what="the runner window as a frame")
            self.assertEqual(frame.getRoleName(), "frame")
            self.assertIsNotNone(self.find(desktop, "push button", "Clear the filter"))
            self.assertIsNotNone(self.find(desktop, "label", "Status"))
            program.close()
            self.assertEqual(program.wait(), 0)

    def test_opens_within_a_small_screen_at_a_scale_of_two(self):
        # A laptop's 1280 x 800 at a scale of 2: the whole frame, title bar included, fits.
        with Desktop(screen="1280x800x24") as desktop:
            desktop.env["QT_SCALE_FACTOR"] = "2"
            program = self.start(desktop)
            window = wait_for(lambda: self.managed_window(desktop), 20, what="the managed window")
            left, right, top, bottom = wait_for(lambda: self.frame_extents(desktop, window), 20,
                                                what="the frame's extents")
            x, y, width, height = self.client_place(desktop, window)
            frame = (x - left, y - top, x + width + right, y + height + bottom)
            self.assertTrue(frame[0] >= 0 and frame[1] >= 0 and frame[2] <= 1280
                            and frame[3] <= 800, f"frame {frame} on 1280 x 800")
            program.close()
            self.assertEqual(program.wait(), 0)

    @staticmethod
    def managed_window(desktop):
        listing = subprocess.run(["wmctrl", "-l"], env=desktop.env, capture_output=True,
                                 text=True, timeout=10).stdout
        for line in listing.splitlines():
            if line.split(None, 3)[-1] == TITLE:
                return line.split()[0]
        return None

    @staticmethod
    def frame_extents(desktop, window):
        text = subprocess.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env=desktop.env,
                              capture_output=True, text=True, timeout=10).stdout
        if "=" not in text:
            return None
        return tuple(int(v) for v in text.split("=")[1].split(","))

    @staticmethod
    def client_place(desktop, window):
        """The client area's absolute place and size, without the window manager's frame."""
        info = subprocess.run(["xwininfo", "-id", window], env=desktop.env,
                              capture_output=True, text=True, timeout=10).stdout
        field = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return (int(field["Absolute upper-left X"]), int(field["Absolute upper-left Y"]),
                int(field["Width"]), int(field["Height"]))

    def settled_place(self, desktop, program):
        """The place once the window manager has framed and placed the window."""
        wait_for(program.window_id, 20, what="the runner window")
        window = wait_for(lambda: self.managed_window(desktop), 20, what="the managed window")
        wait_for(lambda: self.frame_extents(desktop, window), 20, what="the frame's extents")
        places = []

        def steady():
            places.append(self.client_place(desktop, window))
            return len(places) > 3 and len(set(places[-4:])) == 1
        wait_for(steady, 20, interval=0.1, what="the window to stay in place")
        return window, places[-1]

    def start_moved(self, desktop):
        """Starts the program and moves its window by hand; returns the program, the window
        and the place it settled in."""
        program = self.start(desktop)
        window, _ = self.settled_place(desktop, program)
        subprocess.run(["xdotool", "windowmove", "--sync", window, "150", "60"],
                       env=desktop.env, timeout=10, check=False)
        _, left = self.settled_place(desktop, program)
        return program, window, left

    def test_reopens_exactly_where_it_was_left_start_after_start(self):
        # Saving the frame's place and restoring it as the client's moves the window by the
        # frame at every start, until its title bar is off the screen.
        with Desktop() as desktop:
            program, _, left = self.start_moved(desktop)
            program.close()
            self.assertEqual(program.wait(), 0)
            for start in range(3):
                program = self.start(desktop)
                _, place = self.settled_place(desktop, program)
                self.assertEqual(place, left, f"start {start + 2}")
                program.close()
                self.assertEqual(program.wait(), 0)

    def test_reopens_where_it_was_left_before_it_was_maximised(self):
        with Desktop() as desktop:
            program, window, left = self.start_moved(desktop)
            subprocess.run(["wmctrl", "-r", TITLE, "-b", "add,maximized_vert,maximized_horz"],
                           env=desktop.env, timeout=10, check=False)
            wait_for(lambda: self.client_place(desktop, window)[2] > left[2], 20,
                     what="the window to be maximised")
            program.close()
            self.assertEqual(program.wait(), 0)
            program = self.start(desktop)
            _, place = self.settled_place(desktop, program)
            self.assertEqual(place, left)
            program.close()
            self.assertEqual(program.wait(), 0)

    def run_all(self, desktop):
        button = wait_for(lambda: self.find(desktop, "push button", "Run All"), 20,
                          what="the Run All button")
        button.queryAction().doAction(0)
        wait_for(lambda: self.find(desktop, "label", "Tests run: 9"), 20,
                 what="the count of tests run")

    def test_a_run_with_a_failure_still_ends_with_exit_code_zero(self):
        # The window is the report: its exit code says nothing of the results.
        with Desktop() as desktop:
            desktop.env["CALVARO_INJECTED_FAULT"] = "diff-the-wrong-way-round"
            program = self.start(desktop, FAULTY_PROGRAM)
            self.run_all(desktop)
            self.assertIsNotNone(self.find(desktop, "label", "Failures: 1"))
            program.close()
            self.assertEqual(program.wait(), 0)

    def test_runs_with_its_defaults_from_a_read_only_home(self):
        # The settings' folder read-only, even to root: bound read-only onto itself in a
        # mount namespace of the program's own.
        if shutil.which("unshare") is None or subprocess.run(
                ["unshare", "--mount", "true"], capture_output=True).returncode != 0:
            self.skipTest("no mount namespace to make the home read-only in")
        remount = 'mount --bind -o ro "$0" "$0" && exec "$@"'
        with Desktop() as desktop:
            desktop.env["XDG_CONFIG_HOME"] = self.config.name
            program = desktop.start(
                PROGRAM, wrapper=("unshare", "--mount", "--propagation", "private",
                                  "sh", "-c", remount, self.config.name),
                wait_window=False, title=TITLE)
            wait_for(program.window_id, 20, what="the runner window")
            status = wait_for(lambda: self.find(desktop, "label", "Status"), 20,
                              what="the status line")
            self.assertTrue(status.description.startswith("Settings not saved: "),
                            status.description)
            self.assertIn("cannot be made in " + self.config.name, status.description)
            self.run_all(desktop)
            self.assertIsNotNone(self.find(desktop, "label", "Failures: 0"))
            program.close()
            self.assertEqual(program.wait(), 0)
            self.assertEqual(program.stderr().count("Settings"), 0)
        self.assertEqual(os.listdir(self.config.name), [])

    def test_runs_all_tests_and_keeps_its_settings(self):
        with Desktop() as desktop:
            program = self.start(desktop)
            self.run_all(desktop)
            self.assertIsNotNone(self.find(desktop, "label", "Failures: 0"))
            self.assertIsNotNone(self.find(desktop, "label", "Errors: 0"))
            shot = program.screenshot(os.path.join(OUTPUT_DIR, "calvarotests-after-run.png"))
            print(f"screenshot: {shot}")
            program.close()
            self.assertEqual(program.wait(), 0)
            self.assertEqual(program.stdout(), "")
        settings = os.path.join(self.config.name, "Calvaro", "CalvaroTests.conf")
        with open(settings, encoding="utf-8") as f:
            self.assertIn("FailIfNoChecksExecuted=false", f.read())


if __name__ == "__main__":
    sys.exit(run_each_in_its_own_process(RunnerWindowProgramTest))
