#!/usr/bin/python3
"""The browser's budgets, each taken against the floor (a bare Qt page built with the same
Qt, bench/web/floor_main.cpp) in the same run, in Debian's headless Chromium:

  - transfer: every file of the site, each compressed with gzip -9, summed (at most 3.3 MB);
  - start: from the navigation until the prompt is drawn, in a fresh profile and again in
    the same profile (a second visit: the service worker's or the HTTP cache serves), at
    most 1.3 times the floor's;
  - Calc: on a 1280 x 800 page after GO and a Read of 1000 points, from the click on Calc
    (its release: the press is held until the page is still, as a person's press lasts
    longer than a frame) until the line is on the page, against the floor repainting its
    whole page on a click, at most 1.3 times the floor's.

    web_budgets.py SITE FLOOR_SITE [--runs N] [--calcs N]

A picture counts as drawn when a screenshot of a small clip of the page shows it: both
programs are watched through the same clip with the same polls, so the cost of watching
is the same on both sides. A screenshot is taken from the browser's next frame, so the
polls see the frames as they come; the table says how long one took. Each round starts
both programs in a new Chromium (a fresh profile), in turns, the order swapped every
round.

Exit status 0 when every figure was taken, whether or not it is within its budget (the
budgets are reported, not asserted); 1 when the run broke (a program did not start, did
not draw what it should, or the browser failed)."""

import argparse
import base64
import gzip
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                "tests", "web"))

import cdp  # noqa: E402
import pixels  # noqa: E402
from cdp import Failure, wait_for  # noqa: E402
from trelmo_site import BUTTON_ROW, Square, button_centre, go_centre, point_file  # noqa: E402

PAGE = (1280, 800)
TRANSFER_BUDGET = 3_300_000  # bytes
RATIO_BUDGET = 1.3
START_TIMEOUT = 180  # a fresh start compiles the WebAssembly under a software renderer
CALC_TIMEOUT = 60

# Where both programs' start window stands on the page (its client area's top left), and
# where they draw the prompt in it (x, y, width, height): Trelmo's label.
START_WINDOW = (192, 107)
PROMPT_CLIP = (START_WINDOW[0] + 104, START_WINDOW[1] + 56, 196, 16)
# A clip through which both pictures' lines pass: the middle of the page, where the floor
# draws its line and where the regression line of POINTS crosses the square.
LINE_CLIP = (620, 380, 40, 40)
# GO on the page; the floor takes its first click there too, for its own GO.
GO = go_centre(START_WINDOW)
# Where the floor is clicked after that: anywhere on its page will do.
PAGE_MIDDLE = (PAGE[0] // 4, PAGE[1] // 2)


def thousand_points():
    """1000 distinct points in ten rows around the line y = 24.75 + x / 2, five above it
    and five below, six to ten units away: the least-squares line runs through the middle
    of the page, between the markers, where LINE_CLIP sees it alone."""
    points = []
    for x in range(100):
        base = 25 + x // 2
        for offset in (-10, -9, -8, -7, -6, 6, 7, 8, 9, 10):
            points.append((x, base + offset))
    return points


POINTS = thousand_points()


class Program:
    """A site, served on a port of its own, and its prompt as it draws it."""

    def __init__(self, name, folder):
        self.name = name
        self.folder = folder
        self.server = cdp.StaticServer(folder)
        self.service_worker = os.path.exists(os.path.join(folder, "sw.js"))
        self.prompt = None  # the prompt's clip as drawn, taken before the timed runs

    def stop(self):
        self.server.stop()


def clip_shot(page, rect):
    x, y, width, height = rect
    data = page.send("Page.captureScreenshot", format="png", optimizeForSpeed=True,
                     clip={"x": x, "y": y, "width": width, "height": height, "scale": 1})["data"]
    return pixels.decode_png(base64.b64decode(data))


# For each figure, the screenshots its timed waits took and the time those took: how
# finely the figure can tell when a picture came.
POLLS = {}


def seconds_until(page, rect, test, since, timeout, what, figure):
    """Screenshots of the clip, one after the other, until `test` holds for one; the
    time from `since` to the answer of that screenshot."""
    shots = 0
    while True:
        try:
            picture = clip_shot(page, rect)
            shots += 1
        except Failure:
            # No frame to take while a navigation commits: not drawn yet.
            picture = None
            time.sleep(0.01)
        now = time.monotonic()
        if picture is not None and test(picture):
            polls = POLLS.setdefault(figure, [0, 0.0])
            polls[0] += shots
            polls[1] += now - since
            return now - since
        if now - since > timeout:
            raise Failure("%.0f s without %s" % (timeout, what))


def red_in(picture):
    return picture.count(pixels.RED) >= 10


def new_page(browser):
    page = browser.new_page()
    page.resize_viewport(*PAGE)
    return page


def wait_for_service_worker(page, program):
    """A second visit is served by the service worker only once it is active."""
    if program.service_worker:
        page.wait_until("an active service worker", "navigator.serviceWorker.getRegistration()"
                        ".then(r => !!r && !!r.active && r.active.state === 'activated')",
                        60, interval=0.1, await_promise=True)


def timed_start(page, program, figure):
    """Seconds from the navigation until the prompt is drawn as the program draws it."""
    reference = program.prompt.rgb
    since = time.monotonic()
    result = page.send("Page.navigate", url=program.server.url)
    if result.get("errorText"):
        raise Failure("navigating to %s: %s" % (program.server.url, result["errorText"]))
    return seconds_until(page, PROMPT_CLIP, lambda p: p.rgb == reference, since,
                         START_TIMEOUT, "%s's prompt" % program.name, figure)


def take_prompt(browser, program):
    """The prompt as the program draws it: its clip, once it has ink and two screenshots
    in a row agree. Also a first start, which the timed ones do not count."""
    page = new_page(browser)
    page.navigate(program.server.url, timeout=START_TIMEOUT)
    last = [None]

    def settled():
        picture = clip_shot(page, PROMPT_CLIP)
        same = last[0] is not None and picture.rgb == last[0].rgb
        last[0] = picture
        return same and picture.count_dark(
            (0, 0, picture.width, picture.height)) > 20 and picture
    program.prompt = wait_for("%s's prompt" % program.name, settled, START_TIMEOUT, 0.1)
    page.send("Target.closeTarget", targetId=page.target_id)


def wait_until_still(page, what):
    """Until two screenshots in a row of the buttons' row agree: what the last input
    shows there (a hover, a button going down) is on the page."""
    last = [None]

    def still():
        picture = clip_shot(page, BUTTON_ROW)
        same = picture.rgb == last[0]
        last[0] = picture.rgb
        return same
    wait_for(what, still, 30, 0.05)


def point_at(page, at):
    """The pointer on what is clicked next, and the page still again, as when a person
    moves there."""
    page.mouse_move(*at)
    wait_until_still(page, "a still page under the pointer")


def timed_click(page, at, what):
    """Seconds from the release of a click until a line is seen in LINE_CLIP. A button
    acts on the release, and a person's press lasts longer than what it shows takes to
    draw here: the press is held until the page is still, as a person holds it."""
    page.mouse_press(*at)
    wait_until_still(page, "a still page after the press")
    since = time.monotonic()
    page.mouse_release(*at)
    return seconds_until(page, LINE_CLIP, red_in, since, CALC_TIMEOUT, what, "calc")


class TrelmoCalc:
    """GO, then for each sample a Read of the 1000 points (the plot without a line) and
    the timed Calc."""

    def __init__(self, page, points_file):
        self.page = page
        self.points_file = points_file
        self.square = Square(*PAGE)
        page.intercept_file_chooser()

    def go(self):
        sq = self.square
        self.page.click(*GO)
        # The square's left edge: white outside, black on it.
        edge = (sq.left - 1, sq.bottom - 20, 2, 1)
        wait_for("the square after GO", lambda: (lambda p: p.pixel(0, 0) == pixels.WHITE and
                                                 p.pixel(1, 0) == pixels.BLACK)(
            clip_shot(self.page, edge)), 30, 0.05)

    def marker_shown(self, point):
        x, y = self.square.grid_pixel(*point)
        return clip_shot(self.page, (x - 2, y - 2, 5, 5)).count(pixels.BLUE) >= 4

    def prepare(self):
        chooser = len(self.page.events("Page.fileChooserOpened"))
        self.page.click(*button_centre("Read"))
        self.page.answer_file_chooser(self.points_file, chooser)
        wait_for("the 1000 points read, without a line",
                 lambda: self.marker_shown(POINTS[0]) and self.marker_shown(POINTS[-1]) and
                 not red_in(clip_shot(self.page, LINE_CLIP)), 60, 0.05)
        point_at(self.page, button_centre("Calc"))

    def timed(self):
        return timed_click(self.page, button_centre("Calc"), "the line after Calc")


class FloorCalc:
    """A click fills the page; after that each click paints the whole page anew, with the
    line and without it in turns."""

    def __init__(self, page):
        self.page = page

    def go(self):
        self.page.click(*GO)
        wait_for("the floor's page after its first click",
                 lambda: (lambda p: p.count(pixels.WHITE) == p.width * p.height)(
                     clip_shot(self.page, LINE_CLIP)), 30, 0.05)

    def prepare(self):
        if red_in(clip_shot(self.page, LINE_CLIP)):
            self.page.click(*PAGE_MIDDLE)
            wait_for("the floor's page without its line",
                     lambda: not red_in(clip_shot(self.page, LINE_CLIP)), 30, 0.05)
        point_at(self.page, PAGE_MIDDLE)

    def timed(self):
        return timed_click(self.page, PAGE_MIDDLE, "the floor's line after its click")


def one_round(program, calcs, points_file, figures):
    """A new Chromium: a fresh start, a second visit, then GO and the Calcs."""
    browser = cdp.Chromium(*PAGE)
    page = None
    try:
        page = new_page(browser)
        figures["fresh"].append(timed_start(page, program, "fresh"))
        wait_for_service_worker(page, program)
        browser.call("Target.closeTarget", {"targetId": page.target_id})
        page = new_page(browser)
        figures["cached"].append(timed_start(page, program, "cached"))
        calc = (TrelmoCalc(page, points_file) if program.name == "trelmo"
                else FloorCalc(page))
        calc.go()
        for _ in range(calcs):
            calc.prepare()
            figures["calc"].append(calc.timed())
    except Failure:
        if page is not None:
            for line in page.console_lines()[-20:]:
                print("  %s: %s" % (program.name, line), file=sys.stderr)
        raise
    finally:
        browser.close()


def transfer_size(folder):
    """Every file of the site compressed as gzip -9 does it, summed."""
    total = 0
    for root, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(root, name), "rb") as f:
                total += len(gzip.compress(f.read(), compresslevel=9, mtime=0))
    return total


def spread(values):
    s = sorted(values)
    return s[0], statistics.median(s), s[-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site", help="Trelmo's site (build-web/site)")
    parser.add_argument("floor_site", help="the floor's site (build-web/floor-site)")
    parser.add_argument("--runs", type=int, default=5, help="rounds: starts of each program")
    parser.add_argument("--calcs", type=int, default=3, help="Calcs in each round")
    args = parser.parse_args()
    for folder, name in [(args.site, "trelmo.wasm"), (args.floor_site, "web_floor.wasm")]:
        if not os.path.exists(os.path.join(folder, name)):
            print("FAIL: %s is not in %s" % (name, folder))
            return 1

    trelmo = Program("trelmo", args.site)
    floor = Program("floor", args.floor_site)
    work = tempfile.mkdtemp(prefix="trelmo-web-budgets-")
    points_file = os.path.join(work, "points-1000.txt")
    with open(points_file, "wb") as f:
        f.write(point_file(POINTS))
    figures = {p.name: {"fresh": [], "cached": [], "calc": []} for p in (trelmo, floor)}
    load = os.getloadavg()
    print("load average before: %.2f %.2f %.2f on %d cores" % (load + (os.cpu_count(),)))
    if load[0] > 0.5:
        print("(the machine is not quiet: the figures will spread)")
    try:
        # A first start of each, not counted: it takes the prompt as each draws it, and
        # brings both sites and the browser into the system's file cache.
        browser = cdp.Chromium(*PAGE)
        try:
            take_prompt(browser, trelmo)
            take_prompt(browser, floor)
        finally:
            browser.close()
        if trelmo.prompt.rgb != floor.prompt.rgb:
            raise Failure("the floor's prompt is not drawn as Trelmo's is: the same text in "
                          "the same face should give the same pixels")
        for n in range(args.runs):
            order = (trelmo, floor) if n % 2 == 0 else (floor, trelmo)
            for program in order:
                one_round(program, args.calcs, points_file, figures[program.name])
            print("round %d: %s" % (n + 1, "; ".join(
                "%s start %.2f s fresh, %.2f s cached, Calc %s ms" % (
                    p.name, figures[p.name]["fresh"][-1], figures[p.name]["cached"][-1],
                    " ".join("%.0f" % (c * 1000)
                             for c in figures[p.name]["calc"][-args.calcs:]))
                for p in (trelmo, floor))), flush=True)
    except Failure as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        trelmo.stop()
        floor.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("load average after: %.2f %.2f %.2f" % os.getloadavg())

    sizes = {p.name: transfer_size(p.folder) for p in (trelmo, floor)}
    rows = [("size", "transfer, gzip -9 (MB)", [sizes["trelmo"] / 1e6], [sizes["floor"] / 1e6],
             "<= %.1f MB" % (TRANSFER_BUDGET / 1e6), sizes["trelmo"] <= TRANSFER_BUDGET)]
    for key, label, scale in [("fresh", "start, fresh profile (s)", 1.0),
                              ("cached", "start, second visit (s)", 1.0),
                              ("calc", "Calc, 1000 points (ms)", 1000.0)]:
        t, f = figures["trelmo"][key], figures["floor"][key]
        ratio = statistics.median(t) / statistics.median(f)
        rows.append((key, label, [v * scale for v in t], [v * scale for v in f],
                     "<= %.1fx floor" % RATIO_BUDGET, ratio <= RATIO_BUDGET))

    print()
    print("%-26s %-24s %-24s %6s  %-15s %-6s %s" % (
        "figure", "trelmo min/median/max", "floor min/median/max", "ratio", "budget", "within",
        "per shot"))
    for key, label, t, f, budget, met in rows:
        def cell(values):
            lo, mid, hi = spread(values)
            return "%.3g" % mid if len(values) == 1 else "%.3g / %.3g / %.3g" % (lo, mid, hi)
        ratio = statistics.median(t) / statistics.median(f)
        shots, seconds = POLLS.get(key, (0, 0.0))
        print("%-26s %-24s %-24s %6.2f  %-15s %-6s %s" % (
            label, cell(t), cell(f), ratio, budget, "yes" if met else "NO",
            "%.0f ms" % (1000 * seconds / shots) if shots else ""))
    print("(%d starts and %d Calcs of each; ratio of the medians; 1280 x 800 page)" %
          (args.runs, args.runs * args.calcs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
