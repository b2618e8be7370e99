"""The packages on a fresh Debian 12: made with cpack, installed with apt into a throwaway
minimal root, each calculator started the way its desktop entry says and used through the
accessibility bus, the man pages read, and the packages removed without a trace.

Needs root (debootstrap, chroot, mount) and the Debian mirror. The minimal root is made once
with debootstrap and kept as a tarball in the work folder, as are the packages apt downloads;
each run unpacks a new root. ctest runs it with `ctest --preset package`; by hand:
    sudo CALVARO_BUILD_DIR=$PWD/build/default /usr/bin/python3 autotests/package/test_fresh_system.py
"""

import glob
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from calvaro_e2e import Desktop  # noqa: E402

BUILD_DIR = os.environ.get("CALVARO_BUILD_DIR", "build/default")
WORK_DIR = os.environ.get("CALVARO_PACKAGE_WORK") or os.path.join(BUILD_DIR, "package-e2e")
SUITE = "bookworm"
# The desktop entries of the calculators, and the man pages with their synopsis.
DESKTOP_IDS = ["org.calvaro.Calvaro", "org.calvaro.CalvaroQuick"]
MAN_PAGES = [("Calvaro", "desktop calculator of whole numbers"),
             ("CalvaroQuick", "desktop calculator of whole numbers, in Qt Quick"),
             ("CalvaroTests", "unit tests of the Calvaro calculator's logic")]
PACKAGES = ["calvaro-common", "calvaro", "calvaro-quick", "calvaro-tests"]
CHROOT_ENV = ["env", "-i", "PATH=/usr/sbin:/usr/bin:/sbin:/bin", "DEBIAN_FRONTEND=noninteractive",
              "LC_ALL=C.UTF-8"]


def run(argv, timeout, **kwargs):
    """Runs a command in a process group of its own, killed whole if it overruns."""
    process = subprocess.Popen(argv, start_new_session=True, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               **kwargs)
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        raise AssertionError(f"{argv[0]} did not end within {timeout} s: {shlex.join(argv)}")
    if process.returncode != 0:
        raise AssertionError(f"{shlex.join(argv)} failed with {process.returncode}:\n{output}")
    return output


def host_mirror():
    """The Debian mirror that the host's apt sources name, so that the root uses the same."""
    for path in ["/etc/apt/sources.list", *glob.glob("/etc/apt/sources.list.d/*")]:
        try:
            with open(path) as f:
                text = f.read()
        except (OSError, UnicodeDecodeError):
            continue
        match = re.search(r"^(?:deb\s+(?:\[[^]]*\]\s+)?|URIs:\s*)(\S+/debian)/?\s", text, re.M)
        if match:
            return match.group(1)
    return "http://deb.debian.org/debian"


class Root:
    """A minimal Debian root unpacked from the cached debootstrap tarball; every mount made
    into it is undone, and the root deleted, when the `with` block ends."""

    def __init__(self, work_dir):
        self.work_dir = work_dir
        self.path = None
        self._mounts = []

    def __enter__(self):
        os.makedirs(self.work_dir, exist_ok=True)
        tarball = os.path.join(self.work_dir, f"minbase-{SUITE}.tar")
        if not os.path.exists(tarball):
            self._make_tarball(tarball)
        self.path = tempfile.mkdtemp(prefix="root-", dir=self.work_dir)
        try:
            run(["tar", "-xpf", tarball, "--numeric-owner", "-C", self.path], 300)
            shutil.copy("/etc/resolv.conf", self.file("/etc/resolv.conf"))
            self.mount("/proc", ["-t", "proc", "proc"])
            self.mount("/dev", ["--bind", "/dev"])
            # apt's downloads outlive the root: later runs fetch nothing again.
            archives = os.path.join(self.work_dir, "apt-archives")
            os.makedirs(os.path.join(archives, "partial"), exist_ok=True)
            self.mount("/var/cache/apt/archives", ["--bind", archives])
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for target in reversed(self._mounts):
            if subprocess.run(["umount", target], capture_output=True, timeout=60).returncode:
                subprocess.run(["umount", "--lazy", target], capture_output=True, timeout=60)
        self._mounts.clear()
        if self.path:
            # Only once nothing is mounted in it any more.
            with open("/proc/self/mounts") as mounts:
                mounted = any(line.split()[1].startswith(self.path) for line in mounts)
            if not mounted:
                shutil.rmtree(self.path, ignore_errors=True)
        return False

    def _make_tarball(self, tarball):
        staging = tempfile.mkdtemp(prefix="debootstrap-", dir=self.work_dir)
        try:
            run(["debootstrap", "--variant=minbase", SUITE, staging, host_mirror()], 1200)
            run(["tar", "-cpf", tarball + ".part", "--numeric-owner", "-C", staging, "."], 300)
            os.rename(tarball + ".part", tarball)
        finally:
            shutil.rmtree(staging, ignore_errors=True)

    def file(self, path):
        return os.path.join(self.path, path.lstrip("/"))

    def mount(self, target, args):
        """Mounts onto <root>/target, making the mount point (a folder, or a file for a
        file) when it is missing."""
        inside = self.file(target)
        source = args[-1]
        if not os.path.exists(inside):
            if os.path.isdir(source) or not os.path.exists(source):
                os.makedirs(inside)
            else:
                os.makedirs(os.path.dirname(inside), exist_ok=True)
                open(inside, "w").close()
        run(["mount", *args, inside], 60)
        self._mounts.append(inside)

    def chroot(self, *argv, timeout=120):
        return run(["chroot", self.path, *CHROOT_ENV, *argv], timeout)

    def files(self):
        """Every path in the root but the kernel's, the downloads and the logs."""
        skip = {self.file(p) for p in ("/proc", "/dev", "/sys", "/var/cache/apt/archives",
                                       "/var/log", "/tmp")}
        found = set()
        for top, dirs, names in os.walk(self.path):
            dirs[:] = [d for d in dirs if os.path.join(top, d) not in skip]
            for name in dirs + names:
                found.add("/" + os.path.relpath(os.path.join(top, name), self.path))
        return found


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
            # As a user would: apt pulls in the dependencies. man-db, to read the pages.
            root.chroot("apt", "install", "-y",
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
