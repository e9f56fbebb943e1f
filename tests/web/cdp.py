"""A small driver for Debian's headless Chromium over the DevTools protocol, for the browser
tests: Python's standard library and Debian's python3-websocket only."""

import base64
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

import pixels
from serving import NO_WEBGL, Failure, StaticServer, wait_for  # noqa: F401 (one import for tests)

CHROMIUM = "/usr/bin/chromium"


class Session:
    """One DevTools session: the browser's own (session_id None) or a page's."""

    def __init__(self, browser, session_id):
        self.browser = browser
        self.session_id = session_id

    def send(self, method, timeout=30, **params):
        return self.browser.call(method, params, self.session_id, timeout)

    def events(self, method):
        return self.browser.events_of(method, self.session_id)

    def wait_event(self, method, test=lambda params: True, timeout=30, after=0):
        """The params of the first event `method` of this session, from the `after`th
        such event on, that passes `test`."""
        return self.browser.wait_event(method, self.session_id, test, timeout, after)


class Page(Session):
    """A page (tab) with Page, Runtime and DOM on, console output kept for reports."""

    def __init__(self, browser, session_id, target_id):
        super().__init__(browser, session_id)
        self.target_id = target_id
        self.send("Page.enable")
        self.send("Runtime.enable")
        self.send("DOM.enable")

    # Pages and scripts.

    def navigate(self, url, timeout=60):
        loads = len(self.events("Page.loadEventFired"))
        result = self.send("Page.navigate", url=url)
        if result.get("errorText"):
            raise Failure("navigating to %s: %s" % (url, result["errorText"]))
        self.wait_event("Page.loadEventFired", timeout=timeout, after=loads)

    def reload(self, timeout=60):
        loads = len(self.events("Page.loadEventFired"))
        self.send("Page.reload", ignoreCache=False)
        self.wait_event("Page.loadEventFired", timeout=timeout, after=loads)

    def evaluate(self, expression, await_promise=False, timeout=30):
        result = self.send("Runtime.evaluate", timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise Failure("script %r threw: %s" % (expression, text))
        return result["result"].get("value")

    def wait_until(self, what, expression, timeout=30, interval=0.05, await_promise=False):
        """Polls a script expression until it is truthy (its promise's value, with
        await_promise: one that settles at once); returns its value."""
        return wait_for(what, lambda: self.evaluate(expression, await_promise), timeout,
                        interval)

    def console_lines(self):
        lines = []
        for params in self.events("Runtime.consoleAPICalled"):
            lines.append("console.%s: %s" % (params["type"], " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"])))
        for params in self.events("Runtime.exceptionThrown"):
            d = params["exceptionDetails"]
            lines.append("exception: %s" % (d.get("exception", {}).get("description") or
                                            d.get("text")))
        return lines

    # Pictures.

    def screenshot_png(self):
        data = self.send("Page.captureScreenshot", format="png", optimizeForSpeed=True)["data"]
        return base64.b64decode(data)

    def screenshot(self):
        return pixels.decode_png(self.screenshot_png())

    def viewport(self):
        return tuple(self.evaluate("[innerWidth, innerHeight, devicePixelRatio]"))

    def resize_viewport(self, width, height, timeout=10):
        """Resizes the browser window so that the page gets width x height: a real resize,
        as a person's, which the page sees as one."""
        window = self.send("Browser.getWindowForTarget", targetId=self.target_id)["windowId"]
        outer = self.send("Browser.getWindowBounds", windowId=window)["bounds"]
        inner_w, inner_h, _ = self.viewport()
        self.send("Browser.setWindowBounds", windowId=window, bounds={
            "width": outer["width"] + width - inner_w,
            "height": outer["height"] + height - inner_h})
        wait_for("a %dx%d page" % (width, height),
                 lambda: self.viewport()[:2] == (width, height), timeout)

    # Input.

    def mouse_move(self, x, y):
        self.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y, button="none",
                  buttons=0)

    def mouse_press(self, x, y, button="left"):
        mask = {"left": 1, "right": 2, "middle": 4}[button]
        self.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button=button,
                  buttons=mask, clickCount=1)

    def mouse_release(self, x, y, button="left"):
        self.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button=button,
                  buttons=0, clickCount=1)

    def click(self, x, y, button="left"):
        self.mouse_move(x, y)
        self.mouse_press(x, y, button)
        self.mouse_release(x, y, button)

    # DOM key names, codes and Windows key codes of the keys the tests press.
    KEYS = {
        "Tab": ("Tab", "Tab", 9, "\t"),
        "Enter": ("Enter", "Enter", 13, "\r"),
        "Escape": ("Escape", "Escape", 27, None),
        "Space": (" ", "Space", 32, " "),
        "Delete": ("Delete", "Delete", 46, None),
        "Insert": ("Insert", "Insert", 45, None),
        "Backspace": ("Backspace", "Backspace", 8, None),
        "ArrowLeft": ("ArrowLeft", "ArrowLeft", 37, None),
        "ArrowUp": ("ArrowUp", "ArrowUp", 38, None),
        "ArrowRight": ("ArrowRight", "ArrowRight", 39, None),
        "ArrowDown": ("ArrowDown", "ArrowDown", 40, None),
    }
    ALT, CTRL, META, SHIFT = 1, 2, 4, 8

    def key(self, name, modifiers=0, commands=()):
        """Presses and releases a key: a name of KEYS, or one letter. commands are the
        editing commands the browser runs for it, as it does for a real key (a
        synthesized Ctrl+C copies nothing without "copy")."""
        if name in self.KEYS:
            key, code, vk, text = self.KEYS[name]
        else:
            letter = name.lower()
            key = letter.upper() if modifiers & self.SHIFT else letter
            code, vk, text = "Key" + letter.upper(), ord(letter.upper()), key
        if modifiers & (self.CTRL | self.ALT | self.META):
            text = None
        down = dict(type="keyDown" if text else "rawKeyDown", key=key, code=code,
                    windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)
        if text:
            down.update(text=text, unmodifiedText=text)
        if commands:
            down.update(commands=list(commands))
        self.send("Input.dispatchKeyEvent", **down)
        self.send("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, modifiers=modifiers)

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: (x, y) of the
        fingers that are down (none for touchEnd)."""
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=[
            {"x": x, "y": y, "id": i, "radiusX": 1, "radiusY": 1, "force": 1}
            for i, (x, y) in enumerate(points)])

    def tap(self, fingers):
        self.touch("touchStart", fingers)
        self.touch("touchEnd", [])

    # Files.

    def intercept_file_chooser(self):
        self.send("Page.setInterceptFileChooserDialog", enabled=True)

    def answer_file_chooser(self, path, opened_before, timeout=30):
        """Waits for the file chooser opened after `opened_before` choosers and picks
        `path` in it."""
        chooser = self.wait_event("Page.fileChooserOpened", timeout=timeout,
                                  after=opened_before)
        self.send("DOM.setFileInputFiles", files=[os.path.abspath(path)],
                  backendNodeId=chooser["backendNodeId"])
        return chooser


class Downloads:
    """Downloads of the browser's pages go into a folder of their own, each under its
    own id; wait() hands back the suggested name and the bytes of the next one."""

    def __init__(self, browser):
        self.browser = browser
        self.folder = tempfile.mkdtemp(prefix="trelmo-downloads-")
        browser.call("Browser.setDownloadBehavior", {
            "behavior": "allowAndName", "downloadPath": self.folder, "eventsEnabled": True})

    def count(self):
        return len(self.browser.events_of("Browser.downloadWillBegin", None))

    def wait(self, started_before, timeout=30):
        begun = self.browser.wait_event("Browser.downloadWillBegin", None,
                                        lambda p: True, timeout, started_before)
        guid = begun["guid"]
        self.browser.wait_event("Browser.downloadProgress", None,
                                lambda p: p["guid"] == guid and p["state"] != "inProgress",
                                timeout, 0)
        done = [p for p in self.browser.events_of("Browser.downloadProgress", None)
                if p["guid"] == guid and p["state"] != "inProgress"][0]
        if done["state"] != "completed":
            raise Failure("download %s ended %s" % (begun["suggestedFilename"], done["state"]))
        with open(os.path.join(self.folder, guid), "rb") as f:
            return begun["suggestedFilename"], f.read()


class Chromium:
    """Debian's Chromium, headless, with a fresh profile, driven over one WebSocket."""

    # No GPU and no GL flag. Headless Chromium still hands out WebGL contexts on its
    # software renderer, which a browser with hardware acceleration off, on a blocklisted
    # driver or in many remote desktops does not: every page refuses them (NO_WEBGL).
    FLAGS = [
        "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--remote-debugging-port=0",
    ]

    def __init__(self, width=1280, height=800, timeout=60):
        self.profile = tempfile.mkdtemp(prefix="trelmo-chromium-")
        self._log = open(os.path.join(self.profile, "chromium.log"), "wb")
        self.process = subprocess.Popen(
            [CHROMIUM] + self.FLAGS + ["--user-data-dir=" + self.profile,
                                       "--window-size=%d,%d" % (width, height), "about:blank"],
            stdin=subprocess.DEVNULL, stdout=self._log, stderr=subprocess.STDOUT)
        port_file = os.path.join(self.profile, "DevToolsActivePort")

        def port_and_path():
            if self.process.poll() is not None:
                raise Failure("chromium ended with status %d: %s" %
                              (self.process.returncode, self.log_tail()))
            try:
                with open(port_file) as f:
                    lines = f.read().split("\n")
            except FileNotFoundError:
                return None
            return (int(lines[0]), lines[1]) if len(lines) >= 2 and lines[1] else None

        port, path = wait_for("chromium's DevToolsActivePort", port_and_path, timeout)
        self._ws = websocket.create_connection("ws://127.0.0.1:%d%s" % (port, path),
                                               suppress_origin=True, timeout=timeout)
        self._ws.settimeout(None)
        self._next_id = 0
        self._lock = threading.Condition()
        self._replies = {}
        self._events = {}
        self._closed = None
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def log_tail(self, lines=20):
        try:
            with open(os.path.join(self.profile, "chromium.log"), "rb") as f:
                return b"\n".join(f.read().splitlines()[-lines:]).decode(errors="replace")
        except OSError:
            return ""

    def _read(self):
        try:
            while True:
                message = json.loads(self._ws.recv())
                with self._lock:
                    if "id" in message:
                        self._replies[message["id"]] = message
                    else:
                        key = (message["method"], message.get("sessionId"))
                        self._events.setdefault(key, []).append(message.get("params", {}))
                    self._lock.notify_all()
        except Exception as error:  # the connection is gone: every waiter hears why
            with self._lock:
                self._closed = error
                self._lock.notify_all()

    def call(self, method, params, session_id=None, timeout=30):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params}
        if session_id:
            message["sessionId"] = session_id
        self._ws.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                if self._closed is not None:
                    raise Failure("DevTools connection closed during %s: %r" %
                                  (method, self._closed))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("no answer to %s within %d s" % (method, timeout))
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if "error" in reply:
            raise Failure("%s failed: %s" % (method, reply["error"].get("message")))
        return reply.get("result", {})

    def events_of(self, method, session_id):
        with self._lock:
            return list(self._events.get((method, session_id), []))

    def wait_event(self, method, session_id, test, timeout, after):
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for params in self._events.get((method, session_id), [])[after:]:
                    if test(params):
                        return params
                if self._closed is not None:
                    raise Failure("DevTools connection closed waiting for %s" % method)
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("no %s event within %d s" % (method, timeout))
                self._lock.wait(left)

    def new_page(self, url="about:blank"):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})
        page = Page(self, session["sessionId"], target)
        page.send("Page.addScriptToEvaluateOnNewDocument", source=NO_WEBGL)
        if url != "about:blank":
            page.navigate(url)
        return page

    def close(self):
        try:
            self.call("Browser.close", {}, timeout=5)
        except Exception:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        try:
            self._ws.close()
        except Exception:
            pass
        self._log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
