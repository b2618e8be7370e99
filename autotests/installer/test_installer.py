"""The calculator's installer, as a user without administrator rights runs it: installed
silently into a fresh Wine prefix (with a HOME and XDG_DATA_HOME of its own, where Wine's menu
builder writes), the files, the Start-menu shortcut and the entry in the installed programs
checked, the installed program started from its shortcut and closed, then uninstalled silently
and nothing of it left.

Every Wine step is followed by `wineserver --wait`: Wine writes the registry out only as its
server ends, and the uninstaller copies itself away and returns before it has done its work.
The server is ended after each step, so no program starts while one is ending. Everything
started is ended, and the prefix removed, however the test ends.
"""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import unittest

INSTALLER = os.environ["CALVARO_INSTALLER"]
PROGRAM = os.environ["CALVARO_INSTALLER_PROGRAM"]
LICENSE = os.environ["CALVARO_LICENSE"]
NOTICES = os.environ["CALVARO_NOTICES"]
VERSION = os.environ["CALVARO_VERSION"]
PROBE = os.environ["CALVARO_PROBE"]
WINE = os.environ["CALVARO_WINE"]
WINESERVER = os.environ["CALVARO_WINESERVER"]
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\Calvaro"
# Wine's menu builder keeps its own record of the menu entries it made, under its own key.
WINE_MENU_KEY = r"Software\Wine\MenuFiles"
STEP_TIMEOUT = 120


def shell_link(data):
    """The target path and the working folder of a shell link (.lnk): the target from the
    link's location (LinkInfo), the folder from its strings."""
    if len(data) < 0x4C or struct.unpack_from("<I", data, 0)[0] != 0x4C:
        raise ValueError("not a shell link")
    flags = struct.unpack_from("<I", data, 0x14)[0]
    has_id_list, has_link_info, unicode = flags & 0x1, flags & 0x2, flags & 0x80
    at = 0x4C
    if has_id_list:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    target = None
    if has_link_info:
        info = at
        size, header_size, info_flags = struct.unpack_from("<III", data, info)
        base_offset, _, suffix_offset = struct.unpack_from("<I4xII", data, info + 16)

        def ansi(offset):
            return data[info + offset:data.index(b"\0", info + offset)].decode("cp1252")

        def wide(offset):
            end = info + offset
            while data[end:end + 2] != b"\0\0":
                end += 2
            return data[info + offset:end].decode("utf-16-le")

        if info_flags & 0x1:  # a volume and a local path
            if header_size >= 0x24:
                base_wide, suffix_wide = struct.unpack_from("<II", data, info + 28)
                target = wide(base_wide) + wide(suffix_wide)
            else:
                target = ansi(base_offset) + ansi(suffix_offset)
        at += size
    strings = {}
    for bit, name in ((0x4, "name"), (0x8, "relative path"), (0x10, "working folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, at)[0]
            width = 2 if unicode else 1
            raw = data[at + 2:at + 2 + count * width]
            # Wine counts a terminating NUL in, which the format does not have.
            strings[name] = raw.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
            at += 2 + count * width
    return target, strings.get("working folder"), strings.get("arguments", "")


def registry_keys(path):
    """The keys of a Wine registry file (user.reg), each a dict of its values: a string as
    text, a dword as a number."""
    keys, values = {}, None
    with open(path, encoding="utf-8", errors="replace") as file:
        for line in file:
            line = line.rstrip("\n")
            if line.startswith("["):
                name = line[1:line.index("]")].replace("\\\\", "\\")
                values = keys.setdefault(name, {})
            elif values is not None and line.startswith('"') and '"=' in line:
                name, _, value = line[1:].partition('"=')
                if value.startswith('"') and value.endswith('"'):
                    values[name] = value[1:-1].replace('\\"', '"').replace("\\\\", "\\")
                elif value.startswith("dword:"):
                    values[name] = int(value[6:], 16)
                else:
                    values[name] = value
    return keys


class InstallerTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="calvaro-installer-")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.prefix = os.path.join(self.root, "prefix")
        home = os.path.join(self.root, "home")
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DISPLAY", "WAYLAND_", "DBUS_", "XDG_", "LC_", "LANG"))}
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(self.root, "data"),
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), LC_ALL="C.UTF-8",
                   WINEPREFIX=self.prefix, WINEARCH=os.environ["CALVARO_WINEARCH"],
                   WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env = env
        self._running = []
        self.addCleanup(self._end_everything)
        self.wine("wineboot", "--init")
        # Wine's null graphics driver: real windows, no display needed.
        self.wine("reg", "add", r"HKCU\Software\Wine\Drivers", "/v", "Graphics", "/d", "null",
                  "/f")

    def _end_everything(self):
        for process in self._running:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait(timeout=30)
        subprocess.run([WINESERVER, "--kill"], env=self.env, timeout=30,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def _end_server(self):
        subprocess.run([WINESERVER, "--wait"], env=self.env, timeout=STEP_TIMEOUT, check=True)

    def wine(self, *args):
        """Runs a Windows program to its end and its Wine server after it; its exit code."""
        code = subprocess.run([WINE, *args], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              timeout=STEP_TIMEOUT).returncode
        self._end_server()
        return code

    def unix_path(self, windows_path):
        """Where a path on the prefix's drive C: is on this side."""
        drive, _, rest = windows_path.partition(":\\")
        self.assertEqual(drive.upper(), "C", windows_path)
        return os.path.join(self.prefix, "drive_c", *rest.split("\\"))

    def folders(self):
        """The user's local application data and the Start menu's programs, as Wine names
        them for the user running the test."""
        users = [u for u in os.listdir(os.path.join(self.prefix, "drive_c", "users"))
                 if u != "Public"]
        self.assertEqual(len(users), 1, users)
        user = "C:\\users\\" + users[0]
        return (user + r"\AppData\Local",
                user + r"\AppData\Roaming\Microsoft\Windows\Start Menu\Programs")

    def left_of_calvaro(self):
        """Every file and folder on drive C: named after the calculator, and every registry
        key or value of the user's and the machine's that names it, outside Wine's own
        record of its menus."""
        left = []
        for folder, names, files in os.walk(os.path.join(self.prefix, "drive_c")):
            left += [os.path.join(folder, n) for n in names + files if "calvaro" in n.lower()]
        for hive in ("user.reg", "system.reg"):
            for key, values in registry_keys(os.path.join(self.prefix, hive)).items():
                if key.startswith(WINE_MENU_KEY):
                    continue
                named = [f"{key}: {n}" for n, v in values.items()
                         if "calvaro" in f"{n}={v}".lower()]
                left += named + ([key] if "calvaro" in key.lower() else [])
        return left

    def test_installs_for_the_user_alone_runs_and_uninstalls_leaving_nothing(self):
        local, programs = self.folders()
        self.assertEqual(self.left_of_calvaro(), [], "before the installation")
        self.assertEqual(self.wine(INSTALLER, "/S"), 0, "the installer's exit code")

        # The program, its licence, the notices of what it links and the uninstaller, in the
        # user's programs folder.
        folder = local + r"\Programs\Calvaro"
        self.assertEqual(sorted(os.listdir(self.unix_path(folder))),
                         ["Calvaro.exe", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "Uninstall.exe"])
        for installed, built in (("Calvaro.exe", PROGRAM), ("LICENSE.txt", LICENSE),
                                 ("THIRD-PARTY-NOTICES.txt", NOTICES)):
            with open(os.path.join(self.unix_path(folder), installed), "rb") as file, \
                    open(built, "rb") as original:
                self.assertTrue(file.read() == original.read(), f"{installed} is not the build's")

        # The shortcut "Calvaro", in a Start-menu folder of its own, to the installed program.
        shortcut_folder = programs + r"\Calvaro"
        self.assertEqual(os.listdir(self.unix_path(shortcut_folder)), ["Calvaro.lnk"])
        with open(self.unix_path(shortcut_folder + r"\Calvaro.lnk"), "rb") as file:
            target, working_folder, arguments = shell_link(file.read())
        self.assertEqual(target.lower(), (folder + r"\Calvaro.exe").lower())
        self.assertEqual(working_folder.lower(), folder.lower())
        self.assertEqual(arguments, "")

        # The entry in the user's installed programs; the machine's registry untouched.
        keys = registry_keys(os.path.join(self.prefix, "user.reg"))
        self.assertIn(UNINSTALL_KEY, keys)
        entry = keys[UNINSTALL_KEY]
        uninstaller = f'"{folder}\\Uninstall.exe"'
        for name, expected in (
            ("DisplayName", "Calvaro"),
            ("DisplayVersion", VERSION),                    # a version not the project's
            ("Publisher", "Calvaro developers"),
            ("DisplayIcon", folder + r"\Calvaro.exe,0"),    # an icon not the program's
            ("UninstallString", uninstaller),               # a path with spaces unquoted
            ("QuietUninstallString", uninstaller + " /S"),  # a silent uninstall asking
            ("NoModify", 1),                                # a Modify button that does nothing
            ("NoRepair", 1),                                # a Repair button that does nothing
        ):
            with self.subTest(value=name):
                self.assertEqual(entry.get(name), expected)
        machine = [k for k in registry_keys(os.path.join(self.prefix, "system.reg"))
                   if "calvaro" in k.lower()]
        self.assertEqual(machine, [], "keys in the machine's registry")

        # Started as its shortcut starts it: its window shown, closed, exit code 0.
        process = subprocess.Popen([WINE, self.unix_path(target)], env=self.env,
                                   cwd=self.unix_path(working_folder), start_new_session=True,
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self._running.append(process)
        probe = [WINE, PROBE]
        run = dict(env=self.env, stdin=subprocess.DEVNULL, timeout=STEP_TIMEOUT)
        self.assertEqual(subprocess.run(probe + ["wait", "60"], **run).returncode, 0,
                         "no window of the installed program")
        self.assertEqual(subprocess.run(probe + ["close"], **run).returncode, 0)
        self.assertEqual(process.wait(timeout=STEP_TIMEOUT), 0, "the program's exit code")
        self._end_server()

        # The uninstaller, as the entry's quiet command runs it.
        self.assertEqual(self.wine(self.unix_path(folder + r"\Uninstall.exe"), "/S"), 0)
        self.assertEqual(self.left_of_calvaro(), [], "after the uninstallation")
        self.assertTrue(os.path.isdir(self.unix_path(programs)), "the Start menu itself went")


if __name__ == "__main__":
    unittest.main()
