"""What the README, CONTRIBUTING.md, the guide and the man pages say about the tests and CI,
checked against the tree: the ctest commands they show work from the top of the tree and
find tests, every label they name exists, every test has a label, and the README's list of
CI stages is the one .ci/stages runs.

CALVARO_SOURCE_DIR and CALVARO_BUILD_DIR name the tree and this build; CALVARO_CTEST the ctest
to run. A command for another build (say the windows preset's) is checked by the same test in
that build.
"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SOURCE = Path(os.environ["CALVARO_SOURCE_DIR"]).resolve()
BUILD = Path(os.environ["CALVARO_BUILD_DIR"]).resolve()
CTEST = os.environ.get("CALVARO_CTEST", "ctest")
TIMEOUT = 120

DOCUMENTS = ["README.md", "CONTRIBUTING.md", "docs/architecture.md"] + sorted(
    str(p.relative_to(SOURCE)) for p in SOURCE.glob("*/**/*.scd"))


def ctest_json(*args):
    """The tests a ctest command selects, as ctest --show-only=json-v1 lists them."""
    done = subprocess.run([CTEST, *args, "--show-only=json-v1"], cwd=SOURCE,
                          capture_output=True, text=True, timeout=TIMEOUT)
    if done.returncode != 0:
        raise AssertionError(f"ctest {shlex.join(args)} failed ({done.returncode}):\n"
                             f"{done.stderr}")
    return json.loads(done.stdout)["tests"]


def labels_of(test):
    for prop in test.get("properties", []):
        if prop["name"] == "LABELS":
            return prop["value"]
    return []


def presets():
    """Each test preset's build folder, by the preset's name."""
    data = json.loads((SOURCE / "CMakePresets.json").read_text())
    configure = {p["name"]: p for p in data["configurePresets"]}

    def binary_dir(name):
        preset = configure[name]
        while "binaryDir" not in preset:
            preset = configure[preset["inherits"]]
        return Path(preset["binaryDir"].replace("${sourceDir}", str(SOURCE))
                    .replace("${presetName}", name)).resolve()

    folders = {}
    for test in data["testPresets"]:
        base = test
        while "configurePreset" not in base:
            base = next(p for p in data["testPresets"] if p["name"] == base["inherits"])
        folders[test["name"]] = binary_dir(base["configurePreset"])
    return folders


def documented_ctest_commands():
    """(document, command's arguments) of every ctest command shown, in a code span or an
    indented code line, placeholders such as <label> left out."""
    commands = []
    for document in DOCUMENTS:
        text = (SOURCE / document).read_text()
        pieces = re.findall(r"`([^`\n]*\bctest\b[^`\n]*)`", text)
        pieces += re.findall(r"^(?:    |\t)(.*\bctest\b.*)$", text, re.M)
        for piece in pieces:
            for match in re.finditer(r"\bctest\b((?:\s+(?:'[^']*'|\"[^\"]*\"|[^\s;&|)#`]+))*)",
                                     piece):
                args = shlex.split(match.group(1))
                # A bare "ctest" names the tool, not a command.
                if not args or any("<" in a for a in args):
                    continue
                commands.append((document, args))
    return commands


class DocumentedTestsTest(unittest.TestCase):
    def test_every_test_has_a_label(self):
        unlabelled = [t["name"] for t in ctest_json("--test-dir", str(BUILD))
                      if not labels_of(t)]
        self.assertEqual(unlabelled, [], "tests without a label: -L cannot select them")

    def test_every_documented_ctest_command_finds_tests_from_the_top_of_the_tree(self):
        folders = presets()
        commands = documented_ctest_commands()
        self.assertGreater(len(commands), 5, "the commands are no longer found in the docs")
        checked = 0
        for document, args in commands:
            with self.subTest(document=document, command=shlex.join(["ctest", *args])):
                # Without either, ctest looks in the current folder, finds nothing there and
                # still ends with 0.
                self.assertTrue("--preset" in args or "--test-dir" in args,
                                "says neither --preset nor --test-dir")
                if "--preset" in args:
                    folder = folders[args[args.index("--preset") + 1]]
                else:
                    folder = (SOURCE / args[args.index("--test-dir") + 1]).resolve()
                if folder != BUILD:
                    continue
                # -j and the like change nothing of which tests are chosen.
                chosen = ctest_json(*args)
                self.assertGreater(len(chosen), 0, "finds no test")
                checked += 1
        self.assertGreater(checked, 0, "no documented command is for this build")

    def test_every_label_in_the_contributing_table_exists_in_its_build(self):
        folders = presets()
        table = (SOURCE / "CONTRIBUTING.md").read_text().split("| label |", 1)[1]
        rows = re.findall(r"^\| ([^|]+) \| ([^|\n]+) \|$", table, re.M)
        self.assertGreater(len(rows), 5)
        existing = {label for t in ctest_json("--test-dir", str(BUILD)) for label in labels_of(t)}
        for names, meaning in rows:
            preset = re.search(r"\(preset `([^`]+)`", meaning)
            if folders[preset.group(1) if preset else "default"] != BUILD:
                continue
            for label in re.findall(r"`([^`]+)`", names):
                with self.subTest(label=label):
                    self.assertIn(label, existing)


class ContinuousIntegrationTest(unittest.TestCase):
    def test_the_readme_lists_every_stage_of_ci_in_its_order(self):
        stages = re.findall(r"^stage (.+)$", (SOURCE / ".ci/stages").read_text(), re.M)
        readme = (SOURCE / "README.md").read_text()
        table = readme.split("| Stage | What it needs |", 1)[1].split("\n\n", 1)[0]
        rows = re.findall(r"^\| `([^`]+)` \| ([^|\n]+) \| ([^|\n]+) \|$", table, re.M)
        self.assertEqual([command for command, _, _ in rows], stages)
        for command, needs, minutes in rows:
            with self.subTest(stage=command):
                self.assertTrue(needs.strip(), "says not what the stage needs")
                self.assertRegex(minutes, r"^\s*[0-9]+(\.[0-9])?\s*$", "says not how long")



def exit_code_rows():
    """(code, meaning) of each row of the one table of the console build's exit codes."""
    text = (SOURCE / "Test/exit-codes.md").read_text()
    return [(int(code), meaning) for code, meaning
            in re.findall(r"^\| ([0-9]+) \| (.*) \|$", text, re.M)]


class ExitCodesTest(unittest.TestCase):
    """The table's rows hold: a case of each is run (CALVARO_TESTS_CONSOLE, the console build,
    and CALVARO_TESTS_WITH_FAULT, its build with injected faults)."""

    def run_case(self, program, env=(), stdout="null"):
        environment = {k: v for k, v in os.environ.items() if not k.startswith("GTEST_")}
        environment.update(env)
        program = os.environ[program]
        # The shell closes or redirects standard output as a user's command line would.
        redirect = {"null": ">/dev/null", "closed": ">&-", "full": ">/dev/full"}[stdout]
        done = subprocess.run(["/bin/sh", "-c", f'"$0" {redirect}', program], env=environment,
                              stderr=subprocess.PIPE, text=True, timeout=TIMEOUT)
        return done.returncode

    def test_the_readme_shows_the_table(self):
        readme = (SOURCE / "README.md").read_text()
        shown = readme.split("<!-- The exit codes: Test/exit-codes.md -->\n", 1)[1]
        shown = shown.split("<!-- End of the exit codes -->", 1)[0].strip()
        table = (SOURCE / "Test/exit-codes.md").read_text().split("-->\n", 1)[1].strip()
        self.assertEqual(shown, table, "copy Test/exit-codes.md into the README")

    def test_a_case_of_every_row_ends_with_its_code(self):
        with tempfile.TemporaryDirectory() as scratch:
            report = f"{scratch}/missing/report.xml"
            # clang-format off
            cases = [
                # code, what, program, environment, standard output
                (0, "a clean run", "CALVARO_TESTS_CONSOLE", {}, "null"),
                # a failing test reported as a pass
                (1, "a fault that fails tests", "CALVARO_TESTS_WITH_FAULT",
                 {"CALVARO_INJECTED_FAULT": "swaps-operands"}, "null"),
                # a report lost without a word: the run seen as passed
                (2, "standard output closed", "CALVARO_TESTS_CONSOLE", {}, "closed"),
                (2, "standard output full", "CALVARO_TESTS_CONSOLE", {}, "full"),
                (2, "the XML file's folder missing", "CALVARO_TESTS_CONSOLE",
                 {"GTEST_OUTPUT": f"xml:{report}"}, "null"),
                (2, "xml: with no file", "CALVARO_TESTS_CONSOLE", {"GTEST_OUTPUT": "xml:"}, "null"),
                (2, "another format", "CALVARO_TESTS_CONSOLE",
                 {"GTEST_OUTPUT": f"json:{scratch}/report.json"}, "null"),
                # every test timed out at once, or none ever
                (2, "a timeout that is no time limit", "CALVARO_TESTS_CONSOLE",
                 {"CALVARO_TEST_TIMEOUT": "1e-300"}, "null"),
            ]
            # clang-format on
            codes = {code for code, _ in exit_code_rows()}
            self.assertEqual(codes, {code for code, *_ in cases}, "a row without a case")
            for code, what, program, env, stdout in cases:
                with self.subTest(what):
                    self.assertEqual(self.run_case(program, env, stdout), code)
            self.assertEqual(os.listdir(scratch), [], "a report was left")



class StartupTableTest(unittest.TestCase):
    """The README's start-up figures are a table as the benchmark writes it, not one by hand."""

    def test_each_start_up_table_has_the_benchmarks_shape(self):
        sys.dont_write_bytecode = True
        sys.path.insert(0, str(SOURCE / "bench/startup"))
        import startup_bench  # noqa: E402

        readme = (SOURCE / "README.md").read_text()
        # clang-format off
        programs = {
            False: ["bare widget window", "`Calvaro`", "bare Qt Quick window",
                    "`CalvaroQuick`"],
            True: ["bare Win32 window", "`Calvaro.exe`"],
        }
        # clang-format on
        for wine, names in programs.items():
            begin, end = startup_bench.readme_marks(wine)
            with self.subTest(begin.strip()):
                self.assertIn(begin, readme)
                table = readme.split(begin, 1)[1].split(end, 1)[0].strip() + "\n"
                self.assertTrue(table.startswith(startup_bench.TABLE_HEADER), table)
                rows = table[len(startup_bench.TABLE_HEADER):].splitlines()
                self.assertEqual([startup_bench.TABLE_ROW.match(row) is not None for row in rows],
                                 [True] * len(names), "a row not as the benchmark writes it")
                self.assertEqual([row.split(" | ")[0][2:] for row in rows], names)
                # A row copied by hand into another's place.
                figures = [row.split(" | ", 1)[1] for row in rows]
                self.assertEqual(len(set(figures)), len(figures), "two rows alike")



# The pictures of docs/ and the end-to-end tests' fresh shots of the same windows, with the
# regions (left, top, right, bottom) that change from run to run.
# clang-format off
PICTURES = [
    ("calvaro-after-calculation.png", "autotests/e2e/calvaro-after-calculation.png", []),
    ("calvaro-after-failure.png", "autotests/e2e/calvaro-after-failure.png", []),
    ("calvaroquick-after-calculation.png", "autotests/e2e/calvaroquick-after-calculation.png", []),
    # the tests' times in the tree and the run's time
    ("calvarotests-after-run.png", "autotests/testprogram/calvarotests-after-run.png",
     [(697, 70, 747, 212), (569, 327, 660, 343)]),
    ("calvaro-win32-after-calculation.png", "autotests/win32/calvaro-win32-after-calculation.png",
     []),
    ("calvaro-win32-after-failure.png", "autotests/win32/calvaro-win32-after-failure.png", []),
    # the tests' times in the tree's items and the run's time
    ("calvarotests-win32-after-run.png", "autotests/testprogram/calvarotests-win32-after-run.png",
     [(130, 72, 240, 218), (390, 284, 440, 298)]),
]
# clang-format on
# A text box's caret, shown or not as the shot is taken: a line of a dozen pixels.
CARET_PIXELS = 16


class PicturesTest(unittest.TestCase):
    def test_each_picture_is_the_end_to_end_tests_fresh_shot(self):
        compared = 0
        for picture, shot, changing in PICTURES:
            shot = BUILD / shot
            if not shot.exists():  # a shot of another build's tests
                continue
            with self.subTest(picture), tempfile.TemporaryDirectory() as scratch:
                masked = []
                for name, path in (("kept", SOURCE / "docs" / picture), ("fresh", shot)):
                    masked.append(f"{scratch}/{name}.png")
                    draw = [a for box in changing
                            for a in ("-draw", "rectangle {},{} {},{}".format(*box))]
                    subprocess.run(["convert", str(path), "-fill", "black", *draw, masked[-1]],
                                   check=True, timeout=TIMEOUT)
                done = subprocess.run(["compare", "-metric", "AE", *masked, "null:"],
                                      capture_output=True, text=True, timeout=TIMEOUT)
                # compare ends with 1 for pictures that differ, 2 for sizes that do.
                self.assertIn(done.returncode, (0, 1), done.stderr)
                self.assertLessEqual(float(done.stderr.split()[0]), CARET_PIXELS,
                                     f"docs/{picture} is stale: copy {shot} there")
                compared += 1
        if not compared:
            self.skipTest("no end-to-end test of this build has taken its shots")


if __name__ == "__main__":
    unittest.main()
