"""The README's table of faults, as the fault build prints it (CALVARO_INJECTED_FAULT=list).

    fault_table.py --program <CalvaroTestsWithFault> --readme <README.md>

writes the table into the README between its two markers; the tests check that it is there."""

import argparse
import os
import re
import subprocess

BEGIN = "<!-- The table of faults: CALVARO_INJECTED_FAULT=list CalvaroTestsWithFault -->\n"
END = "<!-- End of the table of faults -->\n"
TIMEOUT_S = 30


def run_fault_build(program, fault, **environment):
    """The fault build's run with `fault`: (exit code, standard output, standard error)."""
    env = {k: v for k, v in os.environ.items() if not k.startswith(("CALVARO_", "GTEST_"))}
    env.update(environment, CALVARO_INJECTED_FAULT=fault)
    done = subprocess.run([program], env=env, capture_output=True, text=True,
                          timeout=TIMEOUT_S, check=False)
    return done.returncode, done.stdout, done.stderr


def generated(program):
    code, table, errors = run_fault_build(program, "list")
    if code != 0:
        raise RuntimeError(f"{program} ended with exit code {code} listing the faults: {errors}")
    return table


def rows(table):
    """[(fault, what it breaks, [tests that catch it], reported as)] of a Markdown table."""
    found = []
    for line in table.splitlines():
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) == 4 and cells[0].startswith("`"):
            found.append((cells[0].strip("`"), cells[1], re.findall(r"`([^`]+)`", cells[2]),
                          cells[3]))
    return found


def block(table):
    """The table as the README holds it: blank lines around it, so that it renders as one."""
    return "\n" + table + "\n"


def readme_table(readme):
    """The text between the README's markers, or None without them."""
    start, end = readme.find(BEGIN), readme.find(END)
    if start < 0 or end < start:
        return None
    return readme[start + len(BEGIN):end]


def difference(readme, table, refresh):
    """What is wrong with the README's table, or None when it is `table`."""
    kept = readme_table(readme)
    if kept is None:
        return f"README.md has no table of faults between\n  {BEGIN}  {END}"
    if kept == block(table):
        return None
    return ("README.md's table of faults is not what the fault build prints; refresh it with\n"
            f"  {refresh}")


def updated(readme, table):
    kept = readme_table(readme)
    if kept is None:
        raise RuntimeError("README.md has no markers for the table of faults")
    start = readme.find(BEGIN) + len(BEGIN)
    return readme[:start] + block(table) + readme[start + len(kept):]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--readme", required=True)
    arguments = parser.parse_args()
    with open(arguments.readme, encoding="utf-8") as file:
        readme = file.read()
    text = updated(readme, generated(arguments.program))
    if text != readme:
        with open(arguments.readme, "w", encoding="utf-8") as file:
            file.write(text)


if __name__ == "__main__":
    main()
