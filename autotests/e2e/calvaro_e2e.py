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
"""

import os
import re
import select
import signal
import subprocess
import shutil
import sys
import tempfile
import time
import unittest
import warnings

WINDOW_TITLE = "Passive View - Sample 01"
# The build whose programs the tests run when the variables that ctest sets are not set, so
# that a test file runs by hand as it runs under ctest: CALVARO_BUILD_DIR, or build/default.
BUILD_DIR = os.environ.get("CALVARO_BUILD_DIR") or os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "default")


def built(variable, *path):
    """The file that ctest names in the variable, or where the build puts it."""
    return os.environ.get(variable) or os.path.normpath(os.path.join(BUILD_DIR, *path))
DEFAULT_TIMEOUT = 20.0
_desktop_started = False


class E2EError(AssertionError):
    """A step of the session failed or did not finish in time."""


def wait_for(predicate, timeout=DEFAULT_TIMEOUT, interval=0.05, what="condition"):
    """Polls predicate until it returns something true; raises E2EError after timeout."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            result = predicate()
            if result:
                return result
        except Exception as error:  # the accessibility tree changes under our feet
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise E2EError(f"timed out after {timeout:.0f} s waiting for {what}{detail}")
        time.sleep(interval)


def _kill_group(process, grace=3.0):
    """Ends the process and everything in its process group: TERM, then KILL."""
    if process is None:
        return
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sig)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=grace)
            break
        except subprocess.TimeoutExpired:
            continue
    # Members of the group may outlive its leader; make sure none is left.
    try:
        os.killpg(process.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass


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


def _read_line(stream, timeout, what):
    """One line from a pipe, waiting at most timeout seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    fd = stream.fileno()
    while not data.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or not select.select([fd], [], [], remaining)[0]:
            raise E2EError(f"timed out waiting for {what}")
        chunk = os.read(fd, 1)
        if not chunk:
            raise E2EError(f"{what}: the process ended first")
        data += chunk
    return data.decode().strip()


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
                display = _read_line(pipe, 15, "the X server's display number")
            except BaseException as error:
                try:
                    taken = isinstance(error, E2EError) and xvfb.wait(timeout=2) is not None
                except subprocess.TimeoutExpired:
                    taken = False
                _kill_group(xvfb)  # the caller never sees it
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


def accessible_text(accessible):
    """The whole text of an accessible object with a text interface."""
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


class Desktop:
    """A private X display with a window manager, a session bus and the accessibility bus."""

    def __init__(self, screen="1024x768x24", log_dir=None):
        self.screen = screen
        # A folder of its own for the logs and the runtime folder, removed at the end unless
        # CALVARO_E2E_KEEP_LOGS=1 asks to keep it (its path is then printed).
        self._own_log_dir = log_dir is None
        self.log_dir = log_dir or tempfile.mkdtemp(prefix="calvaro-e2e-")
        self.env = None
        self._processes = []
        self._programs = []

    # -- set-up and tear-down ---------------------------------------------------------------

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
        base["DBUS_SESSION_BUS_ADDRESS"] = _read_line(bus.stdout, 15, "the session bus address")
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
            _kill_group(process)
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


class Calculator:
    """One running program, reached through its window's accessible objects."""

    def __init__(self, desktop, process, stdout_path, stderr_path, title=WINDOW_TITLE):
        self.desktop = desktop
        self.title = title
        self.process = process
        self.stdout_path = stdout_path
        self.stderr_path = stderr_path
        self._frame = None

    # -- the process ------------------------------------------------------------------------

    def kill(self):
        _kill_group(self.process)

    def wait(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the program to end and returns its exit code."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EError(f"the program did not end within {timeout:.0f} s") from None

    def stdout(self):
        with open(self.stdout_path, "rb") as f:
            return f.read().decode(errors="replace")

    def stderr(self):
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    # -- the window -------------------------------------------------------------------------

    def window_id(self):
        result = subprocess.run(["xdotool", "search", "--name", "^" + self.title + "$"],
                                env=self.desktop.env, capture_output=True, text=True, timeout=5)
        ids = result.stdout.split()
        return ids[0] if ids else None

    def wait_window(self, timeout=DEFAULT_TIMEOUT):
        """Waits until the window is on the accessibility bus with all its controls."""
        def frame():
            if self.process.poll() is not None:
                raise E2EError(f"the program ended with {self.process.returncode}:\n"
                               + self.stderr())
            for app in self.desktop.pyatspi.Registry.getDesktop(0):
                if app is None:
                    continue
                for child in app:
                    if child is not None and child.name == self.title:
                        return child
            return None
        self._frame = wait_for(frame, timeout, what="the calculator window on the bus")
        wait_for(lambda: self._find("Do Calc"), timeout, what="the window's controls")
        wait_for(self.window_id, timeout, what="the X window")
        self.activate()
        return self._frame

    def activate(self):
        window = self.window_id()
        subprocess.run(["xdotool", "windowactivate", "--sync", window], env=self.desktop.env,
                       capture_output=True, timeout=10)
        wait_for(lambda: self._frame.getState().contains(self.desktop.pyatspi.STATE_ACTIVE),
                 10, what="the window to become active")

    def taskbar_entries(self):
        """Titles of the windows that the window manager lists for this process: what a
        taskbar shows."""
        listing = subprocess.run(["wmctrl", "-lp"], env=self.desktop.env, capture_output=True,
                                 text=True, timeout=10, check=True).stdout
        titles = []
        for line in listing.splitlines():
            fields = line.split(None, 4)
            if len(fields) >= 3 and fields[2] == str(self.process.pid):
                titles.append(fields[4].strip() if len(fields) == 5 else "")
        return titles

    def icon(self):
        """The window's icon as the desktop sees it (_NET_WM_ICON): width, height and the
        pixels as 0xAARRGGBB, row by row; None when the window has none."""
        listing = subprocess.run(["xprop", "-id", self.window_id(), "-notype",
                                  "-f", "_NET_WM_ICON", "32c", " $0+", "_NET_WM_ICON"],
                                 env=self.desktop.env, capture_output=True, text=True,
                                 timeout=10, check=True).stdout
        if not listing.startswith("_NET_WM_ICON "):  # "_NET_WM_ICON:  not found."
            return None
        values = [int(v) for v in re.findall(r"\d+", listing.split(" ", 1)[1])]
        if len(values) < 2:
            return None
        width, height = values[0], values[1]
        return width, height, values[2:2 + width * height]

    def close(self):
        """Asks the window manager to close the window, as the close box does. A window that
        has only just been mapped may not be managed yet; wmctrl fails until it is."""
        def closed():
            return subprocess.run(["wmctrl", "-c", self.title], env=self.desktop.env,
                                  capture_output=True, timeout=10).returncode == 0
        wait_for(closed, 10, interval=0.2, what=f"the window manager to close {self.title!r}")

    def screenshot(self, path):
        # Qt may make an unmapped window of the same name (a group leader): take the shown one.
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                 "^" + self.title + "$"], env=self.desktop.env,
                                capture_output=True, text=True, timeout=5)
        ids = result.stdout.split()
        return self.desktop.screenshot(path, ids[-1] if ids else self.window_id())

    # -- controls ---------------------------------------------------------------------------

    def _find(self, name):
        for child in self._frame:
            if child is not None and child.name == name:
                return child
        return None

    def control(self, name, timeout=5):
        return wait_for(lambda: self._find(name), timeout, what=f"the control {name!r}")

    def text_of(self, name):
        return accessible_text(self.control(name))

    def is_showing(self, name):
        return self.control(name).getState().contains(self.desktop.pyatspi.STATE_SHOWING)

    def operator(self):
        """The operator shown in the list: a widget list reads it as its own text, a Qt Quick
        combo box shows it in a label, named after it."""
        combo = self.control("Operator")
        for child in combo:
            if child is not None and child.getRoleName() == "label":
                return child.name
        return accessible_text(combo)

    def has_focus(self, name):
        return self.control(name).getState().contains(self.desktop.pyatspi.STATE_FOCUSED)

    def focus(self, name):
        accessible = self.control(name)
        accessible.queryComponent().grabFocus()
        wait_for(lambda: accessible.getState().contains(self.desktop.pyatspi.STATE_FOCUSED),
                 5, what=f"the focus on {name!r}")
        return accessible

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "20", *keys],
                       env=self.desktop.env, check=True, timeout=10)

    def type_into(self, name, text):
        """Types text into a text box as a user would, replacing what it held."""
        self.focus(name)
        self.key("ctrl+a", "BackSpace")
        if text:
            subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "20", "--", text],
                           env=self.desktop.env, check=True, timeout=20)
        wait_for(lambda: self.text_of(name) == text, 5,
                 what=f"{text!r} in {name!r} (it holds {self.text_of(name)!r})")

    def choose_operator(self, value):
        """Chooses an operator with the keyboard once the list has the focus."""
        order = ["Add", "Sub", "Mul", "Div"]
        combo = self.control("Operator")
        combo.queryComponent().grabFocus()
        focused = lambda: combo.getState().contains(self.desktop.pyatspi.STATE_FOCUSED)
        try:
            wait_for(focused, 1, what="the focus on the operator list")
        except E2EError:
            # Qt 6.4's combo box does not take the focus through accessibility: come to it
            # with Tab from the control before it in the tab order.
            self.focus("Second operand")
            self.key("Tab")
            wait_for(focused, 5, what="the focus on the operator list")
        self.key("Home", *["Down"] * order.index(value))
        wait_for(lambda: self.operator() == value, 5, what=f"the operator {value!r}")

    def press(self, name="Do Calc"):
        """Presses a button through its accessible action."""
        accessible = self.control(name)
        action = accessible.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("Press") if "Press" in names else 0)

    def calculate(self, first, operator, second, timeout=5):
        """Types both operands, chooses the operator, presses "Do Calc" and returns the
        result box's and the error box's texts once either has changed."""
        self.type_into("First operand", first)
        self.choose_operator(operator)
        self.type_into("Second operand", second)
        # Mark both boxes so that a press that changes nothing is told from a slow one.
        before = (self.text_of("Result"), self.text_of("Error"), self.is_showing("Error"))
        self.press("Do Calc")
        wait_for(lambda: (self.text_of("Result"), self.text_of("Error"),
                          self.is_showing("Error")) != before,
                 timeout, what="the calculation")
        return self.text_of("Result"), (self.text_of("Error") if self.is_showing("Error")
                                        else None)
