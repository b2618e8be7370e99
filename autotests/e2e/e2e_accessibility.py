"""The calculator window as the accessibility bus shows it: a running program's controls found
by their accessible names, read as a screen reader reads them and driven as a user drives them.
Desktop.start (calvaro_e2e) gives the Calculator of each program it starts."""

import re
import subprocess

from e2e_waits import DEFAULT_TIMEOUT, E2EError, kill_group, wait_for

WINDOW_TITLE = "Passive View - Sample 01"


def accessible_text(accessible):
    """The whole text of an accessible object with a text interface."""
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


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
        kill_group(self.process)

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
