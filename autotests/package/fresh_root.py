"""A minimal Debian 12 root, as a fresh machine has it, for the package test and for CI.

The root is made once with `debootstrap --variant=minbase` and kept as a tarball in a cache
folder outside the checkout (CALVARO_ROOT_CACHE, /var/cache/calvaro-ci unless set), beside
the packages apt downloads into any root, so that a new checkout fetches nothing again. Each
use unpacks a new root; every mount made into it is undone, every process left in it is
killed and the root is deleted when the `with` block ends. Needs root.

As a program it copies a source tree into a new root and runs a command there:
    python3 autotests/package/fresh_root.py [--source DIR] [--timeout S] [--] COMMAND...
"""

import argparse
import fcntl
import glob
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SUITE = "bookworm"
CACHE_DIR = os.environ.get("CALVARO_ROOT_CACHE") or "/var/cache/calvaro-ci"
# Inside the root the checkout lives where a user would clone it.
SOURCE_IN_ROOT = "/root/calvaro"
CLEAN_ENV = ["env", "-i", "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin",
             "HOME=/root", "LANG=C.UTF-8"]


def run(argv, timeout, **kwargs):
    """Runs a command in a process group of its own, killed whole if it overruns."""
    process = subprocess.Popen(argv, start_new_session=True, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                               **kwargs)
    try:
        output, _ = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{argv[0]} did not end within {timeout} s: {shlex.join(argv)}")
    finally:
        # Overrun or stopped from outside: the whole group goes.
        if process.returncode is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.communicate()
    if process.returncode != 0:
        raise AssertionError(f"{shlex.join(argv)} failed with {process.returncode}:\n{output}")
    return output


def host_mirror(archive="debian"):
    """The mirror of a Debian archive (debian, debian-security) that the host's apt sources
    name, so that the root uses the same; None when they name none."""
    for path in ["/etc/apt/sources.list", *glob.glob("/etc/apt/sources.list.d/*")]:
        try:
            with open(path) as f:
                text = f.read()
        except (OSError, UnicodeDecodeError):
            continue
        match = re.search(rf"^(?:deb\s+(?:\[[^]]*\]\s+)?|URIs:\s*)(\S+/{archive})/?\s", text, re.M)
        if match:
            return match.group(1)
    return None


def root_sources():
    """The apt sources of a freshly installed Debian 12: the release, its updates and, when
    the host reaches one, the security archive."""
    mirror = host_mirror() or "http://deb.debian.org/debian"
    lines = [f"deb {mirror} {SUITE} main", f"deb {mirror} {SUITE}-updates main"]
    security = host_mirror("debian-security")
    if security:
        lines.append(f"deb {security} {SUITE}-security main")
    return "\n".join(lines) + "\n"


class Root:
    """A minimal Debian root unpacked from the cached debootstrap tarball into a new folder
    under work_dir. With `devices`, the whole /dev (ptys, shared memory) and /sys are there
    too, as a test suite on a real machine finds them."""

    def __init__(self, work_dir, cache_dir=CACHE_DIR, devices=False):
        self.work_dir = work_dir
        self.cache_dir = cache_dir
        self.devices = devices
        self.path = None

    def __enter__(self):
        os.makedirs(self.work_dir, exist_ok=True)
        try:
            tarball = self._tarball()
            self.path = tempfile.mkdtemp(prefix="root-", dir=self.work_dir)
            run(["tar", "-xpf", tarball, "--numeric-owner", "-C", self.path], 300)
            if self.devices:
                # Its / a mount point, as a machine's is: unshare --mount makes it private.
                self.mount("/", ["--bind", self.path])
                run(["mount", "--make-private", self.path], 60)
            shutil.copy("/etc/resolv.conf", self.file("/etc/resolv.conf"))
            with open(self.file("/etc/apt/sources.list"), "w") as f:
                f.write(root_sources())
            self.mount("/proc", ["-t", "proc", "proc"])
            if self.devices:
                self.mount("/dev", ["--rbind", "/dev"])
                self.mount("/sys", ["--rbind", "/sys"])
                self.mount("/run", ["-t", "tmpfs", "-o", "mode=755", "tmpfs"])
            else:
                self.mount("/dev", ["--bind", "/dev"])
            # apt's downloads outlive the root: later runs fetch nothing again.
            archives = os.path.join(self.cache_dir, "apt-archives")
            os.makedirs(os.path.join(archives, "partial"), exist_ok=True)
            self.mount("/var/cache/apt/archives", ["--bind", archives])
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.path:
            self._kill_processes()
            # Whatever is mounted in the root, by us or by what ran there, deepest first.
            for target in sorted(self._mounted(), key=len, reverse=True):
                if subprocess.run(["umount", target], capture_output=True,
                                  timeout=60).returncode:
                    subprocess.run(["umount", "--lazy", target], capture_output=True,
                                   timeout=60)
            if not self._mounted():
                run(["rm", "-rf", "--one-file-system", self.path], 600)
        return False

    def _mounted(self):
        with open("/proc/self/mounts") as mounts:
            points = [line.split()[1] for line in mounts]
        return [p for p in points if p == self.path or p.startswith(self.path + "/")]

    def _tarball(self):
        """The cached root as a tarball, made first when missing; one maker at a time."""
        os.makedirs(self.cache_dir, exist_ok=True)
        tarball = os.path.join(self.cache_dir, f"minbase-{SUITE}.tar")
        with open(os.path.join(self.cache_dir, "lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not os.path.exists(tarball):
                staging = tempfile.mkdtemp(prefix="debootstrap-", dir=self.cache_dir)
                try:
                    mirror = host_mirror() or "http://deb.debian.org/debian"
                    run(["debootstrap", "--variant=minbase", SUITE, staging, mirror], 1200)
                    run(["tar", "-cpf", tarball + ".part", "--numeric-owner", "-C", staging,
                         "."], 300)
                    os.rename(tarball + ".part", tarball)
                finally:
                    shutil.rmtree(staging, ignore_errors=True)
        return tarball

    def _kill_processes(self):
        """Kills whatever still runs in the root (a daemon a test left behind, a Wine server
        that lingers): it would keep the mounts busy."""
        for _ in range(50):
            found = False
            for entry in glob.glob("/proc/[0-9]*/root"):
                try:
                    inside = os.readlink(entry)
                except OSError:
                    continue
                if inside == self.path or inside.startswith(self.path + "/"):
                    found = True
                    try:
                        os.kill(int(entry.split("/")[2]), signal.SIGKILL)
                    except ProcessLookupError:
                        pass
            if not found:
                return
            time.sleep(0.1)

    def file(self, path):
        return os.path.join(self.path, path.lstrip("/"))

    def mount(self, target, args):
        """Mounts onto <root>/target, making the mount point (a folder, or a file for a
        file) when it is missing. A recursive bind is a slave of the host's tree, so that
        undoing it here undoes nothing there."""
        inside = self.file(target)
        source = args[-1]
        if not os.path.exists(inside):
            if os.path.isdir(source) or not os.path.exists(source):
                os.makedirs(inside)
            else:
                os.makedirs(os.path.dirname(inside), exist_ok=True)
                open(inside, "w").close()
        run(["mount", *args, inside], 60)
        if "--rbind" in args:
            run(["mount", "--make-rslave", inside], 60)

    def chroot(self, *argv, timeout=120):
        return run(["chroot", self.path, *CLEAN_ENV, "DEBIAN_FRONTEND=noninteractive",
                    "LC_ALL=C.UTF-8", *argv], timeout)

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


def copy_tree(source, destination):
    """Copies a checkout as a clean clone has it: the files git knows and those it does not
    ignore (no build folders, no .git); when git cannot list them, all but build/ and .git."""
    os.makedirs(destination)
    listing = subprocess.run(["git", "-C", source, "ls-files", "-z", "--cached", "--others",
                              "--exclude-standard"], capture_output=True, timeout=60)
    with tempfile.NamedTemporaryFile() as names:
        if listing.returncode == 0:
            names.write(b"".join(n + b"\0" for n in listing.stdout.split(b"\0")
                                 if n and os.path.lexists(os.path.join(os.fsencode(source), n))))
            names.flush()
            selection = f"--null -T {shlex.quote(names.name)}"
        else:
            selection = "--exclude-vcs --exclude=./build ."
        run(["bash", "-o", "pipefail", "-c",
             f"tar -c -C {shlex.quote(source)} {selection} | tar -xp -C {shlex.quote(destination)}"],
            600)


def run_in_root(source, command, timeout):
    """Runs command in the copy of source in a new root, as root in a clean environment,
    its output passed on; returns its exit code."""
    start = time.monotonic()
    with Root(os.path.join(source, "build", "fresh-root"), devices=True) as root:
        # The package test makes roots of its own there, from the same cache.
        root.mount(root.cache_dir, ["--bind", root.cache_dir])
        copy_tree(source, root.file(SOURCE_IN_ROOT))
        argv = ["chroot", root.path, *CLEAN_ENV, "CI=true", "sh", "-c",
                f"cd {SOURCE_IN_ROOT} && exec {shlex.join(command)}"]
        print(f"In a fresh Debian {SUITE} root ({root.path}): {shlex.join(command)}",
              flush=True)
        process = subprocess.Popen(argv, start_new_session=True, stdin=subprocess.DEVNULL)
        try:
            code = process.wait(timeout=timeout)
            print(f"{shlex.join(command)} ended with exit code {code} after "
                  f"{time.monotonic() - start:.0f} s in the root", flush=True)
            return code
        except subprocess.TimeoutExpired:
            print(f"{shlex.join(command)} did not end within {timeout} s", file=sys.stderr)
            return 124
        finally:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


def main():
    parser = argparse.ArgumentParser(description="Runs a command in a copy of the checkout "
                                     "in a new minimal Debian root.")
    parser.add_argument("--source", default=os.getcwd(), help="the checkout (default: here)")
    parser.add_argument("--timeout", type=int, default=4800, help="seconds (default: 4800)")
    parser.add_argument("command", nargs="+")
    args = parser.parse_args()
    if os.geteuid() != 0:
        sys.exit("needs root: debootstrap, chroot and mount")

    # A stop from outside ends the run through the cleanup, as an error would.
    def stop(signum, _frame):
        for other in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
            signal.signal(other, signal.SIG_IGN)
        raise SystemExit(128 + signum)
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, stop)
    sys.exit(run_in_root(os.path.abspath(args.source), args.command, args.timeout))


if __name__ == "__main__":
    main()
