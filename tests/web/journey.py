#!/usr/bin/python3
"""A person's session with Trelmo in the browser, in headless Chromium: the prompt, GO,
points by mouse, Calc against trelmo-stats, Store and Read through the browser's own
download and file chooser, the error box, keys alone, touch, a resized page, Exit, and
an offline start from the service worker's cache.

    journey.py SITE_FOLDER TRELMO_STATS [--keep FOLDER]

Exit status 0 when every step passed, else 1, with what was expected and what was seen
for each failure. A failure that leaves the page where the journey expects it is reported
and the journey goes on; any other ends it, with the page's console. Screenshots are kept
under --keep (a temporary folder otherwise, named in the report)."""

import argparse
import base64
import json
import os
import re
import shutil
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cdp  # noqa: E402
import pixels  # noqa: E402
from cdp import Failure, wait_for  # noqa: E402
from trelmo_site import (BUTTON_ROW, PROMPT, Square, Stats, button_centre,  # noqa: E402
                         error_report_text, find_start_window, go_centre, point_file,
                         prompt_ink)

PAGE = (1280, 800)
START_TIMEOUT = 180  # a cold start compiles the WebAssembly under a software renderer

# Every text the live region holds when the page's script yields, in order, from the start
# of each document: what a screen reader can hear, however short the text stays. A text
# replaced before the script yields is lost here as it is to a screen reader.
LISTEN = r"""
(() => {
  const heard = window.__trelmoHeard = [];
  new MutationObserver(records => {
    const speech = document.getElementById('trelmo-speech');
    if (speech && records.some(r => r.target === speech || speech.contains(r.target)))
      heard.push(speech.textContent);
  }).observe(document, {subtree: true, childList: true, characterData: true});
})();
"""


# What the page knows of a program that stopped: its status line and, where Qt's loader is
# there to ask, the loader's own words.
ENDED_WHY = "[document.body.innerText.trim(), String(window.trelmoExitText || '')]"

# Whether the page could draw through WebGL at all: the browser tests run where it cannot.
WEBGL = ("(() => { const c = document.createElement('canvas');"
         " return !!(c.getContext('webgl2') || c.getContext('webgl')"
         " || c.getContext('experimental-webgl')); })()")



# What the page handed to Web Audio last (app/web/page_sound_output.cpp keeps it in window.trelmoSound):
# its samples back as s16le stereo, base64, for a byte comparison with a WAV file.
PLAYED = r"""(() => {
  const sound = window.trelmoSound;
  if (!sound || !sound.buffer) return null;
  const left = sound.buffer.getChannelData(0), right = sound.buffer.getChannelData(1);
  const samples = new Int16Array(2 * left.length);
  for (let i = 0; i < left.length; ++i) {
    samples[2 * i] = Math.round(left[i] * 32768);
    samples[2 * i + 1] = Math.round(right[i] * 32768);
  }
  const bytes = new Uint8Array(samples.buffer);
  let text = "";
  for (let i = 0; i < bytes.length; i += 8192) {
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
  }
  return {playing: sound.playing, rate: sound.buffer.sampleRate, samples: btoa(text)};
})()"""

# The plot's keys follow its description, as the page names them: the picture is copied
# with Alt+C, since Ctrl+Shift+C is the browser's inspector.
PLOT_KEYS = r" Arrow keys move the cursor.* Ctrl\+C copies the points, Alt\+C the picture;.*"
PLOT_KEYS_JA = r" 矢印キーでカーソルを動かします.*Ctrl\+C で点を、Alt\+C で図をコピーし.*"
# ... and then the fields and the table that only the page has.
ENTRY_HELP = (r" Or enter a point by its numbers in the fields after the plot, and read the"
              r" points in the table after them\.")
ENTRY_HELP_JA = r" 点は、図の後の欄に数値で入力することもできます。点の一覧はその後の表にあります。"


def check(condition, message):
    if not condition:
        raise Failure(message)


class Journey:
    def __init__(self, site, stats_program, keep, language=None):
        self.keep = keep
        self.work = tempfile.mkdtemp(prefix="trelmo-journey-")
        self.stats = Stats(stats_program, self.work)
        self.server = cdp.StaticServer(site)
        self.browser = cdp.Chromium(*PAGE)
        self.downloads = cdp.Downloads(self.browser)
        self.page = self.browser.new_page()
        self.page.resize_viewport(*PAGE)
        if language:
            # The browser of a pupil whose first language this is.
            agent = self.browser.call("Browser.getVersion", {})["userAgent"]
            self.page.send("Emulation.setUserAgentOverride", userAgent=agent,
                           acceptLanguage=language)
            self.page.send("Emulation.setLocaleOverride", locale=language.split(",")[0])
        self.page.send("Page.addScriptToEvaluateOnNewDocument", source=LISTEN)
        self.page.intercept_file_chooser()
        self.points = []        # the set as the program should hold it, in entry order
        self.faults = []        # what failed where the journey could still go on
        self.square = None
        self.shots = 0

    def close(self):
        self.browser.close()
        self.server.stop()
        shutil.rmtree(self.work, ignore_errors=True)
        shutil.rmtree(self.downloads.folder, ignore_errors=True)

    def expect(self, test):
        """Runs a check whose failure leaves the page where the journey expects it: the
        failure is kept for the report and the journey goes on."""
        try:
            test()
        except Failure as failure:
            self.faults.append(str(failure))

    # What the page says and shows.

    def heard(self):
        return self.page.evaluate("window.__trelmoHeard || []")

    def hear(self, expected, since, timeout=15):
        """Waits for a text heard after the first `since` ones: equal to `expected`, or
        matching it where it is a compiled pattern. Returns the text."""
        def found():
            for text in self.heard()[since:]:
                if (expected.fullmatch(text) if hasattr(expected, "fullmatch")
                        else text == expected):
                    return text
            return None
        try:
            return wait_for("the live region to say %r" % getattr(expected, "pattern", expected),
                            found, timeout)
        except Failure as failure:
            raise Failure("%s; it said, in order: %r" % (failure, self.heard()[since:]))

    def act_and_hear(self, act, expected, timeout=15):
        since = len(self.heard())
        act()
        return self.hear(expected, since, timeout)

    def shot(self, name):
        """A screenshot, kept under its name for the report."""
        data = self.page.screenshot_png()
        self.shots += 1
        with open(os.path.join(self.keep, "%02d-%s.png" % (self.shots, name)), "wb") as f:
            f.write(data)
        return pixels.decode_png(data)

    def picture_until(self, what, test, timeout=15):
        """Screenshots until `test(picture)` holds; returns that picture."""
        def look():
            picture = self.page.screenshot()
            return picture if test(picture) else None
        try:
            return wait_for(what, look, timeout, interval=0.1)
        except Failure:
            self.shot("timed-out")
            raise

    def marker_shown(self, picture, point):
        """Blue in the marker's box: the dot the program draws for a point."""
        x, y = self.square.grid_pixel(*point)
        return picture.count(pixels.BLUE, (x - 2, y - 2, x + 3, y + 3)) >= 4

    def markers_are(self, picture, shown, hidden=()):
        return (all(self.marker_shown(picture, p) for p in shown) and
                not any(self.marker_shown(picture, p) for p in hidden))

    # Acts of a person.

    def click(self, x, y, button="left"):
        self.page.click(x, y, button)

    def press_button(self, name):
        self.click(*button_centre(name))

    def add_by_mouse(self, point):
        said = "Point added at x %d, y %d. %s" % (*point, count(len(self.points) + 1))
        self.act_and_hear(lambda: self.click(*self.square.press_pixel(*point)), said)
        self.points.append(point)

    # The steps.

    def start(self):
        """The page opens on the start window, in a browser without WebGL: the prompt
        drawn, GO focused and heard."""
        self.page.navigate(self.server.url)
        check(self.page.viewport() == PAGE + (1,),
              "the page is %r, not %dx%d at ratio 1" % (self.page.viewport(), *PAGE))
        check(self.page.evaluate(WEBGL) is False,
              "WebGL is available: the journey would not show that the page needs none")
        self.wait_for_prompt()
        check(self.page.evaluate(
            "document.getElementById('trelmo-speech').getAttribute('aria-live')") == "polite",
            "#trelmo-speech is not aria-live polite")
        # GO has the focus, and its description is the prompt.
        self.hear(re.compile(r".*\bGO\b.*" + re.escape(PROMPT) + ".*"), 0)

    def ended(self):
        return self.page.evaluate("(() => { const e = document.getElementById('trelmo-ended');"
                                  " return !!e && e.getClientRects().length > 0; })()")

    def wait_for_prompt(self):
        def drawn(picture):
            # A program that stopped while starting draws nothing more: say why at once.
            if self.ended():
                raise Failure("the program ended while starting; the page says %r" %
                              self.page.evaluate(ENDED_WHY))
            return find_start_window(picture)
        picture = self.picture_until("the start window with GO", drawn, START_TIMEOUT)
        self.start_client = find_start_window(picture)
        ink = prompt_ink(picture, self.start_client)
        check(ink > 20, "the prompt %r is not drawn: %d dark pixels in its area" % (PROMPT, ink))
        self.shot("start")

    # The page as a screen reader finds it: Chromium's accessibility tree.

    def ax_controls(self):
        """The tree's buttons and application elements that are not ignored, by name:
        (role, disabled, description)."""
        self.page.send("Accessibility.enable")
        found = {}
        for node in self.page.send("Accessibility.getFullAXTree")["nodes"]:
            role = node.get("role", {}).get("value")
            if node.get("ignored") or role not in ("button", "application"):
                continue
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            # A screen reader hears runs of blanks as one.
            description = " ".join(node.get("description", {}).get("value", "").split())
            found[node.get("name", {}).get("value")] = (
                role, bool(props.get("disabled")), description, node.get("backendDOMNodeId"))
        return found

    def mirror_shows(self, expected, what):
        """Waits until the tree holds exactly these controls: name -> (role, disabled,
        description pattern)."""
        def matches():
            found = self.ax_controls()
            if set(found) != set(expected):
                return None
            for name, (role, disabled, description) in expected.items():
                got = found[name]
                if got[0] != role or got[1] != disabled or not re.fullmatch(description, got[2]):
                    return None
            return found
        try:
            return wait_for(what, matches, 10)
        except Failure as failure:
            raise Failure("%s; the tree holds %r" % (failure, {
                k: v[:3] for k, v in self.ax_controls().items()}))

    def act_on_node(self, node, script):
        """Runs script on the DOM element behind an accessibility node, as a screen reader's
        action on the node does ("this.click()", "this.focus()")."""
        target = self.page.send("DOM.resolveNode", backendNodeId=node)["object"]["objectId"]
        self.page.send("Runtime.callFunctionOn", objectId=target,
                       functionDeclaration="function () { %s; }" % script)

    def mirror_before_go(self):
        """Before GO a screen reader finds the six buttons and Play, only GO enabled, and the
        plot as an application named "Scatter plot" with its count."""
        self.mirror_shows({
            "GO": ("button", False, ".*"), "Exit": ("button", True, ""),
            "Clear": ("button", True, ""), "Read": ("button", True, ""),
            "Store": ("button", True, ""), "Calc": ("button", True, ""),
            "Play": ("button", True, ""),
            "Scatter plot": ("application", False, "0 points" + PLOT_KEYS + ENTRY_HELP),
            "Add point": ("button", True, ""), "Delete point": ("button", True, "")},
            "the mirror of the start window")
        check(self.page.evaluate("document.activeElement.dataset.control") == "GO",
              "the page's focus is not on GO's mirror as the window's is")

    def mirror_after_calc(self):
        """After GO and Calc: GO gone, the others enabled, the plot described with the
        count and the result; a screen reader that moves to Read moves the window's focus
        there, which the page's focus follows, and activating Calc's node presses Calc."""
        report = self.stats.report(self.stats.file_of(self.points))
        found = self.mirror_shows({
            "Exit": ("button", False, ""), "Clear": ("button", False, ""),
            "Read": ("button", False, ""), "Store": ("button", False, ""),
            "Calc": ("button", False, ""), "Play": ("button", False, ""),
            "Scatter plot": ("application", False,
                             re.escape(" ".join(("%s. %s" % (count(len(self.points)),
                                                              report["caption"])).split()))
                             + PLOT_KEYS + ENTRY_HELP),
            "Add point": ("button", False, ""), "Delete point": ("button", False, "")},
            "the mirror after Calc")
        since = len(self.heard())
        self.act_on_node(found["Read"][3], "this.focus()")
        self.hear(re.compile(r"Read\b.*"), since)
        wait_for("the page's focus on Read's mirror", lambda: self.page.evaluate(
            "document.activeElement.dataset.control") == "Read", 5)
        self.act_and_hear(lambda: self.act_on_node(found["Calc"][3], "this.click()"),
                          report["caption"])

    # The fields and the table of the mirror, as a screen reader meets them.

    def ax_nodes(self, role):
        """The tree's nodes of the role that are not ignored, by name: (properties,
        description, node)."""
        self.page.send("Accessibility.enable")
        found = {}
        for node in self.page.send("Accessibility.getFullAXTree")["nodes"]:
            if node.get("ignored") or node.get("role", {}).get("value") != role:
                continue
            props = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            description = " ".join(node.get("description", {}).get("value", "").split())
            found[node.get("name", {}).get("value")] = (props, description,
                                                        node.get("backendDOMNodeId"))
        return found

    def entry_named(self, hints):
        """The x and y fields are spin buttons named and described as given."""
        fields = self.ax_nodes("spinbutton")
        check(set(fields) == set(hints), "the tree's number fields are %r" % sorted(fields))
        for name, hint in hints.items():
            check(fields[name][1] == hint,
                  "field %s is described %r, not %r" % (name, fields[name][1], hint))

    def ax_table(self):
        """The table as a screen reader's table navigation reads it: its name and the
        rows' cells, the header row first."""
        nodes = self.page.send("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}
        tables = [n for n in nodes if n.get("role", {}).get("value") == "table"
                  and not n.get("ignored")]
        check(len(tables) == 1, "the tree holds %d tables" % len(tables))
        rows = []

        def walk(node):
            role = node.get("role", {}).get("value")
            if role == "row":
                rows.append([by_id[c].get("name", {}).get("value") for c in node.get("childIds", [])
                             if by_id[c].get("role", {}).get("value") in ("cell", "columnheader")])
                return
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])
        walk(tables[0])
        return " ".join(tables[0].get("name", {}).get("value", "").split()), rows

    def table_shows(self, points, named="Points. "):
        """Waits until the table holds the points in entry order, named by its caption: the
        table's name, then the plot's description (the count, and after Calc the result)."""
        def want():
            description = self.page.evaluate(
                "document.getElementById('trelmo-plot-description').textContent")
            return (" ".join((named + description).split()),
                    [["x", "y"]] + [[str(x), str(y)] for x, y in points])
        try:
            wait_for("the table of the points", lambda: self.ax_table() == want(), 10)
        except Failure as failure:
            raise Failure("%s; it reads %r, not %r" % (failure, self.ax_table(), want()))
        check(count(len(points)) in self.ax_table()[0] or "点は %d 個" % len(points) in self.ax_table()[0],
              "the table's caption %r lacks the count" % self.ax_table()[0])

    def type_into(self, name, text):
        """Moves to the field named so, as a screen reader does, and types the text over
        what it held (select all, then the text as a keyboard, on screen or not, types it)."""
        field = self.ax_nodes("spinbutton")[name]
        self.act_on_node(field[2], "this.focus()")
        self.page.key("a", self.page.CTRL)
        if text:
            self.page.send("Input.insertText", text=text)
        else:
            self.page.key("Delete")

    def enter_point(self, point, button, said):
        """Types the point into the fields and activates the button as a screen reader
        does; what the live region says."""
        self.type_into("x", str(point[0]))
        self.type_into("y", str(point[1]))
        node = self.ax_nodes("button")[button][2]
        return self.act_and_hear(lambda: self.act_on_node(node, "this.click()"), said)

    def numbers_entry(self):
        """A screen reader in browse mode, which hands the plot no keys: a point typed into
        the x and y fields and added with the add button is heard, drawn, in the table and
        in the address; a refused entry changes nothing and its field says why; the delete
        button deletes as a right press there does, and Ctrl+Z on the button undoes it."""
        page = self.page
        self.entry_named({"x": "horizontal axis, a whole number from 0 to 100",
                          "y": "vertical axis, a whole number from 0 to 100"})
        self.enter_point((12, 34), "Add point",
                         "Point added at x 12, y 34. %s" % count(len(self.points) + 1))
        self.points.append((12, 34))
        self.picture_until("the marker of the entered point",
                           lambda p: self.markers_are(p, self.points))
        self.table_shows(self.points)
        check("12,34" in page.evaluate("location.hash"),
              "the address %r lacks the entered point" % page.evaluate("location.hash"))

        since = len(self.heard())
        self.type_into("x", "101")
        self.type_into("y", "")
        self.act_on_node(self.ax_nodes("button")["Add point"][2], "this.click()")
        refused = "Enter a whole number from 0 to 100"
        try:
            wait_for("both fields to say why they were refused", lambda: all(
                f[0].get("invalid") == "true" and f[1].startswith(refused)
                for f in self.ax_nodes("spinbutton").values()), 10)
        except Failure as failure:
            raise Failure("%s; they are %r" % (failure, self.ax_nodes("spinbutton")))
        check(page.evaluate("document.activeElement.id") == "trelmo-entry-x",
              "the focus is not on the first refused field")
        check(not any("Point" in text for text in self.heard()[since:]),
              "a refused entry did something: %r" % self.heard()[since:])
        self.table_shows(self.points)

        self.enter_point((12, 34), "Delete point",
                         "Point deleted at x 12, y 34. %s" % count(len(self.points) - 1))
        self.points.remove((12, 34))
        wait_for("the fields to drop their errors after a good entry", lambda: not any(
            f[0].get("invalid") not in (None, "false") for f in self.ax_nodes("spinbutton").values()), 10)
        self.table_shows(self.points)
        # The screen reader stands on the delete button, where the window's keys still work.
        self.act_on_node(self.ax_nodes("button")["Delete point"][2], "this.focus()")
        self.act_and_hear(lambda: page.key("z", page.CTRL),
                          "Undone: point deleted at x 12, y 34. %s" % count(len(self.points) + 1))
        self.points.append((12, 34))
        self.picture_until("the entered point back after undo",
                           lambda p: self.markers_are(p, self.points))
        self.table_shows(self.points)

    def touch_numbers_entry(self):
        """A pupil on a touch screen alone, with the screen reader (VoiceOver, TalkBack)
        moving and activating: the fields and the button take a point without a keyboard's
        keys, typed as an on-screen keyboard types."""
        page = self.page
        page.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        try:
            for axis, value in (("x", "77"), ("y", "66")):
                field = self.ax_nodes("spinbutton")[axis]
                self.act_on_node(field[2], "this.focus(); this.value = ''")
                page.send("Input.insertText", text=value)
            node = self.ax_nodes("button")["Add point"][2]
            self.act_and_hear(lambda: self.act_on_node(node, "this.click()"),
                              "Point added at x 77, y 66. %s" % count(len(self.points) + 1))
            self.points.append((77, 66))
            self.picture_until("the marker of the point entered by touch",
                               lambda p: self.markers_are(p, self.points))
            self.table_shows(self.points)
        finally:
            page.send("Emulation.setTouchEmulationEnabled", enabled=False)

    def go(self):
        """GO fills the page with an empty square, laid out on the page's size."""
        self.click(*go_centre(self.start_client))
        self.square = Square(*PAGE)
        sq = self.square
        picture = self.picture_until(
            "the empty square laid out on the page",
            lambda p: (p.pixel(sq.left, sq.bottom - 20) == pixels.BLACK and
                       p.pixel(sq.right - 1, sq.top + 20) == pixels.BLACK and
                       p.pixel(sq.left - 1, sq.bottom - 20) == pixels.WHITE))
        check(find_start_window(picture) is None, "the start window is still shown after GO")
        check(picture.count(pixels.BLUE, sq.rect()) == 0, "markers in the new square")

    def points_by_mouse(self):
        """A dozen points by left clicks, each heard with the new count and drawn; a right
        press deletes the nearest one."""
        for p in [(10, 15), (20, 22), (25, 35), (35, 30), (40, 48), (50, 45),
                  (55, 62), (65, 58), (70, 75), (80, 70), (85, 88), (92, 85)]:
            self.add_by_mouse(p)
        self.picture_until("the twelve markers", lambda p: self.markers_are(p, self.points))

        # The same grid position again adds nothing: the count the deletion below leaves
        # says so. A right press within a grid unit of a dot deletes it.
        self.click(*self.square.press_pixel(50, 45))
        at = self.square.press_pixel(56, 62)
        self.act_and_hear(lambda: self.click(*at, button="right"),
                          "Point deleted at x 55, y 62. 11 points")
        self.points.remove((55, 62))
        self.picture_until("the deleted marker gone",
                           lambda p: self.markers_are(p, self.points, [(55, 62)]))

    def calc_matches_model(self, name, model_path=None):
        """Calc: the caption heard is trelmo-stats' caption for the same points, and the
        picture is its picture pixel for pixel, but for the buttons and the caption's row,
        whose glyphs the browser may render differently."""
        model_path = model_path or self.stats.file_of(self.points)
        report = self.stats.report(model_path)
        check("caption" in report, "the model has no result for %r: %r" % (self.points, report))
        self.act_and_hear(lambda: self.press_button("Calc"), report["caption"])
        model = self.stats.picture(model_path, *PAGE)
        sq = self.square
        skip = [BUTTON_ROW, (0, sq.bottom + 1, PAGE[0], PAGE[1])]

        def same(picture):
            return not picture.differences(model, skip)
        try:
            picture = self.picture_until("the Calc picture of trelmo-stats", same)
        except Failure:
            picture = self.page.screenshot()
            diff = picture.differences(model, skip)
            with open(os.path.join(self.keep, "model-%s.png" % name), "wb") as f:
                f.write(pixels.encode_png(model))
            raise Failure("%d pixels differ from trelmo-stats --png (kept as model-%s.png), "
                          "first: %s" % (len(diff), name, [
                              (x, y, picture.pixel(x, y), model.pixel(x, y)) for x, y in diff[:8]]))
        self.shot("calc-" + name)
        # The comparison would pass on two empty pictures: the model must show the result.
        check(model.count(pixels.RED, sq.rect()) > sq.side // 2, "no red line in the model")
        check(self.markers_are(picture, self.points), "markers missing after Calc")

    def hear_the_set(self):
        """P after Calc: the page's Web Audio plays, sample for sample, what trelmo-stats
        --wav writes for the same points and line; P again stops it. Playing leaves the
        picture as it was."""
        before = self.page.screenshot()
        count = len(self.points)
        self.act_and_hear(lambda: self.page.key("p"),
                          "Playing %d points and the line" % count)
        played = self.page.evaluate(PLAYED)
        check(played is not None, "nothing was handed to Web Audio")
        check(played["playing"], "Web Audio is not playing the set")
        expected = self.stats.sound(self.stats.file_of(self.points))
        got = base64.b64decode(played["samples"])
        check(played["rate"] == 44100, "the page's buffer is at %r Hz" % played["rate"])
        check(got == expected, "the page played %d bytes, %d of which differ from "
              "trelmo-stats --wav's %d" % (len(got), sum(a != b for a, b in zip(got, expected)),
                                           len(expected)))
        self.act_and_hear(lambda: self.page.key("p"), "Stopped")
        check(not self.page.evaluate("window.trelmoSound.playing"), "still playing after P")
        # The mirror's Play button, which a screen reader in browse mode presses: the same.
        play = self.ax_controls()["Play"][3]
        self.act_and_hear(lambda: self.act_on_node(play, "this.click()"),
                          "Playing %d points and the line" % count)
        check(self.page.evaluate("window.trelmoSound.playing"), "Play does not play")
        self.act_and_hear(lambda: self.act_on_node(play, "this.click()"), "Stopped")
        check(not self.page.screenshot().differences(before, [BUTTON_ROW]),
              "playing changed the picture")
        # A browser without Web Audio: the key says so, and the page goes on.
        self.page.evaluate("window.__audio = window.AudioContext; window.AudioContext = "
                           "undefined; window.webkitAudioContext = undefined; 0")
        self.act_and_hear(lambda: self.page.key("p"), "No sound device")
        self.page.evaluate("window.AudioContext = window.__audio; 0")

    def store(self, expected_name):
        """Store downloads the point file under the last file's name, bytes exact."""
        started = self.downloads.count()
        self.press_button("Store")
        name, data = self.downloads.wait(started)
        check(name == expected_name, "Store offered %r, not %r" % (name, expected_name))
        expected = point_file(self.points)
        check(data == expected, "Store wrote %r, not %r" % (data, expected))

    def read(self, path):
        chooser = len(self.page.events("Page.fileChooserOpened"))
        self.press_button("Read")
        opened = self.page.answer_file_chooser(path, chooser)
        check(opened["mode"] == "selectSingle", "Read's chooser takes %s" % opened["mode"])

    def read_good_file(self):
        """Read a file another editor wrote (LF, tabs, hexadecimal): its points drawn, the
        old ones gone, Calc as trelmo-stats computes it, Store names the file."""
        path = os.path.join(self.work, "class-7.txt")
        with open(path, "wb") as f:
            f.write(b"4\n 5 10\n30\t$1E\n60   55\n0x5A 80\n")
        old = list(self.points)
        self.read(path)
        self.points = [(5, 10), (30, 30), (60, 55), (90, 80)]
        self.picture_until("the points of the file read, and no others",
                           lambda p: self.markers_are(p, self.points, old) and
                           p.count(pixels.RED, self.square.rect()) == 0)
        self.calc_matches_model("read", path)
        self.store("class-7.txt")

    def read_bad_file(self):
        """A malformed file, chosen with keys alone: the live region says the error box as a
        whole, with the text the Linux box shows, and keeps its message while the box is
        open; Return closes the box, leaving an empty plot with the keys on it. The same for
        a malformed file dropped on the page, and for Calc on one point, whose box Escape
        closes."""
        path = os.path.join(self.work, "bad.txt")
        with open(path, "wb") as f:
            f.write(b"3\r\n10   20\r\n3O   40\r\n50   60\r\n")
        report = self.stats.report(path)
        check("error" in report, "the model read the malformed file: %r" % report)
        message = error_report_text(report["error"])

        # Clear gives the plot the keys; from there Shift+Tab goes back to Read.
        self.act_and_hear(lambda: self.press_button("Clear"), re.compile(r"Scatter plot.*"))
        for control in ["Calc", "Store", "Read"]:
            self.act_and_hear(lambda: self.page.key("Tab", self.page.SHIFT),
                              re.compile(r"%s\b.*" % control))
        chooser = len(self.page.events("Page.fileChooserOpened"))
        since = len(self.heard())
        self.page.key("Space")
        self.page.answer_file_chooser(path, chooser)
        self.expect(lambda: self.box_says(message, since))
        self.shot("error-box")
        self.page.key("Enter")
        self.points = []
        self.wait_for_empty_square("the error box closed by Return")
        self.expect(lambda: self.plot_has_focus("after Return closed the error box"))

        dropped = b"2\n1 2\n3\n"
        short = os.path.join(self.work, "dropped.txt")
        with open(short, "wb") as f:
            f.write(dropped)
        ends = self.stats.report(short)
        check("error" in ends, "the model read the short file: %r" % ends)
        since = len(self.heard())
        self.drop_file("dropped.txt", dropped)
        self.expect(lambda: self.box_says(error_report_text(ends["error"]), since))
        self.page.key("Enter")
        self.wait_for_empty_square("the dropped file's error box closed by Return")

        self.add_by_mouse((40, 60))
        one = self.stats.report_of(self.points)
        check("error" in one, "the model has a line through one point: %r" % one)
        since = len(self.heard())
        self.press_button("Calc")
        self.expect(lambda: self.box_says(error_report_text(one["error"]), since))
        self.page.key("Escape")
        self.picture_until("the error box closed by Escape, the point still shown",
                           lambda p: self.marker_shown(p, (40, 60)) and
                           find_start_window(p) is None)
        self.expect(lambda: self.plot_has_focus("after Escape closed the error box"))

    def box_says(self, message, since):
        """The error box is heard as a whole, its title, message and button, and from the
        first text that holds the message on, every text the region holds has it: no focus
        text of the box's button, nor of the window behind it, replaces the message while
        the box is open."""
        whole = "Trelmo. %s OK" % message if message.endswith(".") else \
            "Trelmo. %s. OK" % message
        self.hear(whole, since)
        # A frame drawn with the box open: whatever the program said on opening it is said.
        self.page.screenshot()
        heard = self.heard()[since:]
        first = next(i for i, text in enumerate(heard) if message in text)
        check(all(message in text for text in heard[first:]),
              "the message %r was replaced while the box was open: %r" % (message, heard))
        region = self.page.evaluate("document.getElementById('trelmo-speech').textContent")
        check(message in region, "the live region holds %r, not the message %r" %
              (region, message))

    def drop_file(self, name, data):
        """A file dropped on the page, as a file manager drops one."""
        self.page.evaluate(
            "(() => { const t = new DataTransfer();"
            " t.items.add(new File([new Uint8Array(%s)], %s));"
            " const screen = document.getElementById('trelmo-screen');"
            " for (const type of ['dragenter', 'dragover', 'drop'])"
            "   screen.dispatchEvent(new DragEvent(type, {dataTransfer: t, bubbles: true,"
            "     cancelable: true, clientX: 640, clientY: 400})); })()" %
            (list(data), json.dumps(name)))

    def plot_has_focus(self, when):
        """The plot takes the keys: an arrow moves the cursor and is heard (and back)."""
        try:
            self.act_and_hear(lambda: self.page.key("ArrowUp"), re.compile(r"x \d+, y \d+"), 5)
        except Failure as failure:
            raise Failure("%s, the plot does not take the keys: %s" % (when, failure))
        self.page.key("ArrowDown")

    def wait_for_empty_square(self, what):
        """No marker, no line, and nothing over the square but the grid cursor's ring,
        wherever the cursor stands."""
        sq = self.square
        inner = (sq.left + 1, sq.top + 1, sq.right - 1, sq.bottom - 1)

        def empty(p):
            ink = p.bounds(lambda c: c != pixels.WHITE, inner)
            return p.count(pixels.BLUE, inner) == 0 and (
                ink is None or (ink[2] - ink[0] <= 32 and ink[3] - ink[1] <= 32))
        self.picture_until(what + " (an empty square)", empty)

    def keys_alone(self):
        """Tab round to the plot; arrows move the cursor; Space adds, Delete deletes;
        Ctrl+Z undoes and Ctrl+Shift+Z redoes, each heard with the new count."""
        page = self.page
        # Clear gives the plot the focus, whatever had it.
        self.act_and_hear(lambda: self.press_button("Clear"), re.compile(r"Scatter plot.*"))
        self.points = []
        # Each control is heard as the focus reaches it, in the window's order.
        for control in ["Exit", "Clear", "Read", "Store", "Calc", "Scatter plot"]:
            self.act_and_hear(lambda: page.key("Tab"), re.compile(r"%s\b.*" % control))
        # On the plot the arrows speak the cursor.
        text = self.act_and_hear(lambda: page.key("ArrowRight"),
                                 re.compile(r"x (\d+), y (\d+)"))
        x, y = map(int, re.fullmatch(r"x (\d+), y (\d+)", text).groups())
        self.act_and_hear(lambda: page.key("ArrowUp", page.SHIFT), "x %d, y %d" % (x, y + 10))
        y += 10
        self.act_and_hear(lambda: page.key("Space"), "Point added at x %d, y %d. 1 point" % (x, y))
        self.points = [(x, y)]
        self.picture_until("the marker added by Space", lambda p: self.marker_shown(p, (x, y)))
        self.act_and_hear(lambda: page.key("Delete"),
                          "Point deleted at x %d, y %d. 0 points" % (x, y))
        self.picture_until("the marker deleted by Delete",
                           lambda p: not self.marker_shown(p, (x, y)))
        self.act_and_hear(lambda: page.key("z", page.CTRL),
                          "Undone: point deleted at x %d, y %d. 1 point" % (x, y))
        self.picture_until("the marker back after undo", lambda p: self.marker_shown(p, (x, y)))
        self.act_and_hear(lambda: page.key("z", page.CTRL | page.SHIFT),
                          "Redone: point deleted at x %d, y %d. 0 points" % (x, y))
        self.picture_until("the marker gone after redo",
                           lambda p: not self.marker_shown(p, (x, y)))
        self.act_and_hear(lambda: page.key("z", page.CTRL),
                          "Undone: point deleted at x %d, y %d. 1 point" % (x, y))

    def clipboard(self):
        """Ctrl+V pastes a spreadsheet's rows from the browser's clipboard, heard with the
        count, one step that Ctrl+Z undoes; a refused paste changes nothing; Ctrl+C puts the
        rows alone on the clipboard and Alt+C the picture (PNG) alone, where another page
        reads them."""
        page = self.page
        page.browser.call("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        before = list(self.points)
        self.act_and_hear(lambda: self.press_button("Clear"), re.compile(r"Scatter plot.*"))
        self.points = []

        def clipboard_holds(text):
            page.evaluate("navigator.clipboard.writeText(%s)" % json.dumps(text),
                          await_promise=True)

        clipboard_holds("数学\t理科\r\n62\t70\r\n85\t91\r\n40\t38\r\n")
        self.act_and_hear(lambda: page.key("v", page.CTRL, ["paste"]),
                          "Points pasted. 3 points")
        self.points = [(62, 70), (85, 91), (40, 38)]
        self.picture_until("the pasted rows", lambda p: self.markers_are(p, self.points))

        # Shift+Insert and Ctrl+Insert, with the commands a browser on Linux runs for them:
        # the page reaches the browser's clipboard only through the paste and copy events
        # of Ctrl+V and Ctrl+C, so these neither paste what the page last held nor announce
        # a copy that never reached the clipboard.
        clipboard_holds("1\t2\n")
        since = len(self.heard())
        page.key("Insert", page.SHIFT, ["paste"])
        page.key("Insert", page.CTRL, ["copy"])

        clipboard_holds("x\ty\n62.5\t70\n")
        page.key("v", page.CTRL, ["paste"])
        self.expect(lambda: self.box_says("2 行目の値が整数ではありません.", since))
        stray = [t for t in self.heard()[since:]
                 if t.startswith(("Points pasted", "Points copied", "No points"))]
        check(not stray, "Shift+Insert or Ctrl+Insert was heard as %r" % stray)
        page.key("Enter")
        self.picture_until("the rows still shown after a refused paste",
                           lambda p: self.markers_are(p, self.points))

        # Ctrl+C: the rows alone, so that a spreadsheet pastes numbers, not a picture.
        self.act_and_hear(lambda: page.key("c", page.CTRL, ["copy"]),
                          "Points copied. 3 points")
        rows = "x\ty\n62\t70\n85\t91\n40\t38\n"
        wait_for("the copied rows on the clipboard", lambda: page.evaluate(
            "navigator.clipboard.readText()", await_promise=True) == rows, 10)
        types = page.evaluate("navigator.clipboard.read().then(items => items.flatMap("
                              "item => item.types))", await_promise=True)
        check(types == ["text/plain"],
              "the points copy put %r on the clipboard, not the text alone" % types)

        # Alt+C: the picture alone, written by the browser's asynchronous clipboard a moment
        # after the key, and said once the browser has taken it; waited for until there.
        self.act_and_hear(lambda: page.key("c", page.ALT), "Picture copied")
        picture_types = "navigator.clipboard.read().then(items => items.flatMap(item => item.types))"
        wait_for("the picture on the clipboard", lambda: page.evaluate(
            picture_types, await_promise=True) == ["image/png"], 10)
        size = page.evaluate(
            "navigator.clipboard.read().then(items => items[0].getType('image/png'))"
            ".then(blob => createImageBitmap(blob)).then(b => [b.width, b.height])",
            await_promise=True)
        side = self.square.side
        check(side < size[0] < side + 40 and size[1] > side,
              "the copied picture is %r, not the square cropped with a margin" % size)

        # The paste and the Clear before it undone: the set the step began with.
        self.act_and_hear(lambda: page.key("z", page.CTRL), "Undone: points pasted. 0 points")
        self.act_and_hear(lambda: page.key("z", page.CTRL),
                          "Undone: plot cleared. %s" % count(len(before)))
        self.points = before
        self.picture_until("the set from before the paste",
                           lambda p: self.markers_are(p, self.points))

    def address(self):
        """The address holds the set after every change, without new history entries; a
        page opened with it starts with GO pressed and that set drawn, as one step; a
        malformed set typed into the address bar shows the error box and an empty plot."""
        page = self.page
        self.act_and_hear(lambda: self.press_button("Clear"), re.compile(r"Scatter plot.*"))
        self.points = []
        wait_for("no fragment for the empty set", lambda: page.evaluate("location.hash") == "", 5)
        entries = page.evaluate("history.length")
        for p in [(20, 30), (60, 75)]:
            self.add_by_mouse(p)
        wait_for("the set in the address", lambda: page.evaluate("location.hash") ==
                 "#points=20,30;60,75", 5)
        check(page.evaluate("history.length") == entries,
              "the changes added entries to the page's history")

        page.reload()
        self.wait_for_set_shown("the page opened with the set in its address")
        self.act_and_hear(lambda: page.key("z", page.CTRL), "Undone: file read. 0 points")
        self.act_and_hear(lambda: page.key("z", page.CTRL | page.SHIFT),
                          "Redone: file read. 2 points")

        since = len(self.heard())
        page.evaluate("location.hash = '#points=20,30;abc'")
        self.expect(lambda: self.box_says("アドレスの 2 番目の点が正しくありません.", since))
        page.key("Enter")
        self.points = []
        self.wait_for_empty_square("the error box of a malformed address closed")
        wait_for("no fragment after a malformed address",
                 lambda: page.evaluate("location.hash") == "", 5)

    def wait_for_set_shown(self, what):
        self.square = Square(*PAGE)
        self.picture_until(what, lambda p: find_start_window(p) is None and
                           self.markers_are(p, self.points), START_TIMEOUT)

    def touch(self):
        """A tap adds; a finger held still deletes after about half a second, while it is
        still down, and lifting it adds nothing; two fingers undo, three redo."""
        page = self.page
        at = self.square.press_pixel(30, 40)
        n = len(self.points)
        self.act_and_hear(lambda: page.tap([at]), "Point added at x 30, y 40. %s" % count(n + 1))
        self.picture_until("the marker of the tap", lambda p: self.marker_shown(p, (30, 40)))

        since = len(self.heard())
        page.touch("touchStart", [at])
        down = time.monotonic()
        self.hear("Point deleted at x 30, y 40. %s" % count(n), since, timeout=5)
        held = time.monotonic() - down
        page.touch("touchEnd", [])
        check(held >= 0.3, "the long press deleted after %.2f s, not about half a second" % held)
        self.picture_until("the marker gone after the long press",
                           lambda p: not self.marker_shown(p, (30, 40)))

        # The undo names the last step: a point added on lifting the finger would show.
        two = [at, (at[0] + 40, at[1])]
        self.act_and_hear(lambda: page.tap(two),
                          "Undone: point deleted at x 30, y 40. %s" % count(n + 1))
        self.act_and_hear(lambda: page.tap(two + [(at[0] + 80, at[1])]),
                          "Redone: point deleted at x 30, y 40. %s" % count(n))

    def cancelled_touch(self):
        """A touch that the system cancels (an edge swipe, a notification, VoiceOver taking
        it) does nothing, holds no finger in the program, and the next tap with the same
        finger adds: a cancelled tap, and a long press cancelled before its time."""
        page = self.page
        at = self.square.press_pixel(45, 55)
        n = len(self.points)
        since = len(self.heard())
        page.touch("touchStart", [at])
        page.touch("touchCancel", [])
        page.touch("touchStart", [at])
        page.touch("touchMove", [(at[0] + 1, at[1])])
        page.touch("touchCancel", [])
        self.act_and_hear(lambda: page.tap([at]), "Point added at x 45, y 55. %s" % count(n + 1))
        self.points.append((45, 55))
        check(not any(text.startswith("Point deleted") or text.startswith("Point added")
                      for text in self.heard()[since:-1]),
              "a cancelled touch did something: %r" % self.heard()[since:])
        self.picture_until("the marker of the tap after the cancelled touches",
                           lambda p: self.markers_are(p, self.points))

    def resized_page(self):
        """A new page size lays the square out anew on it and redraws the set."""
        self.add_by_mouse((20, 80))
        for size in [(1000, 700), PAGE]:
            self.page.resize_viewport(*size)
            self.square = Square(*size)
            sq = self.square
            self.picture_until(
                "the square laid out on %dx%d with the set" % size,
                lambda p: (p.width, p.height) == size and
                p.pixel(sq.left, sq.bottom - 20) == pixels.BLACK and
                p.pixel(sq.left - 1, sq.bottom - 20) == pixels.WHITE and
                self.markers_are(p, self.points))
        self.calc_matches_model("after-resize")

    def exit_and_offline_start(self):
        """Exit ends the program for a page that offers to start again; with the server
        gone, the service worker's cache starts it again."""
        page = self.page
        page.wait_until("an active service worker", "navigator.serviceWorker.getRegistration()"
                        ".then(r => !!r && !!r.active && r.active.state === 'activated')", 60,
                        interval=0.2, await_promise=True)
        self.press_button("Exit")
        wait_for("the page after Exit", self.ended, 15)
        again = page.evaluate("(() => {"
                              " const b = [...document.querySelectorAll('#trelmo-ended button')]"
                              "   .find(b => b.textContent.trim() === 'Start again');"
                              " if (!b) return null;"
                              " const r = b.getBoundingClientRect();"
                              " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
        check(again, "no 'Start again' button after Exit")
        self.shot("ended")

        self.server.stop()
        check(self.server.refuses_connections(), "the server still answers")
        loads = len(page.events("Page.loadEventFired"))
        self.click(*again)
        page.wait_event("Page.loadEventFired", timeout=60, after=loads)
        self.wait_for_prompt()
        self.click(*go_centre(self.start_client))
        self.square = Square(*PAGE)
        sq = self.square
        self.picture_until("the empty square, offline",
                           lambda p: p.pixel(sq.left, sq.bottom - 20) == pixels.BLACK)


def in_japanese(site, stats, keep):
    """A pupil whose browser speaks Japanese: the page's own words and what the program
    says are Japanese, the program's fixed texts (the buttons, the prompt, the caption)
    stay as they are."""
    journey = Journey(site, stats, keep, language="ja-JP,ja")
    try:
        page = journey.page
        page.navigate(journey.server.url)
        journey.wait_for_prompt()
        check(page.evaluate("document.documentElement.lang") == "ja", "the page is not in Japanese")
        journey.hear(re.compile(r"GO\b.*" + re.escape(PROMPT) + ".*"), 0)
        journey.go()
        journey.mirror_shows({
            "Exit": ("button", False, ""), "Clear": ("button", False, ""),
            "Read": ("button", False, ""), "Store": ("button", False, ""),
            "Calc": ("button", False, ""), "再生": ("button", False, ""),
            "散布図": ("application", False, "点は 0 個" + PLOT_KEYS_JA + ENTRY_HELP_JA),
            "点を追加": ("button", False, ""), "点を削除": ("button", False, "")},
            "the mirror in Japanese")
        journey.expect(lambda: journey.entry_named(
            {"x": "横軸の値、0 から 100 までの整数", "y": "縦軸の値、0 から 100 までの整数"}))
        journey.points = []
        journey.enter_point((10, 15), "点を追加", "x 10、y 15 に点を追加しました。点は 1 個")
        journey.act_and_hear(lambda: journey.click(*journey.square.press_pixel(60, 40)),
                             "x 60、y 40 に点を追加しました。点は 2 個")
        journey.act_and_hear(lambda: page.key("z", page.CTRL),
                             "元に戻しました。x 60、y 40 への点の追加。点は 1 個")
        journey.points = [(10, 15), (50, 50)]
        journey.act_and_hear(lambda: journey.click(*journey.square.press_pixel(50, 50)),
                             "x 50、y 50 に点を追加しました。点は 2 個")
        report = journey.stats.report(journey.stats.file_of(journey.points))
        journey.act_and_hear(lambda: journey.press_button("Calc"), report["caption"])
        journey.expect(lambda: journey.table_shows(journey.points, "点の一覧。"))
        journey.expect(lambda: check(" ".join(report["caption"].split()) in journey.ax_table()[0],
                                     "the table's caption lacks Calc's result"))
        journey.press_button("Exit")
        wait_for("the page after Exit", journey.ended, 15)
        check(page.evaluate("document.querySelector('#trelmo-ended button').textContent") ==
              "もう一度始める", "the page's 'start again' is not in Japanese")
    finally:
        journey.close()


def count(n):
    return "1 point" if n == 1 else "%d points" % n


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("site")
    parser.add_argument("stats")
    parser.add_argument("--keep", help="folder for the screenshots")
    args = parser.parse_args()
    for name in ["index.html", "trelmo.js", "trelmo.wasm", "qtloader.js", "sw.js"]:
        if not os.path.exists(os.path.join(args.site, name)):
            print("FAIL: %s is not in %s" % (name, args.site))
            return 1
    keep = args.keep or tempfile.mkdtemp(prefix="trelmo-journey-shots-")
    os.makedirs(keep, exist_ok=True)

    journey = Journey(args.site, args.stats, keep)
    steps = [("start", journey.start), ("mirror before GO", journey.mirror_before_go),
             ("go", journey.go),
             ("points by mouse", journey.points_by_mouse),
             ("calc", lambda: journey.calc_matches_model("mouse")),
             ("mirror after calc", journey.mirror_after_calc),
             ("hear the set", journey.hear_the_set),
             ("numbers entry", journey.numbers_entry),
             ("numbers entry by touch", journey.touch_numbers_entry),
             ("store", lambda: journey.store("points.txt")),
             ("read a good file", journey.read_good_file),
             ("read a bad file", journey.read_bad_file), ("keys alone", journey.keys_alone),
             ("clipboard", journey.clipboard),
             ("touch", journey.touch), ("cancelled touch", journey.cancelled_touch),
             ("resized page", journey.resized_page),
             ("address", journey.address),
             ("exit, offline start", journey.exit_and_offline_start)]
    steps.append(("in Japanese", lambda: in_japanese(args.site, args.stats, keep)))
    passed = failed = 0
    try:
        for name, step in steps:
            began = time.monotonic()
            try:
                step()
            except Exception as error:
                print("FAIL: %s: %s" % (name, error))
                if not isinstance(error, Failure):
                    traceback.print_exc()
                try:
                    journey.shot("failed-" + name.replace(" ", "-").replace(",", ""))
                except Exception:
                    pass
                for line in journey.page.console_lines()[-30:]:
                    print("  " + line)
                print("screenshots: %s" % keep)
                print("%d passed, %d failed" % (passed, failed + 1))
                return 1
            if journey.faults:
                failed += 1
                for fault in journey.faults:
                    print("FAIL: %s: %s" % (name, fault))
                journey.faults = []
            else:
                passed += 1
                print("ok: %s (%.1f s)" % (name, time.monotonic() - began))
    finally:
        journey.close()
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
