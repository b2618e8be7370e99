"""End-to-end tests: the real Calvaro on a private desktop, driven through accessibility.

The same tests serve both windows over the one presenter: CALVARO_PROGRAM names the program.
Each test needs a process of its own (one desktop per process). ctest runs them so; by hand,
running this file does the same, over the programs of build/default (CALVARO_BUILD_DIR names
another build), with the pictures in its autotests/e2e folder; a test name runs that test alone:
    /usr/bin/python3 autotests/e2e/test_calvaro.py
    CALVARO_PROGRAM=build/default/appquick/CalvaroQuick /usr/bin/python3 autotests/e2e/test_calvaro.py
    /usr/bin/python3 autotests/e2e/test_calvaro.py CalculatorEndToEndTest.test_ignores_its_command_line_arguments
"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calvaro_e2e import Desktop, built, run_each_in_its_own_process  # noqa: E402
from e2e_waits import wait_for  # noqa: E402

PROGRAM = os.path.abspath(built("CALVARO_PROGRAM", "app", "Calvaro"))
# The same program with one block left allocated on purpose.
LEAKING_PROGRAM = built("CALVARO_LEAKING_PROGRAM", "autotests", "e2e",
                        os.path.basename(PROGRAM) + "LeakingOnPurpose")
# Screenshots are named after the program, so both programs' stay side by side.
SHOT_PREFIX = os.path.basename(PROGRAM).lower()
OUTPUT_DIR = built("CALVARO_E2E_OUTPUT", "autotests", "e2e")
# The window icon's pixels as the build made them, 32 x 32 times 0xAARRGGBB, little-endian.
WINDOW_ICON = built("CALVARO_WINDOW_ICON", "icons", "calvaro-32.argb")
# Sanitizer builds replace the allocator and report leaks themselves.
SANITIZED = os.environ.get("CALVARO_SANITIZED") == "1"
# The programs that must say that they have no display, by the name that they give.
PROGRAMS = [(os.path.basename(PROGRAM), PROGRAM),
            ("CalvaroTests", built("CALVARO_TEST_PROGRAM", "Test", "CalvaroTests"))]
LEAK_REPORT = re.compile(r"^(\d+) memory blocks still allocated$", re.MULTILINE)


class CalculatorEndToEndTest(unittest.TestCase):

    def test_calculates_what_the_user_types_and_chooses(self):
        # Each row changes what the window shows, so every press can be waited for.
        cases = [
            ("1", "Add", "2", "3", None),
            ("7", "Sub", "5", "2", None),
            ("6", "Mul", "-7", "-42", None),
            ("10", "Div", "4", "2.50", None),
            ("10", "Div", "0", "2.50", "Error: Div by 0"),
            ("2147483647", "Add", "1", "-2147483648", None),
            ("abc", "Add", "1", "-2147483648", "Error: ''abc'' is not a valid integer value"),
            (" 12", "Add", "$1F", "43", None),
            ("1", "Div", "3", "0.33", None),
        ]
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            self.assertEqual(calc.text_of("First operand"), "0")
            self.assertEqual(calc.text_of("Second operand"), "0")
            self.assertEqual(calc.operator(), "Add")
            self.assertEqual(calc.text_of("Result"), "")
            self.assertFalse(calc.is_showing("Error"))

            for first, operator, second, result, error in cases:
                with self.subTest(first=first, operator=operator, second=second):
                    self.assertEqual(calc.calculate(first, operator, second), (result, error))

            shot = calc.screenshot(os.path.join(OUTPUT_DIR, f"{SHOT_PREFIX}-after-calculation.png"))
            print(f"\nscreenshot of the window after a calculation: {shot}")
            self.assertEqual(calc.calculate("1", "Div", "0"), ("0.33", "Error: Div by 0"))
            shot = calc.screenshot(os.path.join(OUTPUT_DIR, f"{SHOT_PREFIX}-after-failure.png"))
            print(f"screenshot of the window after a failure: {shot}")

            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_pastes_a_copied_spreadsheet_cell_as_its_number(self):
        # A copied cell is its text and a line break: it gave "Error: ''12\u240d\u240a'' is
        # not a valid integer value".
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            for copied in ("12\r\n", "12\n"):
                with self.subTest(copied=copied):
                    calc.type_into("First operand", "")
                    desktop.copy(copied)
                    calc.key("ctrl+v")
                    wait_for(lambda: calc.text_of("First operand") == "12", 5,
                             what=f"12 in the first operand (it holds "
                                  f"{calc.text_of('First operand')!r})")
            calc.type_into("Second operand", "1")
            calc.press("Do Calc")
            wait_for(lambda: calc.text_of("Result") == "13", 5, what="the result 13")
            self.assertFalse(calc.is_showing("Error"))
            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_closing_the_window_ends_the_program_with_exit_code_zero(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            self.assertEqual(calc.taskbar_entries(), ["Passive View - Sample 01"])
            self.assert_shows_the_program_icon(calc)
            calc.close()
            self.assertEqual(calc.wait(), 0)
            self.assertIsNone(LEAK_REPORT.search(calc.stderr()),
                              "a leak report without a debugger")

    def assert_shows_the_program_icon(self, calc):
        """The taskbar button's icon: the rendered 32 x 32 picture, pixel for pixel (a missing
        resource leaves none; a wrong pixel format swaps or darkens the colours)."""
        icon = calc.icon()
        self.assertIsNotNone(icon, "the window has no icon")
        width, height, shown = icon
        self.assertEqual((width, height), (32, 32))
        with open(WINDOW_ICON, "rb") as f:
            raw = f.read()
        expected = [int.from_bytes(raw[i:i + 4], "little") for i in range(0, len(raw), 4)]
        self.assertEqual(len(shown), len(expected))
        for at, (got, want) in enumerate(zip(shown, expected)):
            # Qt keeps the pixels premultiplied on the way, so a part-transparent one may be
            # off by a step or two, and a transparent one keeps no colour.
            channels = [((got >> s) & 0xFF, (want >> s) & 0xFF) for s in (24, 16, 8, 0)]
            if channels[0] == (0, 0):
                continue
            self.assertTrue(all(abs(g - w) <= 2 for g, w in channels),
                            f"pixel {at % 32},{at // 32}: {got:08x} shown, {want:08x} drawn")

    def test_shows_its_window_as_a_frame_to_assistive_tools(self):
        # The widget window said "filler", which screen readers do not announce as a window.
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            self.assertEqual(calc.wait_window().getRoleName(), "frame")
            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_ignores_its_command_line_arguments(self):
        # Qt would act on -platform, -style and -reverse if it saw them.
        args = ["-platform", "none-such", "-style", "none-such", "-reverse", "--help", "x"]
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM, args)
            self.assertEqual(calc.calculate("20", "Div", "8"), ("2.50", None))
            calc.close()
            self.assertEqual(calc.wait(), 0)
            self.assertEqual(calc.stdout(), "")

    def test_leaves_no_files_behind_once_its_desktop_is_gone(self):
        # The desktop's logs, sockets and the program's output live in one folder of its own.
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            calc.close()
            self.assertEqual(calc.wait(), 0)
            folder = desktop.log_dir
            self.assertTrue(os.path.isdir(folder))
        self.assertFalse(os.path.exists(folder), f"{folder} is left behind")

    def one_line_and_exit_code_one(self, program, env):
        """Runs the program, which must end at once with exit code 1 and one line on stderr."""
        run = subprocess.run([program], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                             text=True, timeout=30)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stdout, "")
        lines = run.stderr.splitlines()
        self.assertEqual(len(lines), 1, run.stderr)
        return lines[0]

    def test_says_in_one_line_that_it_has_no_display_and_ends_with_exit_code_one(self):
        # Qt alone aborts with its fatal message and exit code 134.
        bare = {k: v for k, v in os.environ.items()
                if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        with tempfile.TemporaryDirectory() as runtime:  # no Wayland socket in it
            bare["XDG_RUNTIME_DIR"] = runtime
            # A display that is named but has no server: the one a server left behind.
            gone = next(f":{n}" for n in range(90, 200)
                        if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
            cases = [(None, None), ("xcb", None), ("wayland", None), (None, gone), ("xcb", gone)]
            for name, program in PROGRAMS:
                for platform, display in cases:
                    with self.subTest(program=name, platform=platform, display=display):
                        env = dict(bare, **({"QT_QPA_PLATFORM": platform} if platform else {}),
                                   **({"DISPLAY": display} if display else {}))
                        self.assertRegex(self.one_line_and_exit_code_one(program, env),
                                         f"^{name}: no display .*DISPLAY")

    def test_says_in_one_line_that_qt_has_not_the_platform_named_and_ends_with_exit_code_one(self):
        # The display answers: saying that it did not sent the user the wrong way.
        with Desktop() as desktop:
            for name, program in PROGRAMS:
                for platform in ("bogus", "bogus:size=800x600"):
                    with self.subTest(program=name, platform=platform):
                        env = dict(desktop.env, QT_QPA_PLATFORM=platform)
                        line = self.one_line_and_exit_code_one(program, env)
                        # Qt's own reason, with the plug-ins it has.
                        self.assertRegex(line, f'^{name}: Qt cannot start the platform '
                                               f'plug-in "{platform}" .*"bogus".* xcb\\b')
                        self.assertNotIn("does not answer", line)

    def test_keys_move_the_focus_and_press_only_the_focused_button(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            calc.type_into("First operand", "1")
            calc.type_into("Second operand", "2")

            # Enter in a box or the list is no press, nor is Escape anywhere. Typing after the
            # keys shows, once the text is there, that the keys before it were handled.
            for name in ("First operand", "Second operand", "Operator"):
                with self.subTest(keys_in=name):
                    if name == "Operator":
                        calc.focus("Second operand")
                        calc.key("Tab")
                        wait_for(lambda: calc.has_focus("Operator"), 5, what="the list's focus")
                    else:
                        calc.focus(name)
                    calc.key("Return", "KP_Enter", "Escape")
                    calc.type_into("First operand", "1")
                    self.assertEqual(calc.text_of("Result"), "")
                    self.assertFalse(calc.is_showing("Error"))
            calc.focus("Do Calc")
            calc.key("Escape")
            calc.type_into("First operand", "1")
            self.assertEqual(calc.text_of("Result"), "")

            # The focused button is pressed by Space, Enter and the keypad's Enter.
            for first, key, result in (("1", "space", "3"), ("2", "Return", "4"),
                                       ("3", "KP_Enter", "5")):
                with self.subTest(press_with=key):
                    calc.type_into("First operand", first)
                    calc.focus("Do Calc")
                    calc.key(key)
                    wait_for(lambda: calc.text_of("Result") == result, 5,
                             what=f"{result!r} after {key}")

            # Tab visits the second operand before the list, and the error box while it shows.
            order = ["First operand", "Second operand", "Operator", "Do Calc", "Result"]
            for error_shown in (False, True):
                if error_shown:
                    calc.type_into("First operand", "x")
                    calc.press("Do Calc")
                    wait_for(lambda: calc.is_showing("Error"), 5, what="the error box")
                expected = order + (["Error"] if error_shown else []) + ["First operand"]
                calc.focus("First operand")
                for name in expected[1:]:
                    with self.subTest(error_shown=error_shown, tab_to=name):
                        calc.key("Tab")
                        wait_for(lambda: calc.has_focus(name), 5, what=f"the focus on {name!r}")

            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_the_bus_shows_the_operator_items_and_describes_a_box_by_its_tool_tip(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            editable = desktop.pyatspi.STATE_EDITABLE
            below = [child for node in calc.control("Operator") if node is not None
                     for child in [node, *node] if child is not None]
            self.assertEqual([n.name for n in below if n.getRoleName() == "list item"],
                             ["Add", "Sub", "Mul", "Div"])
            self.assertEqual([n.getRoleName() for n in below if n.getState().contains(editable)],
                             [], "the list takes no typing")

            # An error too wide for its box is its tool tip, which the bus gives as its
            # description.
            first = "1" * 40
            self.assertEqual(calc.calculate(first, "Add", "1"),
                             ("", f"Error: ''{first}'' is not a valid integer value"))
            wait_for(lambda: calc.control("Error").description == calc.text_of("Error"), 5,
                     what="the error's tool tip as its description")
            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_an_assistive_tool_sets_an_operand_and_the_program_calculates_with_it(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            first = calc.control("First operand")
            first.queryEditableText().setTextContents("40")
            wait_for(lambda: calc.text_of("First operand") == "40", 5, what="40 in the box")
            calc.choose_operator("Add")
            calc.type_into("Second operand", "2")
            calc.press("Do Calc")
            wait_for(lambda: calc.text_of("Result") == "42", 5, what="42 as the result")
            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_the_equals_sign_takes_no_focus(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            label = calc.control("=")
            self.assertEqual(label.getRoleName(), "label")
            self.assertFalse(label.getState().contains(desktop.pyatspi.STATE_FOCUSABLE))
            calc.close()
            self.assertEqual(calc.wait(), 0)

    @unittest.skipIf(SANITIZED, "the sanitizers report leaks in their own way")
    def test_reports_the_blocks_still_allocated_when_run_under_gdb(self):
        # The same program with one block of 4242 bytes left on purpose and one of 4343 bytes
        # freed at once: a tracker that recorded nothing, or that forgot no free, would still
        # print a report of the right form. What Qt itself keeps to the end varies from run to
        # run with the timing of its threads and of the accessibility bridge, so only these
        # two sizes are compared.
        with Desktop() as desktop:
            _, sizes = self.leak_report_under_gdb(desktop, PROGRAM)
            _, leaky_sizes = self.leak_report_under_gdb(desktop, LEAKING_PROGRAM)
        self.assertEqual(leaky_sizes.get(4242, 0), sizes.get(4242, 0) + 1)
        self.assertEqual(leaky_sizes.get(4343, 0), sizes.get(4343, 0))

    def leak_report_under_gdb(self, desktop, program):
        """Runs one calculation under gdb; returns the report's block count and its counts
        by size."""
        gdb = ["gdb", "-q", "-batch", "-nx", "-ex", "run", "--args"]
        calc = desktop.start(program, wrapper=gdb, timeout=60)
        self.assertEqual(calc.calculate("1", "Add", "2"), ("3", None))
        calc.close()
        self.assertEqual(calc.wait(60), 0)
        report = calc.stderr()
        total = LEAK_REPORT.search(report)
        self.assertIsNotNone(total, report)
        sizes = {int(size): int(count)
                 for size, count in re.findall(r"^  (\d+) bytes: (\d+)$", report, re.MULTILINE)}
        self.assertEqual(sum(sizes.values()), int(total.group(1)), report)
        return int(total.group(1)), sizes


if __name__ == "__main__":
    sys.exit(run_each_in_its_own_process(CalculatorEndToEndTest))
