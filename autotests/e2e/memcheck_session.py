"""One calculator session under valgrind memcheck: start, calculate, fail, close.

    CALVARO_PROGRAM=build/default/app/Calvaro /usr/bin/python3 memcheck_session.py LOG [VALGRIND ARGS...]

Runs the real program on a private desktop (see calvaro_e2e) under valgrind with the given
arguments, writing valgrind's report to LOG, and checks that every step showed what it
should and that the program ended with exit code 0. Judging the report is left to the
caller (scripts/memcheck.sh), which passes --error-exitcode so that errors end the program
with another code.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from calvaro_e2e import Desktop  # noqa: E402

# Valgrind runs the program some twenty to fifty times slower.
SLOW = 120.0

CASES = [
    # first, operator, second, result box, error box (None: hidden)
    ("10", "Div", "4", "2.50", None),
    ("10", "Div", "0", "2.50", "Error: Div by 0"),
    ("2147483647", "Add", "1", "-2147483648", None),
    ("abc", "Sub", "1", "-2147483648", "Error: ''abc'' is not a valid integer value"),
    ("-6", "Mul", "7", "-42", None),
]


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    log, valgrind_args = sys.argv[1], sys.argv[2:]
    program = os.environ.get("CALVARO_PROGRAM", "Calvaro")
    wrapper = ["valgrind", f"--log-file={log}", *valgrind_args]
    with Desktop() as desktop:
        calc = desktop.start(program, wrapper=wrapper, timeout=SLOW)
        for first, operator, second, result, error in CASES:
            shown = calc.calculate(first, operator, second, timeout=SLOW)
            if shown != (result, error):
                print(f"{first} {operator} {second}: shown {shown!r}, expected "
                      f"{(result, error)!r}", file=sys.stderr)
                calc.kill()
                return 1
            print(f"{first} {operator} {second}: {shown[0]!r}, error {shown[1]!r}")
        calc.close()
        code = calc.wait(timeout=SLOW)
    print(f"the program ended with exit code {code}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
