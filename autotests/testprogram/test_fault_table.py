"""The table of faults the fault build prints: each row true of a run with its fault, the
README showing it as printed, and a misspelt fault named with the valid ones."""

import os
import re
import unittest

from fault_table import difference, generated, readme_table, rows, run_fault_build

PROGRAM = os.environ["CALVARO_TESTS_WITH_FAULT"]
README = os.environ["CALVARO_README"]
REFRESH = os.environ["CALVARO_FAULTS_REFRESH"]
ALL_TESTS = 9
# Ends a hanging test quickly; the others keep the usual limit, which a loaded machine needs.
HANG_TIME_LIMIT_S = "1"

# What the table's last column says, and what the report shows for it: the status of each
# test that catches the fault and a text in the lines under it.
REPORTED_AS = {
    "failure": ("FAILURE", ""),
    "error in SetUp": ("ERROR", "raised in SetUp:"),
    "error in the test": ("ERROR", "raised in the test:"),
    "error: its process dies": ("ERROR", ""),
    "error: timed out": ("ERROR", "timed out after"),
}
TEST_LINE = re.compile(r"^  (OK|FAILURE|ERROR|SKIPPED)\s+(\S+)\s*$")


def outcomes(report):
    """{test: (status, the lines under it)} of the console report."""
    found, current = {}, None
    for line in report.splitlines():
        match = TEST_LINE.match(line)
        if match:
            current = match.group(2)
            found[current] = (match.group(1), [])
        elif line.startswith("           ") and current:
            found[current][1].append(line.strip())
    return found


def read_readme():
    with open(README, encoding="utf-8") as file:
        return file.read()


class FaultTableTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.table = generated(PROGRAM)
        cls.rows = rows(cls.table)

    def test_each_fault_fails_exactly_the_tests_its_row_names(self):
        self.assertGreater(len(self.rows), 0, self.table)
        for fault, _, caught_by, reported_as in self.rows:
            with self.subTest(fault=fault):
                self.assertIn(reported_as, REPORTED_AS)
                status, text = REPORTED_AS[reported_as]
                limit = {"CALVARO_TEST_TIMEOUT": HANG_TIME_LIMIT_S} if "timed out" in text else {}
                code, report, errors = run_fault_build(PROGRAM, fault, **limit)
                self.assertEqual(code, 1, errors)
                found = outcomes(report)
                self.assertEqual(len(found), ALL_TESTS, report)
                for test, (outcome, lines) in found.items():
                    expected = status if test in caught_by else "OK"
                    self.assertEqual(outcome, expected, f"{test}:\n{report}")
                    if test in caught_by and text:
                        self.assertTrue(any(text in line for line in lines), f"{test}: {lines}")
                self.assertEqual(set(caught_by) - set(found), set(), "tests that do not exist")

    def test_the_readme_shows_the_table_as_printed(self):
        problem = difference(read_readme(), self.table, REFRESH)
        if problem:
            self.fail(problem)

    def test_a_readme_table_that_differs_fails_with_the_command_to_refresh(self):
        readme = read_readme()
        kept = readme_table(readme)
        self.assertIsNotNone(kept)
        # clang-format off
        stale = [
            readme.replace(kept, kept.replace("| `", "| `x", 1)),  # a name changed
            readme.replace(kept, kept[:kept.rfind("| `")]),         # a row gone
        ]
        # clang-format on
        for text in stale:
            with self.subTest(text=text[:0]):
                problem = difference(text, self.table, REFRESH)
                self.assertIsNotNone(problem)
                self.assertIn(REFRESH, problem)

    def test_a_misspelt_fault_names_every_fault_and_runs_no_test(self):
        code, report, errors = run_fault_build(PROGRAM, "bogus-fault")
        self.assertNotEqual(code, 0)
        self.assertNotIn("Tests run:", report)
        lines = errors.splitlines()
        self.assertEqual(lines[:1], ["unknown fault: bogus-fault"])
        named = {line.strip() for line in lines[1:]}
        for fault, *_ in self.rows:
            self.assertIn(fault, named, errors)


if __name__ == "__main__":
    unittest.main()
