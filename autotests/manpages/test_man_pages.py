"""Each program's man page names every option and every environment variable the program
reads, as found in the sources it is built from.

A file reads the environment when it calls getenv, qgetenv, qEnvironmentVariable... or uses
QProcessEnvironment; every string literal in it that is a whole upper-case name is then a
variable read (the names are often held in constants or passed to a helper). A file that makes
a locale from the environment (newlocale) reads LC_ALL, LC_NUMERIC and LANG. An option is a
literal such as "-x" or "--name". A name held in a constant named k...Variable is read
wherever it is defined. Only the folders a program is built from count: the fault
builds' CALVARO_INJECTED_FAULT is read in autotests/, by test builds only, and the README
documents it."""

import os
import re
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# Each program, its man page, and the folders of the targets it links.
PROGRAMS = {
    "Calvaro": ("app/resources/Calvaro.1.scd",
                ["app", "view/qt", "view/widgets", "logic", "rtl"]),
    "CalvaroQuick": ("appquick/resources/CalvaroQuick.1.scd",
                     ["appquick", "view/qt", "view/quick", "logic", "rtl"]),
    "CalvaroTests": ("Test/CalvaroTests.1.scd",
                     ["Test", "testlib", "view/qt", "logic", "rtl"]),
}
SOURCE_SUFFIXES = (".cpp", ".h", ".qml")

READS_ENVIRONMENT = re.compile(
    r"\b(?:std::)?(?:secure_)?getenv\s*\(|\bqgetenv\s*\(|\bqEnvironmentVariable\w*\s*\("
    r"|\bQProcessEnvironment\b")
# Not a piece of a longer text: std::string("SIG") + name.
NAME_LITERAL = re.compile(r'(?<![\w"])(?:u8|u|U|L)?"([A-Z][A-Z0-9_]*[A-Z0-9])"(?!\)?\s*\+)')
MAKES_LOCALE = re.compile(r"\bnewlocale\s*\(")
LOCALE_VARIABLES = {"LC_ALL", "LC_NUMERIC", "LANG"}
OPTION_LITERAL = re.compile(r'(?<![\w"])(?:u8|u|U|L)?"(--?[a-z][a-z0-9-]*)"')
VARIABLE_CONSTANT = re.compile(r'\bk\w*Variable\w*\s*=\s*"([A-Z][A-Z0-9_]*[A-Z0-9])"')
OWN_VARIABLE = re.compile(r"\bCALVARO_[A-Z0-9_]*[A-Z0-9]\b")


def reads_of_text(text):
    """The variables and the options one source text reads."""
    variables = set()
    if READS_ENVIRONMENT.search(text):
        variables |= set(NAME_LITERAL.findall(text))
    variables |= set(VARIABLE_CONSTANT.findall(text))
    if MAKES_LOCALE.search(text):
        variables |= LOCALE_VARIABLES
    return variables, set(OPTION_LITERAL.findall(text))


def reads_of_program(folders):
    """{name: [files]} of the variables and of the options read in the folders."""
    variables, options = {}, {}
    for folder in folders:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                with open(path, encoding="utf-8") as source:
                    found_variables, found_options = reads_of_text(source.read())
                where = os.path.relpath(path, ROOT)
                for found, into in ((found_variables, variables), (found_options, options)):
                    for item in found:
                        into.setdefault(item, []).append(where)
    return variables, options


def section(page, title):
    """The text of one section of an scdoc page, up to the next heading."""
    match = re.search(r"^# " + re.escape(title) + r"\n(.*?)(?=^# |\Z)", page, re.M | re.S)
    return match.group(1) if match else ""


def unnamed(page, variables, options):
    """What the page leaves out, one line each."""
    environment, option_text = section(page, "ENVIRONMENT"), section(page, "OPTIONS")
    missing = []
    for name, files in sorted(variables.items()):
        if not re.search(r"(?<![\w-])" + re.escape(name) + r"(?![\w-])", environment):
            missing.append(f"variable {name} (read in {', '.join(files)})")
    for name, files in sorted(options.items()):
        if not re.search(r"(?<![\w-])" + re.escape(name) + r"(?![\w-])", option_text):
            missing.append(f"option {name} (read in {', '.join(files)})")
    return missing


def read_page(path):
    with open(os.path.join(ROOT, path), encoding="utf-8") as page:
        return page.read()


class ManPageTest(unittest.TestCase):

    def test_each_page_names_every_option_and_variable_its_program_reads(self):
        for program, (page_path, folders) in PROGRAMS.items():
            with self.subTest(program=program):
                variables, options = reads_of_program(folders)
                missing = unnamed(read_page(page_path), variables, options)
                self.assertEqual(missing, [], f"{page_path} does not name:\n  " +
                                 "\n  ".join(missing))

    def test_each_variable_of_ours_a_page_names_is_read(self):
        # A page that names one of our variables its program no longer reads misleads.
        for program, (page_path, folders) in PROGRAMS.items():
            with self.subTest(program=program):
                variables, _ = reads_of_program(folders)
                named = set(OWN_VARIABLE.findall(read_page(page_path)))
                self.assertEqual(sorted(named - set(variables)), [], page_path)

    def test_the_scan_finds_the_reads_in_each_form_they_take(self):
        # clang-format off
        cases = [
            ('std::getenv("CALVARO_X")', {"CALVARO_X"}, set()),
            ('const char* v = getenv("HOME_DIR");', {"HOME_DIR"}, set()),
            ('qgetenv("QT_QPA_PLATFORM")', {"QT_QPA_PLATFORM"}, set()),
            ('qEnvironmentVariableIsEmpty("DISPLAY")', {"DISPLAY"}, set()),
            ('QProcessEnvironment::systemEnvironment().value(QStringLiteral("A_B"))',
             {"A_B"}, set()),
            # The name in a constant, read through a helper.
            ('constexpr std::string_view kChild = "CHILD_VAR";\n'
             'std::string Get(std::string_view n) { return std::getenv(n.data()); }',
             {"CHILD_VAR"}, set()),
            # Upper-case literals of a file that reads no variable are no variables, nor
            # the start of a longer text.
            ('getenv("A_B"); std::string("SIG") + abbreviation', {"A_B"}, set()),
            ('return u"INF";', set(), set()),
            ('newlocale(LC_NUMERIC_MASK, "", 0)', LOCALE_VARIABLES, set()),
            ('if (arg == "--list") ...', set(), {"--list"}),
            ('text = "-" + digits;', set(), set()),
        ]
        # clang-format on
        for text, variables, options in cases:
            with self.subTest(text=text):
                self.assertEqual(reads_of_text(text), (variables, options))

    def test_a_name_counts_only_in_its_own_section(self):
        page = ("# OPTIONS\n\nNone. DISPLAY\n\n# ENVIRONMENT\n\n*DISPLAY_X* and *--list*\n"
                "# SEE ALSO\n")
        self.assertEqual(unnamed(page, {"DISPLAY": ["a.cpp"]}, {"--list": ["a.cpp"]}),
                         ["variable DISPLAY (read in a.cpp)", "option --list (read in a.cpp)"])


if __name__ == "__main__":
    unittest.main()
