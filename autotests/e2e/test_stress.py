"""End-to-end stress: what a user can paste into the real calculator, and a thousand presses.

Each test needs a process of its own (one desktop per process). ctest runs them so, for both
programs; by hand, running this file does the same, over build/default's Calvaro
(CALVARO_PROGRAM names another):
    /usr/bin/python3 autotests/e2e/test_stress.py
    CALVARO_PROGRAM=build/default/appquick/CalvaroQuick /usr/bin/python3 autotests/e2e/test_stress.py

Texts are put into the operand boxes through the accessibility bus, as a paste replaces
what a box holds. D-Bus carries only valid UTF-8, so unpaired surrogates cannot be sent
this way; the in-process stress tests cover them.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calvaro_e2e import Desktop, built, run_each_in_its_own_process  # noqa: E402
from e2e_accessibility import accessible_text  # noqa: E402
from e2e_waits import wait_for  # noqa: E402

PROGRAM = built("CALVARO_PROGRAM", "app", "Calvaro")
# AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing there.
SANITIZED = os.environ.get("CALVARO_SANITIZED") == "1"
MEGABYTE = 1 << 20


def not_an_integer(text):
    return f"Error: ''{text}'' is not a valid integer value"


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS in /proc status")


class Session:
    """One running calculator, with operands pasted through accessibility. The accessible
    objects of the controls are looked up once and polled often, so that a thousand presses
    take seconds, not minutes."""

    NAMES = ("First operand", "Second operand", "Result", "Error", "Do Calc")

    def __init__(self, desktop, calc):
        self.showing = desktop.pyatspi.STATE_SHOWING
        self.calc = calc
        self.controls = {name: calc.control(name) for name in self.NAMES}
        # Pasting through accessibility leaves the focus where it is: on the button, which
        # the space bar then presses (its accessible action would hold it down 100 ms).
        calc.focus("Do Calc")

    def press(self):
        self.calc.key("space")

    def text(self, name):
        return accessible_text(self.controls[name])

    def paste(self, name, text):
        box = self.controls[name]
        box.queryEditableText().setTextContents(text)
        wait_for(lambda: box.queryText().characterCount == len(text), 10, interval=0.002,
                 what=f"{len(text)} characters in {name!r}")

    def state(self):
        error = self.controls["Error"]
        shown = error.getState().contains(self.showing)
        return self.text("Result"), (self.text("Error") if shown else None)

    def calculate(self, first, second, expected, timeout=10):
        """Pastes both operands, presses "Do Calc" and waits until the window shows the
        expected (result, error or None); returns what it shows then. The result box
        changes before the error box is hidden, so any change alone would not do."""
        self.paste("First operand", first)
        self.paste("Second operand", second)
        self.press()
        try:
            wait_for(lambda: self.state() == expected, timeout, interval=0.002,
                     what=f"the calculation of {first[:20]!r} and {second[:20]!r}")
        except AssertionError:
            pass  # the caller compares and reports
        return self.state()


# Division only, so that no press needs the keyboard; every step shows something other than
# the step before it, so that reaching its outcome proves that the press was handled.
STEPS = [
    ("10", "4", "2.50", None),
    ("10", "0", "2.50", "Error: Div by 0"),
    ("1", "3", "0.33", None),
    ("abc", "1", "0.33", not_an_integer("abc")),
    ("-2147483648", "-1", "2147483648.00", None),
    ("7", "12 ", "2147483648.00", not_an_integer("12 ")),
    ("201", "200", "1.01", None),
    ("$10", "x4", "4.00", None),
]


class StressEndToEndTest(unittest.TestCase):

    def test_a_thousand_presses_show_the_right_outcome_and_memory_stays_put(self):
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            calc.choose_operator("Div")
            session = Session(desktop, calc)

            def run(count):
                for i in range(count):
                    first, second, result, error = STEPS[i % len(STEPS)]
                    self.assertEqual(session.calculate(first, second, (result, error)),
                                     (result, error),
                                     f"press {i}: {first} / {second}")

            # Lets the toolkit and the bridge fill their caches: Qt Quick's take some 200 presses.
            run(25 * len(STEPS))
            before = resident_kib(calc.process.pid)
            run(1000)
            after = resident_kib(calc.process.pid)
            print(f"\nresident memory across a thousand presses: {before} KiB -> {after} KiB")
            # A block kept per press would show as hundreds of KiB; allow the allocator its
            # page-sized slack.
            if not SANITIZED:
                self.assertLess(after - before, 512, f"{before} KiB -> {after} KiB")

            # Still answering: the accessibility tree reads, and one more press works.
            self.assertEqual(calc.text_of("Second operand"), STEPS[999 % len(STEPS)][1])
            self.assertEqual(calc.operator(), "Div")
            self.assertEqual(session.calculate("6", "4", ("1.50", None)), ("1.50", None))
            calc.close()
            self.assertEqual(calc.wait(), 0)

    def test_pasted_hostile_texts_give_the_right_result_or_message(self):
        digits = "7" * MEGABYTE
        cases = [
            # what, first, second, result box, error box; each after 9 / 3 showed 3.00
            ("a megabyte of digits", digits, "1", "3.00", not_an_integer(digits)),
            ("a megabyte of spaces before a number", " " * MEGABYTE + "12", "4", "3.00", None),
            ("a megabyte of zeros after a hexadecimal prefix", "$" + "0" * MEGABYTE + "1E", "4",
             "7.50", None),
            ("a megabyte in the second operand", "1", digits, "3.00", not_an_integer(digits)),
            ("a right-to-left mark", "\u200f12", "4", "3.00", not_an_integer("\u200f12")),
            ("a right-to-left override inside", "1\u202e2", "4", "3.00",
             not_an_integer("1\u202e2")),
            # shown, and quoted, as the mark every font draws
            ("control characters", "\t12\x1b", "4", "3.00", not_an_integer("\u00a412\u00a4")),
            ("full-width digits", "\uff11\uff12", "4", "3.00", not_an_integer("\uff11\uff12")),
        ]
        with Desktop() as desktop:
            calc = desktop.start(PROGRAM)
            calc.choose_operator("Div")
            session = Session(desktop, calc)
            for what, first, second, result, error in cases:
                with self.subTest(what):
                    self.assertEqual(session.calculate("9", "3", ("3.00", None)), ("3.00", None))
                    shown = session.calculate(first, second, (result, error), timeout=30)
                    # Compared whole, reported by length: the texts are too long to print.
                    self.assertTrue(shown == (result, error),
                                    f"{what}: shown texts of {len(shown[0])} and "
                                    f"{len(shown[1] or '')} characters")
            # Still answering, and still calculating.
            self.assertEqual(session.calculate("10", "4", ("2.50", None)), ("2.50", None))
            calc.close()
            self.assertEqual(calc.wait(), 0)


if __name__ == "__main__":
    sys.exit(run_each_in_its_own_process(StressEndToEndTest))
