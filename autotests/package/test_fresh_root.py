"""fresh_root.py as CI uses it: a command run in a copy of a tree in a new root leaves nothing
behind, however it ends: no process, no mount, no root. Needs root and the cached tarball
(made from the Debian mirror on the first run)."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

FRESH_ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fresh_root.py")
# Leaves a daemon and a mount of its own in the root, says the daemon's process id, then
# ends with exit code 3, or waits.
LITTERING = ("setsid sh -c 'echo $$ >/tmp/daemon && exec sleep 600' </dev/null >/dev/null 2>&1 &"
             " mkdir -p /mnt/x && mount -t tmpfs litter /mnt/x && test -f /root/calvaro/tree.txt"
             " && for i in $(seq 100); do [ -s /tmp/daemon ] && break; sleep 0.1; done"
             " && echo \"ready $(cat /tmp/daemon)\" && {}")


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def left_behind(work, daemon):
    """The mounts and roots left under work, and whether the daemon still runs."""
    with open("/proc/self/mounts") as f:
        mounts = [line.split()[1] for line in f if work in line.split()[1]]
    return mounts, os.listdir(os.path.join(work, "build", "fresh-root")), running(daemon)


@unittest.skipUnless(os.geteuid() == 0, "needs root: debootstrap, chroot and mount")
class FreshRootTest(unittest.TestCase):

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="fresh-root-test-")
        with open(os.path.join(self.work, "tree.txt"), "w") as f:
            f.write("the tree is copied\n")

    def tearDown(self):
        subprocess.run(["rm", "-rf", "--one-file-system", self.work], timeout=120)

    def start(self, then):
        return subprocess.Popen([sys.executable, FRESH_ROOT, "--source", self.work, "--", "sh",
                                 "-c", LITTERING.format(then)], stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)

    def test_a_failing_command_leaves_no_process_mount_or_root(self):
        process = self.start("exit 3")
        output, _ = process.communicate(timeout=600)
        ready = re.search(r"^ready (\d+)$", output, re.M)
        self.assertTrue(ready, output)
        self.assertEqual(process.returncode, 3, output)
        self.assertEqual(left_behind(self.work, ready.group(1)), ([], [], False))

    def test_a_run_stopped_from_outside_leaves_no_process_mount_or_root(self):
        process = self.start("sleep 600")
        try:
            line = process.stdout.readline()
            while line and not line.startswith("ready "):
                line = process.stdout.readline()
            self.assertTrue(line, "the command did not start")
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(timeout=120), 128 + signal.SIGTERM)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
            process.stdout.close()
        self.assertEqual(left_behind(self.work, line.split()[1]), ([], [], False))

if __name__ == "__main__":
    unittest.main(verbosity=2)
