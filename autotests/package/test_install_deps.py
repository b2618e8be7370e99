"""scripts/install-deps.sh against a fake system: who the user is, what dpkg reports installed
and whether sudo exists are faked on a PATH of their own; apt-get, dpkg and sudo record what
they are asked to do and change nothing."""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "install-deps.sh")
# What the script runs that is not faked.
REAL_TOOLS = ["bash", "env", "grep", "sed", "sort", "dirname"]
FAKES = {
    "id": 'echo "$FAKE_UID"',
    # Installed: every package but those of FAKE_MISSING.
    "dpkg-query": 'echo "dpkg-query $*" >>"$FAKE_LOG"\n'
                  'for name in $FAKE_MISSING; do [ "$name" = "$3" ] && exit 1; done\n'
                  'printf "install ok installed"',
    "dpkg": 'case "$1" in\n'
            '  --print-architecture) echo amd64 ;;\n'
            '  --print-foreign-architectures) [ -n "$FAKE_FOREIGN" ] && echo "$FAKE_FOREIGN" ;;\n'
            '  *) echo "dpkg $*" >>"$FAKE_LOG" ;;\n'
            'esac\nexit 0',
    "apt-get": 'echo "apt-get $*" >>"$FAKE_LOG"',
    "sudo": 'echo "sudo" >>"$FAKE_LOG"\nexec "$@"',
}


class InstallDepsTest(unittest.TestCase):

    def install_deps(self, *args, uid=0, missing=(), sudo=False, foreign=""):
        """Runs the script; returns its exit code, output, errors and the recorded calls
        (dpkg-query's left out)."""
        with tempfile.TemporaryDirectory() as bin_dir:
            for tool in REAL_TOOLS:
                os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
            for name, body in FAKES.items():
                if name == "sudo" and not sudo:
                    continue
                path = os.path.join(bin_dir, name)
                with open(path, "w") as f:
                    f.write("#!/bin/sh\n" + body + "\n")
                os.chmod(path, 0o755)
            log = os.path.join(bin_dir, "calls.log")
            open(log, "w").close()
            env = {"PATH": bin_dir, "FAKE_UID": str(uid), "FAKE_MISSING": " ".join(missing),
                   "FAKE_FOREIGN": foreign, "FAKE_LOG": log}
            result = subprocess.run(["bash", SCRIPT, *args], env=env, capture_output=True,
                                    text=True, timeout=60, stdin=subprocess.DEVNULL)
            with open(log) as f:
                calls = f.read().splitlines()
        self.assertNotIn("command not found", result.stderr)
        asked = [c.split()[-1] for c in calls if c.startswith("dpkg-query")]
        self.assertTrue(asked, "dpkg-query was not asked about any package")
        return (result.returncode, result.stdout, result.stderr,
                [c for c in calls if not c.startswith("dpkg-query")], asked)

    def test_without_root_or_sudo_it_says_what_to_run_first_and_installs_nothing(self):
        code, out, err, calls, _ = self.install_deps(uid=1000, missing=["x11-utils", "git"])
        self.assertEqual(code, 1)
        self.assertNotIn("Installing", out + err)
        self.assertEqual(calls, [])
        self.assertIn("Run as root:", err)
        self.assertIn("    apt-get update\n"
                      "    apt-get install -y --no-install-recommends x11-utils git\n", err)

    def test_installs_what_is_missing_as_root_or_through_sudo_and_says_which(self):
        # clang-format off
        cases = [
            # uid   sudo   said                                       through sudo
            (0,     False, "Installing: x11-utils git\n",             False),
            (1000,  True,  "Installing through sudo: x11-utils git\n", True),
        ]
        # clang-format on
        for uid, sudo, said, through_sudo in cases:
            with self.subTest(uid=uid, sudo=sudo):
                code, out, err, calls, _ = self.install_deps(uid=uid, sudo=sudo,
                                                             missing=["x11-utils", "git"])
                self.assertEqual((code, out, err), (0, said, ""))
                apt = ["apt-get update -qq",
                       "apt-get install -y --no-install-recommends x11-utils git -qq"]
                self.assertEqual(calls, [c for step in apt
                                         for c in (["sudo", step] if through_sudo else [step])])

    def test_nothing_missing_runs_nothing(self):
        code, out, err, calls, _ = self.install_deps(uid=1000)
        self.assertEqual((code, out, err, calls), (0, "", "", []))

    def test_the_windows_stage_adds_the_i386_architecture_once_for_its_packages(self):
        code, _, _, calls, asked = self.install_deps("--windows", missing=["wine32:i386"])
        self.assertIn("wine32:i386", asked, "asked about by its architecture")
        self.assertIn("x11-utils", asked, "the common packages too")
        self.assertEqual(code, 0)
        self.assertEqual(calls, ["dpkg --add-architecture i386", "apt-get update -qq",
                                 "apt-get install -y --no-install-recommends wine32:i386 -qq"])

        _, _, _, calls, _ = self.install_deps("--windows", missing=["wine32:i386"],
                                              foreign="i386")
        self.assertNotIn("dpkg --add-architecture i386", calls)

        _, _, _, _, asked = self.install_deps()
        self.assertNotIn("wine32:i386", asked, "only for the Windows stage")


if __name__ == "__main__":
    unittest.main(verbosity=2)
