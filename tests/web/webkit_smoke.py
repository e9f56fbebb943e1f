#!/usr/bin/python3
"""Trelmo's site in a WebKit browser, the engine of every iPad browser: Debian's Epiphany
(WebKitGTK) on a virtual X display of its own with a fresh private profile, the page served
with WebGL refused to it (serving.NO_WEBGL, as in the Chromium tests). The start window and
its prompt are drawn; GO (a real click, xdotool) fills the page with the square laid out on
the page's size; a click adds a point.

    webkit_smoke.py SITE_FOLDER [--keep FOLDER]

Exit status 0 when it passed; 1 with what was expected and what was seen, the screenshots
kept under --keep (a temporary folder otherwise, named in the report)."""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pixels  # noqa: E402
from serving import NO_WEBGL, Failure, StaticServer, wait_for  # noqa: E402
from trelmo_site import Square, find_start_window, go_centre, prompt_ink  # noqa: E402

SCREEN = (1280, 800)
START_TIMEOUT = 240  # WebKit compiles the WebAssembly on a software renderer, in Xvfb

def page_without_webgl(html):
    """The site's page with NO_WEBGL run before any script of its own."""
    head = "<head>"
    if head not in html:
        raise Failure("the site's index.html has no <head>")
    return html.replace(head, head + "<script>" + NO_WEBGL + "</script>", 1)


class Desktop:
    """Xvfb on a display number it picks itself, and programs started on it, each in a
    process group of its own so that it ends with everything it started."""

    def __init__(self, folder):
        self.folder = folder
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.programs = []

    def env(self, **extra):
        env = dict(os.environ, DISPLAY=self.display)
        env.update(extra)
        return env

    def launch(self, args, log, **env):
        program = subprocess.Popen(args, env=self.env(**env), stdin=subprocess.DEVNULL,
                                   stdout=log, stderr=subprocess.STDOUT,
                                   start_new_session=True)
        self.programs.append(program)
        return program

    def screenshot(self):
        """The whole screen, as ImageMagick's import sees it."""
        run = subprocess.run(["import", "-window", "root", "-depth", "8", "rgb:-"],
                             env=self.env(), capture_output=True, timeout=60)
        if run.returncode != 0:
            raise Failure("import failed: %s" % run.stderr.decode(errors="replace"))
        return pixels.Image(SCREEN[0], SCREEN[1], run.stdout)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"],
                       env=self.env(), check=True, timeout=30)

    def close(self):
        for program in self.programs:
            if program.poll() is None:
                os.killpg(program.pid, signal.SIGTERM)
                try:
                    program.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    os.killpg(program.pid, signal.SIGKILL)
                    program.wait()
        self.xvfb.terminate()
        self.xvfb.wait()


def find_square(image):
    """The square's outline: a black row and a black row one side lower, joined by black
    columns at both ends, the longest such. (left, top, right, bottom), right and bottom
    exclusive, or None."""
    runs = {}
    for y in range(image.height):
        for start, end in image.row_runs(y, pixels.BLACK):
            if end - start >= 100:
                runs.setdefault((start, end), []).append(y)
    best = None
    for (left, right), rows in runs.items():
        side = right - left
        for top in rows:
            bottom = top + side
            if (bottom - 1 in rows and
                    all(image.pixel(left, y) == pixels.BLACK and
                        image.pixel(right - 1, y) == pixels.BLACK for y in range(top, bottom))):
                if best is None or side > best[2] - best[0]:
                    best = (left, top, right, bottom)
    return best


def page_around(image, square):
    """The white page the square stands on: from the square's middle row and column out to
    the first pixel that is not white. (left, top, right, bottom)."""
    left, top, right, bottom = square
    mx, my = (left + right) // 2, (top + bottom) // 2

    def walk(x, y, dx, dy):
        while image.inside(x + dx, y + dy) and image.pixel(x + dx, y + dy) == pixels.WHITE:
            x, y = x + dx, y + dy
        return x, y
    page_left = walk(left - 1, my, -1, 0)[0]
    page_right = walk(right, my, 1, 0)[0] + 1
    page_top = walk(mx, top - 1, 0, -1)[1]
    page_bottom = walk(mx, bottom, 0, 1)[1] + 1
    return page_left, page_top, page_right, page_bottom


def run(site, keep):
    work = tempfile.mkdtemp(prefix="trelmo-webkit-")
    runtime = os.path.join(work, "run")
    os.mkdir(runtime, 0o700)
    served = os.path.join(work, "site")
    shutil.copytree(site, served)
    index = os.path.join(served, "index.html")
    with open(index, encoding="utf-8") as f:
        html = f.read()
    with open(index, "w", encoding="utf-8") as f:
        f.write(page_without_webgl(html))
    server = StaticServer(served)
    desktop = Desktop(work)
    shots = [0]

    def keep_shot(name, image):
        shots[0] += 1
        with open(os.path.join(keep, "%02d-%s.png" % (shots[0], name)), "wb") as f:
            f.write(pixels.encode_png(image))

    def screen_until(what, test, timeout):
        last = [None]

        def look():
            last[0] = desktop.screenshot()
            if browser.poll() is not None:
                raise Failure("epiphany ended with status %d" % browser.returncode)
            return test(last[0])
        try:
            wait_for(what, look, timeout, interval=0.5)
        except Failure:
            if last[0] is not None:
                keep_shot("timed-out", last[0])
            raise
        return last[0]

    log = open(os.path.join(keep, "epiphany.log"), "wb")
    try:
        # WebKit's sandboxed web process reaches D-Bus through a proxy whose socket lives
        # in XDG_RUNTIME_DIR: without one it gets no connection and crashes.
        browser = desktop.launch(
            ["dbus-run-session", "--", "epiphany-browser", "--private-instance",
             "--profile=" + os.path.join(work, "profile"), server.url],
            log, HOME=work, XDG_RUNTIME_DIR=runtime,
            XDG_CONFIG_HOME=os.path.join(work, "config"),
            XDG_CACHE_HOME=os.path.join(work, "cache"),
            XDG_DATA_HOME=os.path.join(work, "data"), GSETTINGS_BACKEND="memory")

        screen = screen_until("the start window with GO", find_start_window, START_TIMEOUT)
        client = find_start_window(screen)
        keep_shot("start", screen)
        ink = prompt_ink(screen, client)
        if ink <= 20:
            raise Failure("the prompt is not drawn: %d dark pixels in its area" % ink)

        desktop.click(*go_centre(client))
        screen = screen_until("the square after GO", lambda s: find_square(s) is not None and
                              find_start_window(s) is None, 60)
        keep_shot("go", screen)
        square = find_square(screen)
        page = page_around(screen, square)
        width, height = page[2] - page[0], page[3] - page[1]
        expected = Square(width, height)
        laid_out = (expected.left + page[0], expected.top + page[1],
                    expected.right + page[0], expected.bottom + page[1])
        if square != laid_out:
            raise Failure("the square is at %r; on the %dx%d page at (%d, %d) it belongs at %r"
                          % (square, width, height, page[0], page[1], laid_out))

        # A click adds a point where the grid puts it.
        at = expected.press_pixel(30, 60)
        desktop.click(at[0] + page[0], at[1] + page[1])
        gx, gy = expected.grid_pixel(30, 60)
        gx, gy = gx + page[0], gy + page[1]
        screen = screen_until("the marker of the click at (30, 60)",
                              lambda s: s.count(pixels.BLUE, (gx - 2, gy - 2, gx + 3, gy + 3))
                              >= 4, 30)
        keep_shot("point", screen)
    finally:
        desktop.close()
        server.stop()
        log.close()
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("--keep", help="folder for the screenshots and Epiphany's log")
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.site, "index.html")):
        print("FAIL: no index.html in %s" % args.site)
        return 1
    keep = args.keep or tempfile.mkdtemp(prefix="trelmo-webkit-shots-")
    os.makedirs(keep, exist_ok=True)
    began = time.monotonic()
    try:
        run(args.site, keep)
    except Failure as failure:
        print("FAIL: %s" % failure)
        print("screenshots and log: %s" % keep)
        print("0 passed, 1 failed")
        return 1
    print("ok: prompt, GO and a point in WebKit without WebGL (%.1f s)" % (time.monotonic() - began))
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
