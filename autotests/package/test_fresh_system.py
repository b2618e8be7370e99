"""The packages on a fresh Debian 12: made with cpack, installed with apt into a throwaway
minimal root, each calculator started the way its desktop entry says and used through the
accessibility bus, the man pages read, and the packages removed without a trace.

Needs root (debootstrap, chroot, mount) and the Debian mirror. The minimal root is made once
with debootstrap and kept as a tarball in a cache folder, as are the packages apt downloads
(fresh_root.py); each run unpacks a new root in the work folder. ctest runs it with `ctest --preset package`; by hand:
    sudo CALVARO_BUILD_DIR=$PWD/build/default /usr/bin/python3 autotests/package/test_fresh_system.py
"""

import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calvaro_e2e import Desktop  # noqa: E402
from fresh_root import Root, run  # noqa: E402

BUILD_DIR = os.environ.get("CALVARO_BUILD_DIR", "build/default")
WORK_DIR = os.environ.get("CALVARO_PACKAGE_WORK") or os.path.join(BUILD_DIR, "package-e2e")
# The desktop entries of the calculators, and the man pages with their synopsis.
DESKTOP_IDS = ["org.calvaro.Calvaro", "org.calvaro.CalvaroQuick"]
MAN_PAGES = [("Calvaro", "desktop calculator of whole numbers"),
             ("CalvaroQuick", "desktop calculator of whole numbers, in Qt Quick"),
             ("CalvaroTests", "unit tests of the Calvaro calculator's logic")]
PACKAGES = ["calvaro-common", "calvaro", "calvaro-quick", "calvaro-tests"]


def exec_line(entry_path):
    """The program and arguments of a desktop entry's Exec key, field codes dropped."""
    with open(entry_path) as f:
        match = re.search(r"^Exec=(.*)$", f.read(), re.M)
    return [arg for arg in shlex.split(match.group(1)) if not re.fullmatch(r"%[a-zA-Z]", arg)]


def desktop_key(entry_path, key):
    with open(entry_path) as f:
        match = re.search(rf"^{key}=(.*)$", f.read(), re.M)
    return match.group(1) if match else None


@unittest.skipUnless(os.geteuid() == 0, "needs root: debootstrap, chroot and mount")
class FreshSystemTest(unittest.TestCase):

    def make_packages(self):
        out = os.path.join(WORK_DIR, "debs")
        shutil.rmtree(out, ignore_errors=True)
        run(["cpack", "-G", "DEB", "-B", out, "--config",
             os.path.join(BUILD_DIR, "CPackConfig.cmake")], 600)
        debs = {p: glob.glob(os.path.join(out, f"{p}_*.deb")) for p in PACKAGES}
        for package, found in debs.items():
            self.assertEqual(len(found), 1, f"one .deb of {package}: {found}")
        return [found[0] for found in debs.values()]

    def test_packages_install_run_and_remove_cleanly_on_a_fresh_debian(self):
        debs = self.make_packages()
        ours = set()
        for deb in debs:
            listing = run(["dpkg-deb", "--contents", deb], 60)
            ours |= {line.split(None, 5)[5].lstrip(".").split(" -> ")[0]
                     for line in listing.splitlines() if not line.startswith("d")}

        with Root(os.path.abspath(WORK_DIR)) as root:
            os.makedirs(root.file("/tmp/debs"))
            for deb in debs:
                shutil.copy(deb, root.file("/tmp/debs"))
            before = root.files()
            root.chroot("apt-get", "update", timeout=300)
            # As a user would: apt pulls in the dependencies. man-db, to read the pages. The
            # downloads kept (apt deletes them by default) for the next run.
            root.chroot("apt", "install", "-y", "-o", "APT::Keep-Downloaded-Packages=true",
                        *(f"/tmp/debs/{os.path.basename(d)}" for d in debs), "man-db",
                        timeout=1200)
            for path in ours:
                self.assertTrue(os.path.lexists(root.file(path)), f"{path} is not installed")

            for page, name in MAN_PAGES:
                text = root.chroot("env", "MANWIDTH=80", "man", "-E", "ascii", "-P", "cat",
                                   "1", page)
                self.assertIn(f"{page} - {name}", text)

            entries = [root.file(f"/usr/share/applications/{i}.desktop") for i in DESKTOP_IDS]
            for entry in entries:
                icon = desktop_key(entry, "Icon")
                self.assertTrue(glob.glob(root.file(f"/usr/share/icons/hicolor/*/apps/{icon}.*")),
                                f"the icon {icon} of {entry} is not installed")
            self.use_the_calculators(root, entries)

            root.chroot("apt", "remove", "-y", *PACKAGES, timeout=300)
            for package in PACKAGES:
                status = subprocess.run(
                    ["chroot", root.path, "dpkg-query", "-W", "-f", "${db:Status-Abbrev}",
                     package], capture_output=True, text=True, timeout=60).stdout
                self.assertIn(status.strip(), ("", "un"), f"{package} is left as {status!r}")
            left = root.files()
            self.assertEqual(sorted(p for p in ours if p in left), [], "files left behind")
            # Nor anything else of ours that the install made: a cache, a config, a folder.
            self.assertEqual(sorted(p for p in left - before if "calvaro" in p.lower()), [])

    def use_the_calculators(self, root, entries):
        """Starts each entry's Exec line in turn on one private desktop (pyatspi allows but
        one), adds 1 and 2, and checks the window's class against its StartupWMClass."""
        with Desktop() as desktop:
            # The root reaches the private desktop through its sockets: the X server's is
            # abstract, the session bus's lives in /tmp, the accessibility bus's in the
            # runtime folder under the desktop's own folder.
            root.mount(desktop.log_dir, ["--bind", desktop.log_dir])
            bus = re.search(r"unix:path=([^,;]+)", desktop.env["DBUS_SESSION_BUS_ADDRESS"])
            if bus:
                root.mount(bus.group(1), ["--bind", bus.group(1)])
            for entry in entries:
                with self.subTest(entry=os.path.basename(entry)):
                    self.use_the_calculator(desktop, root, exec_line(entry),
                                            desktop_key(entry, "StartupWMClass"))

    def use_the_calculator(self, desktop, root, command, wm_class):
        calc = desktop.start(command[0], command[1:], wrapper=["chroot", root.path], timeout=60)
        try:
            self.assertEqual(calc.calculate("1", "Add", "2"), ("3", None))
            # A dock groups the window under the entry that names its class.
            listing = run(["wmctrl", "-lx"], 10, env=desktop.env)
            classes = [line.split()[2] for line in listing.splitlines()
                       if line.rstrip().endswith("Passive View - Sample 01")]
            self.assertEqual([c.split(".", 1)[1] for c in classes], [wm_class])
            calc.close()
            self.assertEqual(calc.wait(), 0)
        finally:
            # Both windows have the same title: the next program must not find this one.
            calc.kill()


if __name__ == "__main__":
    unittest.main(verbosity=2)
