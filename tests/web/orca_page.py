#!/usr/bin/python3
"""A blind pupil's session with the page: Orca, the screen reader, reads Trelmo in a
visible Chromium on a private X display, keys alone, in Orca's browse mode, which hands the
plot no keys. GO is pressed from browse mode, the point goes in through the number fields
and the add button, and is heard with the count; the table of the points is then read.

    orca_page.py SITE_FOLDER ORCA_CUSTOMIZATIONS

Exit status 0 when Orca said everything it should, else 1 with what it said."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
from serving import Failure, StaticServer, wait_for  # noqa: E402

START_TIMEOUT = 180  # a cold start compiles the WebAssembly
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*?)'(?: voice=\w+)? ?(?:\{.*\})?$")


class Desktop:
    """Xvfb with openbox, a D-Bus session whose accessibility bus runs before anything
    else, and Orca listening on it, all private to this test."""

    def __init__(self, customizations):
        self.folder = tempfile.mkdtemp(prefix="trelmo-orca-page-")
        self.processes = []
        for sub in ("home", "runtime", "prefs", "profile"):
            os.mkdir(os.path.join(self.folder, sub))
        os.chmod(os.path.join(self.folder, "runtime"), 0o700)
        shutil.copy(customizations, os.path.join(self.folder, "prefs", "orca-customizations.py"))
        read, write = os.pipe()
        self.start(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24",
                    "-nolisten", "tcp", "-noreset"], pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        home = os.path.join(self.folder, "home")
        self.env = dict(os.environ, DISPLAY=":" + number, HOME=home,
                        XDG_CONFIG_HOME=home + "/.config", XDG_DATA_HOME=home + "/.local/share",
                        XDG_CACHE_HOME=home + "/.cache", GSETTINGS_BACKEND="memory",
                        XDG_RUNTIME_DIR=os.path.join(self.folder, "runtime"), LC_ALL="C.UTF-8",
                        LANGUAGE="en")
        self.env.pop("AT_SPI_BUS_ADDRESS", None)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.start(["openbox"])
        wait_for("openbox to take the screen", lambda: b"window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
            capture_output=True).stdout, 10)
        bus = self.start(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                         stdout=subprocess.PIPE)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                        "/org/a11y/bus", "org.a11y.Bus.GetAddress"], env=self.env, check=True,
                       stdout=subprocess.DEVNULL, timeout=30)
        self.log = os.path.join(self.folder, "orca.log")
        self.start(["orca", "-u", os.path.join(self.folder, "prefs"),
                    "--debug-file=" + self.log])
        wait_for("Orca to listen", lambda: "ORCA: Starting registry" in self.read_log(), 30)
        self.mark = 0

    def start(self, args, stdout=subprocess.DEVNULL, pass_fds=()):
        process = subprocess.Popen(args, env=getattr(self, "env", None), stdin=subprocess.DEVNULL,
                                   stdout=stdout, stderr=subprocess.DEVNULL, pass_fds=pass_fds,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def read_log(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def spoken(self):
        return [m.group(1) for m in map(SPEECH.search, self.read_log().splitlines()) if m]

    def hear(self, pattern, timeout=15):
        """Waits for an utterance after the mark that matches; the mark moves past it."""
        expected = re.compile(pattern)

        def found():
            for i, text in enumerate(self.spoken()[self.mark:], self.mark):
                if expected.search(text):
                    return i + 1
            return None
        try:
            self.mark = wait_for("Orca to say %r" % pattern, found, timeout)
        except Failure as failure:
            raise Failure("%s; it said: %r" % (failure, self.spoken()[self.mark:]))

    def key(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "50"] + list(keys), env=self.env, check=True)

    def orca_key(self, key):
        """A key with Orca's own modifier (Insert) held."""
        subprocess.run(["xdotool", "keydown", "Insert", "key", key, "keyup", "Insert"],
                       env=self.env, check=True)

    def close(self):
        for process in reversed(self.processes):
            try:
                os.killpg(process.pid, 9)
            except ProcessLookupError:
                pass
            process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def main():
    site, customizations = sys.argv[1], sys.argv[2]
    server = StaticServer(site)
    desktop = Desktop(customizations)
    try:
        flags = [f for f in cdp.Chromium.FLAGS
                 if f not in ("--headless", "--no-sandbox") and not f.startswith("--remote-debugging")]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        desktop.start(["chromium"] + flags + [
            "--force-renderer-accessibility", "--lang=en-US", "--window-size=1280,800",
            "--user-data-dir=" + os.path.join(desktop.folder, "profile"), server.url])
        # The program has started when its window's focus, GO with the prompt, is said.
        desktop.hear(r"GOボタンをクリックして下さい", START_TIMEOUT)
        # Browse mode on GO's mirror: Return activates it, and the plot takes the focus,
        # where browse mode keeps the arrows and Space for reading.
        desktop.key("Return")
        desktop.hear(r"\b0 points")
        # The reading cursor goes down past the plot's help to the x field, where Orca's
        # focus mode takes the digits; Tab goes on to the y field and the add button.
        desktop.key("Down")
        desktop.hear(r"Or enter a point by its numbers in the fields after the plot")
        desktop.key("Down")
        desktop.hear(r"^Enter a point by its numbers")
        desktop.key("Down")
        desktop.hear(r"horizontal axis, a whole number from 0 to 100")
        desktop.orca_key("a")
        desktop.hear(r"^Focus mode")
        desktop.key("1", "2")
        desktop.hear(r"^12$")
        desktop.key("Tab")
        desktop.hear(r"vertical axis, a whole number from 0 to 100")
        desktop.key("3", "4")
        desktop.hear(r"^34$")
        desktop.key("Tab")
        desktop.hear(r"^Add point push button")
        desktop.key("space")
        desktop.hear(r"^Point added at x 12, y 34\. 1 point$")
        # The table, by Orca's own key for it: its caption with the count, then its rows.
        desktop.key("t")
        desktop.hear(r"^Points\. 1 point$")
        desktop.hear(r"^table with 2 rows 2 columns")
        desktop.key("Down")
        desktop.hear(r"^12\.?$")
        desktop.hear(r"^y column header 34\.?$")
        print("ok: Orca heard the page's fields and table in browse mode")
        return 0
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        desktop.close()
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
