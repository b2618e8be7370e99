"""Calvaro.exe end to end under Wine: a calculation, a failure, the focus and keys, the end."""

import glob
import os
import shutil
import tempfile
import threading
import unittest
import zipfile

from calvaro_win32_e2e import (BUTTON1, COMBO_OPERATORS, EDIT_ERROR, EDIT_FIRST_OP,
                               EDIT_RESULT, EDIT_SECOND_OP, LABEL2, ROLE_COMBOBOX,
                               ROLE_PUSHBUTTON, ROLE_STATICTEXT, ROLE_TEXT, WineDesktop,
                               wait_for)

TAB_ORDER = [EDIT_FIRST_OP, EDIT_SECOND_OP, COMBO_OPERATORS, BUTTON1, EDIT_RESULT]


def processes_on(display):
    """The processes that run with DISPLAY set to the display: those a desktop started."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/environ", "rb") as environ:
                if f"DISPLAY={display}".encode() in environ.read().split(b"\0"):
                    found.append(int(pid))
        except OSError:
            pass  # ended meanwhile, or not ours to read
    return found


def setUpModule():
    for tool in ("Xvfb", "openbox", "xdotool", "import"):
        if shutil.which(tool) is None:
            raise unittest.SkipTest(f"{tool} is not installed")


class Win32EndToEndTest(unittest.TestCase):
    def setUp(self):
        self.desktop = WineDesktop()
        self.desktop.__enter__()
        self.addCleanup(self.desktop.__exit__, None, None, None)

    def enter(self, first, operator_downs, second):
        """Types the operands over the selected texts and picks the operator with the arrow
        keys, from Add, then tabs to the button and presses it with Space."""
        self.desktop.type(first)
        self.desktop.keys("Tab")
        self.desktop.type(second)
        self.desktop.keys("Tab", *["Down"] * operator_downs, "Tab", "space")

    def screenshot(self, name):
        output = os.environ.get("CALVARO_E2E_OUTPUT")
        if output:
            self.desktop.screenshot(os.path.join(output, name))

    def test_calculates_what_the_user_types_and_chooses(self):
        calc = self.desktop.start()
        self.enter("12", 2, "30")  # Mul
        state = calc.wait_until(lambda s: s["by_id"][EDIT_RESULT]["text"] == "360",
                                "the result 360")
        self.assertEqual(state["by_id"][COMBO_OPERATORS]["text"], "Mul")
        self.assertFalse(state["by_id"][EDIT_ERROR]["visible"])
        self.screenshot("calvaro-win32-after-calculation.png")

    def test_shows_a_failure_in_the_error_box(self):
        calc = self.desktop.start()
        self.enter("10", 3, "0")  # Div
        state = calc.wait_until(lambda s: s["by_id"][EDIT_ERROR]["visible"],
                                "the error box shown")
        self.assertEqual(state["by_id"][EDIT_ERROR]["text"], "Error: Div by 0")
        self.assertEqual(state["by_id"][EDIT_RESULT]["text"], "")
        self.screenshot("calvaro-win32-after-failure.png")

    def test_pastes_a_copied_spreadsheet_cell_as_its_number(self):
        # A copied cell is its text and a line break: it gave "Error: ''12\u240d\u240a'' is
        # not a valid integer value".
        calc = self.desktop.start()
        for copied in ("12\r\n", "12\n"):
            with self.subTest(copied=copied):
                calc.wait_until(lambda s: s["focus"] == EDIT_FIRST_OP, "the first operand focused")
                self.desktop.keys("ctrl+a")
                self.desktop.type("x")
                calc.wait_until(lambda s: s["by_id"][EDIT_FIRST_OP]["text"] == "x", "x typed")
                self.desktop.copy(copied)

                # Wine takes a new X clipboard a moment later; until then a paste finds no text
                # and changes nothing.
                def pasted():
                    self.desktop.keys("ctrl+a", "ctrl+v")
                    return calc.text_of(EDIT_FIRST_OP) != "x"
                wait_for(pasted, what="the paste")
                self.assertEqual(calc.text_of(EDIT_FIRST_OP), "12")
        self.desktop.keys("Tab")
        self.desktop.type("1")
        self.desktop.keys("Tab", "Tab", "space")
        state = calc.wait_until(lambda s: s["by_id"][EDIT_RESULT]["text"] == "13",
                                "the result 13")
        self.assertFalse(state["by_id"][EDIT_ERROR]["visible"])

    def test_starts_with_the_first_operand_focused_and_tabs_in_the_designed_order(self):
        calc = self.desktop.start()
        state = self.desktop.state()
        self.assertEqual(state["window"]["text"], "Passive View - Sample 01")
        self.assertEqual(state["client"], [342, 95])
        self.assertEqual(state["focus"], EDIT_FIRST_OP)
        visited = []
        for _ in TAB_ORDER:
            self.desktop.keys("Tab")
            visited.append(calc.focus())
        self.assertEqual(visited, TAB_ORDER[1:] + TAB_ORDER[:1])

        # A failure shows the error box, which the tab order then visits last.
        self.desktop.type("x")
        self.desktop.keys("Tab", "Tab", "Tab", "space")
        calc.wait_until(lambda s: s["by_id"][EDIT_ERROR]["visible"], "the error box shown")
        self.desktop.keys("Tab", "Tab")
        self.assertEqual(calc.focus(), EDIT_ERROR)
        self.desktop.keys("Tab")
        self.assertEqual(calc.focus(), EDIT_FIRST_OP)

    def test_enter_and_escape_press_nothing_but_enter_on_the_button(self):
        calc = self.desktop.start()
        self.desktop.type("x")
        self.desktop.keys("Return", "Escape", "Tab", "Return", "Tab", "Return")
        state = self.desktop.state()
        self.assertFalse(state["by_id"][EDIT_ERROR]["visible"], "Enter or Escape calculated")
        self.assertEqual(state["focus"], COMBO_OPERATORS)
        self.desktop.keys("Tab", "Escape")
        self.assertFalse(self.desktop.state()["by_id"][EDIT_ERROR]["visible"])
        self.desktop.keys("Return")
        calc.wait_until(lambda s: s["by_id"][EDIT_ERROR]["visible"], "Enter to press the button")

    def test_names_every_control_for_screen_readers(self):
        # Read through MSAA from another process: the names of the Qt windows. The system
        # names a text box after nothing and the list after its chosen item.
        self.desktop.start()
        names = self.desktop.names()
        self.assertEqual({control: (n["name"], n["role"]) for control, n in names.items()}, {
            EDIT_FIRST_OP: ("First operand", ROLE_TEXT),
            EDIT_SECOND_OP: ("Second operand", ROLE_TEXT),
            COMBO_OPERATORS: ("Operator", ROLE_COMBOBOX),
            BUTTON1: ("Do Calc", ROLE_PUSHBUTTON),
            EDIT_RESULT: ("Result", ROLE_TEXT),
            EDIT_ERROR: ("Error", ROLE_TEXT),
            LABEL2: ("=", ROLE_STATICTEXT),
        })

    def test_a_desktop_ends_all_it_started_even_when_restarted(self):
        # Each desktop on a private display of its own, never :0; a restarted one ends the
        # first's X server, window manager and logs as well as its own.
        started = []
        for restart in (True, False):
            self.desktop.start()  # Wine's processes too
            started.append((self.desktop.env["DISPLAY"], self.desktop.log_dir,
                            [p.pid for p in self.desktop._processes]))
            if restart:
                self.desktop.restart(screen="640x480x24")
        self.desktop.__exit__(None, None, None)
        for display, log_dir, pids in started:
            self.assertGreaterEqual(int(display[1:]), 100, display)
            self.assertFalse(os.path.exists(log_dir), log_dir)
            self.assertFalse(os.path.exists(f"/tmp/.X{display[1:]}-lock"), display)
            self.assertEqual([pid for pid in pids if os.path.exists(f"/proc/{pid}")], [])
            self.assertEqual(processes_on(display), [], display)

    def test_scales_its_window_and_controls_at_192_dpi(self):
        # Wine's system dpi is the prefix's LogPixels, read as a program starts; the tests
        # that share the prefix run one at a time, and this one puts it back.
        key = r"HKCU\Control Panel\Desktop"
        self.assertEqual(self.desktop.wine("reg", "add", key, "/v", "LogPixels", "/t",
                                           "REG_DWORD", "/d", "192", "/f")[0], 0)
        self.addCleanup(self.desktop.wine, "reg", "delete", key, "/v", "LogPixels", "/f")
        self.desktop.start()
        state = self.desktop.state()
        self.assertEqual(state["client"], [684, 190])
        designed = {EDIT_FIRST_OP: [16, 16, 65, 21], COMBO_OPERATORS: [96, 16, 65, 21],
                    EDIT_SECOND_OP: [176, 16, 65, 21], LABEL2: [247, 19, 8, 13],
                    EDIT_RESULT: [261, 16, 65, 21], BUTTON1: [16, 56, 65, 25],
                    EDIT_ERROR: [96, 58, 230, 19]}
        for control, place in designed.items():
            self.assertEqual(state["by_id"][control]["place"], [2 * n for n in place], control)

    def test_alt_f4_ends_the_program_with_exit_code_zero_whatever_its_arguments(self):
        calc = self.desktop.start("--help", "12", "/?")
        self.assertEqual(calc.text_of(EDIT_FIRST_OP), "0")
        self.desktop.keys("alt+F4")
        self.assertEqual(calc.exit_code(), 0)

    def test_both_programs_run_from_the_unpacked_package(self):
        packages = glob.glob(os.path.join(os.environ["CALVARO_PACKAGE_DIR"], "Calvaro-*.zip"))
        self.assertEqual(len(packages), 1, packages)
        unpacked = tempfile.mkdtemp(prefix="calvaro-package-")
        self.addCleanup(shutil.rmtree, unpacked, True)
        with zipfile.ZipFile(packages[0]) as package:
            self.assertEqual(sorted(os.path.basename(name) for name in package.namelist()),
                             ["Calvaro.exe", "CalvaroTests.exe", "CalvaroTestsConsole.exe",
                              "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"])
            package.extractall(unpacked)
        folder, = glob.glob(os.path.join(unpacked, "Calvaro-*"))
        licence = os.path.join(os.path.dirname(__file__), "..", "..", "..", "LICENSE")
        with open(licence, "rb") as ours, open(os.path.join(folder, "LICENSE.txt"), "rb") as shipped:
            self.assertEqual(shipped.read(), ours.read())
        with open(os.path.join(folder, "THIRD-PARTY-NOTICES.txt"), encoding="utf-8") as notices:
            text = notices.read()
        # The libraries linked in whose licences ask for their notices in a binary copy.
        for notice in ("Copyright 2008, Google Inc.", "winpthreads"):
            self.assertIn(notice, text)
        # No folder of the machine that built them: places are relative to the tree.
        tree = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
        build = os.path.realpath(os.path.join(os.environ["CALVARO_PACKAGE_DIR"], "..", "..", ".."))
        for program in ("Calvaro.exe", "CalvaroTests.exe", "CalvaroTestsConsole.exe"):
            with open(os.path.join(folder, program), "rb") as shipped:
                content = shipped.read()
            for machine_folder in (tree, build):
                self.assertNotIn(machine_folder.encode(), content, program)

        code, report = self.desktop.wine(os.path.join(folder, "CalvaroTestsConsole.exe"))
        self.assertEqual(code, 0)
        self.assertIn("Tests run: 9, Failures: 0, Errors: 0", report)

        calc = self.desktop.start(program=os.path.join(folder, "Calvaro.exe"))
        self.enter("7", 0, "5")  # Add
        calc.wait_until(lambda s: s["by_id"][EDIT_RESULT]["text"] == "12", "the result 12")
        self.desktop.keys("alt+F4")
        self.assertEqual(calc.exit_code(), 0)

    def test_reports_the_blocks_still_allocated_only_under_a_debugger(self):
        # The probe debugs the program; a closing window ends it, Alt+F4 from the X side.
        results = {}

        def run():
            results["debugged"] = self.desktop.wine(os.environ["CALVARO_PROBE"], "debug",
                                                    os.environ["CALVARO_PROGRAM"], timeout=120)
        debugger = threading.Thread(target=run)
        debugger.start()
        code, _ = self.desktop.wine(os.environ["CALVARO_PROBE"], "wait", "60", timeout=90)
        self.assertEqual(code, 0, "no window under the debugger")
        self.desktop.keys("alt+F4")
        debugger.join(timeout=100)
        self.assertFalse(debugger.is_alive())
        code, report = results["debugged"]
        self.assertEqual(code, 0)
        self.assertRegex(report, r"\d+ memory blocks still allocated")

        # Without a debugger, nothing is reported.
        calc = self.desktop.start()
        self.desktop.keys("alt+F4")
        self.assertEqual(calc.exit_code(), 0)
        with open(os.path.join(self.desktop.log_dir, "calvaro.log"), "rb") as log:
            self.assertNotIn(b"memory blocks", log.read())


if __name__ == "__main__":
    unittest.main()
