"""The bounded waits of the end-to-end harnesses: for a condition and for a line from a pipe,
which raise E2EError when their time is up, and for a process group to end, which is killed
when its grace is up."""

import os
import select
import signal
import subprocess
import time

DEFAULT_TIMEOUT = 20.0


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


def read_line(stream, timeout, what):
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


def kill_group(process, grace=3.0):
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

