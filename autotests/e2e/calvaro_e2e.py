"""Drives a real Calvaro on a private desktop through the accessibility bus.

    with Desktop() as desktop:
        calc = desktop.start(program)              # or start(program, wrapper=["gdb", ...])
        calc.type_into("First operand", "1")
        calc.choose_operator("Div")
        calc.press("Do Calc")
        print(calc.text_of("Result"))
        calc.close()

A Desktop is a private X server (Xvfb on a free display), the openbox window manager, a D-Bus
session bus and the accessibility bus on it. Everything it starts runs in a process group of
its own and is killed when the `with` block ends, whatever happened inside. Every wait is
bounded. One Desktop per process (pyatspi cannot change buses). Needs Debian's
/usr/bin/python3 with pyatspi, and xvfb, openbox, dbus, at-spi2-core,
xdotool, wmctrl and imagemagick.

The waits are in e2e_waits, the calculator window's accessible controls in e2e_accessibility.
"""

import os
import subprocess
import shutil
import sys
import tempfile
import unittest
import warnings

from e2e_accessibility import WINDOW_TITLE, Calculator
# E2EError and wait_for are imported from here as well, by the runner's end-to-end tests
# and the start-up benchmark.
from e2e_waits import DEFAULT_TIMEOUT, E2EError, kill_group, read_line, wait_for

# The build whose programs the tests run when the variables that ctest sets are not set, so
# that a test file runs by hand as it runs under ctest: CALVARO_BUILD_DIR, or build/default.
BUILD_DIR = os.environ.get("CALVARO_BUILD_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "default")


def built(variable, *path):
    """The file that ctest names in the variable, or where the build puts it."""
    return os.environ.get(variable) or os.path.normpath(os.path.join(BUILD_DIR, *path))


_desktop_started = False


def copy_to_clipboard(spawn, env, folder, text):
    """Puts text on the display's clipboard as another program's copy does: xclip, started
    through spawn (whose owner ends it), holds it until another copy takes the clipboard.
    Returns once the clipboard gives the text back."""
    path = os.path.join(folder, "copied.txt")
    with open(path, "w", encoding="utf-8", newline="") as copied:
        copied.write(text)
    spawn(["xclip", "-selection", "clipboard", "-quiet", "-i", path],
          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def pasted():
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=env,
                                capture_output=True, timeout=5, stdin=subprocess.DEVNULL)
        return result.returncode == 0 and result.stdout.decode() == text

    wait_for(pasted, 10, what=f"{text!r} on the clipboard")


# The private displays: above those of the machine's own X servers, so that no harness
# takes :0, which programs that find no DISPLAY fall back to. Each harness starts at a
# number of its own and takes the first display that no server holds.
PRIVATE_DISPLAYS = range(100, 1000)
DISPLAY_TRIES = 50


def _displays_to_try():
    count = len(PRIVATE_DISPLAYS)
    first = os.getpid() % count
    for i in range(count):
        number = PRIVATE_DISPLAYS[(first + i) % count]
        if not (os.path.exists(f"/tmp/.X{number}-lock") or
                os.path.exists(f"/tmp/.X11-unix/X{number}")):
            yield number


def start_xvfb(screen="1024x768x24", log=subprocess.DEVNULL, env=None, noreset=True):
    """Starts Xvfb on a free private display, in a process group of its own, and returns
    (process, display) once it has written the display number to the pipe."""
    for _, number in zip(range(DISPLAY_TRIES), _displays_to_try()):
        read_end, write_end = os.pipe()
        with os.fdopen(read_end, "rb", buffering=0) as pipe:
            try:
                xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end),
                                         "-screen", "0", screen, "-nolisten", "tcp",
                                         *(["-noreset"] if noreset else [])],
                                        env=env, start_new_session=True,
                                        stdin=subprocess.DEVNULL, pass_fds=(write_end,),
                                        stdout=log, stderr=subprocess.STDOUT)
            finally:
                os.close(write_end)
            try:
                display = read_line(pipe, 15, "the X server's display number")
            except BaseException as error:
                try:
                    taken = isinstance(error, E2EError) and xvfb.wait(timeout=2) is not None
                except subprocess.TimeoutExpired:
                    taken = False
                kill_group(xvfb)  # the caller never sees it
                if taken:
                    continue  # another server took the display first
                raise
        return xvfb, ":" + display
    raise E2EError(f"no free display among {DISPLAY_TRIES} tried (or the X server cannot "
                   "start: see its log)")


def run_each_in_its_own_process(case):
    """Runs each test of the TestCase class, or those named on the command line (test_x or
    Class.test_x), in a Python process of its own, as ctest does (one Desktop per process);
    returns the exit code for sys.exit."""
    script = os.path.abspath(sys.modules[case.__module__].__file__)
    module = os.path.splitext(os.path.basename(script))[0]
    names = [arg.rpartition(".")[2] for arg in sys.argv[1:]] or \
        unittest.defaultTestLoader.getTestCaseNames(case)
    # The caller's working folder stays, so that paths given in variables mean what they said.
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(
        filter(None, [os.path.dirname(script), os.environ.get("PYTHONPATH")])),
        PYTHONDONTWRITEBYTECODE="1")
    failed = []
    for name in names:
        test = f"{module}.{case.__name__}.{name}"
        if subprocess.run([sys.executable, "-m", "unittest", "-v", test], env=env).returncode:
            failed.append(name)
    print(f"{len(names) - len(failed)} of {len(names)} passed" +
          (f"; failed: {', '.join(failed)}" if failed else ""))
    return 1 if failed else 0


def remove_log_dir(path):
    """Removes a desktop's own folder of logs, unless CALVARO_E2E_KEEP_LOGS=1 asks to keep it
    (its path is then printed)."""
    if os.environ.get("CALVARO_E2E_KEEP_LOGS") == "1":
        print(f"desktop logs kept in {path}", file=sys.stderr)
    else:
        shutil.rmtree(path, ignore_errors=True)


class PrivateDesktop:
    """A desktop of the harnesses, the Qt windows' and the native one's: the `with` block
    starts it (_start) and stops it (_stop) whatever happens, a start that fails half-way
    too; what it spawns runs in a process group of its own, for _stop to end."""

    def __init__(self, screen):
        self.screen = screen
        self.env = None
        self._processes = []

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self._stop()
            raise
        return self

    def __exit__(self, *exc):
        self._stop()
        return False

    def _spawn(self, argv, env=None, **kwargs):
        process = subprocess.Popen(argv, env=env if env is not None else self.env,
                                   start_new_session=True, stdin=subprocess.DEVNULL, **kwargs)
        self._processes.append(process)
        return process


class Desktop(PrivateDesktop):
    """A private X display with a window manager, a session bus and the accessibility bus."""

    def __init__(self, screen="1024x768x24", log_dir=None):
        super().__init__(screen)
        # A folder of its own for the logs and the runtime folder, removed at the end unless
        # CALVARO_E2E_KEEP_LOGS=1 asks to keep it (its path is then printed).
        self._own_log_dir = log_dir is None
        self.log_dir = log_dir or tempfile.mkdtemp(prefix="calvaro-e2e-")
        self._programs = []

    # -- set-up and tear-down ---------------------------------------------------------------

    def _log(self, name):
        return open(os.path.join(self.log_dir, name), "wb")

    def _start(self):
        global _desktop_started
        # pyatspi reads the bus addresses from the environment when it is first imported and
        # stays on that bus: one Desktop per process. Refused before anything is started.
        if _desktop_started:
            raise E2EError("only one Desktop per process: pyatspi stays on the first bus")
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "AT_SPI_", "WAYLAND_", "QT_", "XDG_SESSION",
                                     "LC_", "LANG"))}
        base.pop("DISPLAY", None)
        # The expected texts are written with a full stop as the decimal separator.
        base["LC_ALL"] = "C.UTF-8"
        runtime = os.path.join(self.log_dir, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        base["XDG_RUNTIME_DIR"] = runtime
        base["NO_AT_BRIDGE"] = "0"

        with self._log("xvfb.log") as log:
            xvfb, base["DISPLAY"] = start_xvfb(self.screen, log, env=base)
        self._processes.append(xvfb)

        # Session bus; its address on its standard output.
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"], env=base, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL)
        base["DBUS_SESSION_BUS_ADDRESS"] = read_line(bus.stdout, 15, "the session bus address")
        self.env = base

        with self._log("openbox.log") as log:
            self._spawn(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)
        with self._log("at-spi-bus.log") as log:
            self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                        stdout=log, stderr=subprocess.STDOUT)
        wait_for(self._window_manager_running, 15, what="the window manager")
        wait_for(self._accessibility_bus_running, 15, what="the accessibility bus")

        _desktop_started = True
        os.environ["DISPLAY"] = base["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = base["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["XDG_RUNTIME_DIR"] = runtime
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)
            import pyatspi  # noqa: E402  (needs the environment above)
        self.pyatspi = pyatspi

    def _window_manager_running(self):
        result = subprocess.run(["wmctrl", "-m"], env=self.env, capture_output=True, timeout=5)
        return result.returncode == 0

    def _accessibility_bus_running(self):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
             "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, timeout=5)
        return result.returncode == 0

    def _stop(self):
        for program in reversed(self._programs):
            program.kill()
        for process in reversed(self._processes):
            kill_group(process)
            if process.stdout is not None:
                process.stdout.close()
        self._processes.clear()
        if self._own_log_dir:
            remove_log_dir(self.log_dir)

    # -- programs ---------------------------------------------------------------------------

    def start(self, program, args=(), wrapper=(), timeout=DEFAULT_TIMEOUT, wait_window=True,
              title=WINDOW_TITLE):
        """Starts program (optionally under a wrapper command such as gdb or valgrind) with
        Qt's accessibility on, and waits for its window, found by its title, unless told
        not to."""
        env = dict(self.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        index = len(self._programs)
        stdout_path = os.path.join(self.log_dir, f"program{index}.out")
        stderr_path = os.path.join(self.log_dir, f"program{index}.err")
        with open(stdout_path, "wb") as out, open(stderr_path, "wb") as err:
            process = subprocess.Popen([*wrapper, program, *args], env=env,
                                       start_new_session=True, stdin=subprocess.DEVNULL,
                                       stdout=out, stderr=err)
        calc = Calculator(self, process, stdout_path, stderr_path, title)
        self._programs.append(calc)
        if wait_window:
            calc.wait_window(timeout)
        return calc

    def copy(self, text):
        """Puts text on the clipboard, as another program's copy does."""
        copy_to_clipboard(self._spawn, self.env, self.log_dir, text)

    def screenshot(self, path, window_id=None):
        """Saves the window (or the whole screen) as a PNG and returns the path."""
        target = window_id if window_id is not None else "root"
        subprocess.run(["import", "-window", target, path], env=self.env, check=True,
                       timeout=20, capture_output=True)
        return path
