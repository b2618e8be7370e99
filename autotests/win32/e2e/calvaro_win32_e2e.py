"""Drives Calvaro.exe under Wine on a private X server, as a user would.

    with WineDesktop() as desktop:
        calc = desktop.start()
        desktop.keys("Tab")               # typed on the X side, into the focused window
        desktop.type("12")
        state = desktop.state()           # read by the probe, from outside the program
        calc.close_with_alt_f4()

A WineDesktop is Xvfb on a free private display with the openbox window manager, and the
Wine prefix of the tests (CALVARO_WINEPREFIX, made once before them), whose Wine server it
keeps up for the test. Everything it starts runs in a process group of its own and is ended,
with its folder of logs, when the `with` block ends (or by `restart`, which starts the
desktop anew), the prefix's Wine processes and server with `wineserver --kill`. Every wait
is bounded.
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "e2e"))
from calvaro_e2e import (PrivateDesktop, copy_to_clipboard, remove_log_dir,  # noqa: E402
                         start_xvfb)
from e2e_accessibility import WINDOW_TITLE  # noqa: E402
from e2e_waits import E2EError, kill_group, wait_for  # noqa: E402

# The controls by their identifiers in the window (TfrmCalculatorView::ControlId).
EDIT_FIRST_OP, EDIT_SECOND_OP, COMBO_OPERATORS, BUTTON1, EDIT_RESULT, EDIT_ERROR, LABEL2 = \
    range(100, 107)
# The MSAA roles of the controls (oleacc.h, ROLE_SYSTEM_...).
ROLE_LIST, ROLE_OUTLINE, ROLE_STATICTEXT, ROLE_TEXT, ROLE_PUSHBUTTON, ROLE_CHECKBUTTON, \
    ROLE_COMBOBOX, ROLE_PROGRESSBAR = 0x21, 0x23, 0x29, 0x2a, 0x2b, 0x2c, 0x2e, 0x30
START_TIMEOUT = 60.0


class WineDesktop(PrivateDesktop):
    def __init__(self, screen="800x600x24"):
        super().__init__(screen)
        self.log_dir = None

    def restart(self, screen=None):
        """Ends everything the desktop runs and starts it again, on a screen of the size
        given."""
        self._stop()
        self.screen = screen or self.screen
        self.__enter__()

    def _start(self):
        self.log_dir = tempfile.mkdtemp(prefix="calvaro-win32-e2e-")
        base = {k: v for k, v in os.environ.items()
                if not k.startswith(("DBUS_", "WAYLAND_", "LC_", "LANG"))}
        base.pop("DISPLAY", None)
        base.update(LC_ALL="C.UTF-8", WINEPREFIX=os.environ["CALVARO_WINEPREFIX"],
                    WINEARCH=os.environ["CALVARO_WINEARCH"], WINEDEBUG="-all",
                    WINEDLLOVERRIDES="mscoree,mshtml=")
        with open(os.path.join(self.log_dir, "xvfb.log"), "wb") as log:
            xvfb, base["DISPLAY"] = start_xvfb(self.screen, log, env=base)
        self._processes.append(xvfb)
        self.env = base
        # One server for the whole test: Debian's ends the moment its last program does, and
        # a program started just then (a probe after the calculator closed) would end at once
        # with exit code 0, having done nothing.
        subprocess.run([os.environ["CALVARO_WINESERVER"], "--persistent"], env=self.env,
                       check=True, timeout=30, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(os.path.join(self.log_dir, "openbox.log"), "wb") as log:
            self._spawn(["openbox", "--sm-disable"], stdout=log, stderr=subprocess.STDOUT)

    def _stop(self):
        if self.env is not None:
            subprocess.run([os.environ["CALVARO_WINESERVER"], "--kill"], env=self.env,
                           timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            self.env = None
        for process in reversed(self._processes):
            kill_group(process)
        self._processes.clear()
        if self.log_dir is not None:
            remove_log_dir(self.log_dir)
            self.log_dir = None

    def wine(self, *args, timeout=60):
        """Runs a Windows program to its end; returns (exit code, standard output). The output
        goes through a file: Wine's own processes, which a program may start, would hold a
        pipe open long after the program has ended."""
        with tempfile.TemporaryFile() as out:
            result = subprocess.run([os.environ["CALVARO_WINE"], *args], env=self.env,
                                    stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=subprocess.DEVNULL, timeout=timeout)
            out.seek(0)
            return result.returncode, out.read().decode(errors="replace")

    def start(self, *arguments, program=None):
        """Starts Calvaro.exe (the build's, or program) and returns once its window is shown
        and has the focus."""
        with open(os.path.join(self.log_dir, "calvaro.log"), "wb") as log:
            process = self._spawn([os.environ["CALVARO_WINE"],
                                   program or os.environ["CALVARO_PROGRAM"], *arguments],
                                  stdout=log, stderr=subprocess.STDOUT)
        code, _ = self.wine(os.environ["CALVARO_PROBE"], "wait", str(START_TIMEOUT),
                            timeout=START_TIMEOUT + 30)
        if code != 0:
            raise E2EError(f"no calculator window within {START_TIMEOUT:.0f} s "
                           f"(program exit code {process.poll()})")
        calc = Calculator(self, process)
        wait_for(lambda: self.state()["active"], what="the window to be active")
        return calc

    def state(self):
        code, out = self.wine(os.environ["CALVARO_PROBE"], "state")
        if code != 0:
            raise E2EError(f"the probe could not read the window (exit code {code})")
        state = json.loads(out)
        state["by_id"] = {c["id"]: c for c in state["controls"]}
        return state

    def names(self, *probe_arguments):
        """What a screen reader reads of each control through MSAA, by its identifier:
        {"name", "role", "description"}."""
        code, out = self.wine(os.environ["CALVARO_PROBE"], "names", *probe_arguments)
        if code != 0:
            raise E2EError(f"the probe could not read the names (exit code {code})")
        return {c["id"]: c for c in json.loads(out)}

    def keys(self, *keys):
        subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys],
                       env=self.env, check=True, timeout=20)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--clearmodifiers", "--delay", "60", text],
                       env=self.env, check=True, timeout=20)

    def copy(self, text):
        """Puts text on the X clipboard, which Wine's programs share, as a copy elsewhere does."""
        copy_to_clipboard(self._spawn, self.env, self.log_dir, text)

    def screenshot(self, path):
        """The window's part of the screen as a PNG."""
        window = subprocess.run(["xdotool", "search", "--name", WINDOW_TITLE],
                                env=self.env, capture_output=True, timeout=20, text=True)
        target = window.stdout.split()[0] if window.stdout.split() else "root"
        subprocess.run(["import", "-window", target, "-frame", path], env=self.env, check=True,
                       timeout=20, capture_output=True)
        return path


class Calculator:
    def __init__(self, desktop, process):
        self.desktop = desktop
        self.process = process

    def text_of(self, control):
        return self.desktop.state()["by_id"][control]["text"]

    def focus(self):
        return self.desktop.state()["focus"]

    def wait_until(self, predicate, what):
        """The window's state once predicate holds for it."""
        def holds():
            state = self.desktop.state()
            return state if predicate(state) else None
        return wait_for(holds, what=what)

    def exit_code(self, timeout=30):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EError(f"Calvaro.exe still runs {timeout} s later")
