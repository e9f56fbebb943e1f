"""What the browser tests know of Trelmo's picture, whichever browser shows it: the start
window, the square laid out on the page, the grid, and trelmo-stats as the model of Calc's
results and picture."""

import json
import os
import subprocess
import wave

import pixels

PROMPT = "GOボタンをクリックして下さい"
START_CLIENT = (390, 237)
GO_BUTTON = (144, 104, 75, 25)        # in the start window's client area
PROMPT_AREA = (104, 56, 196, 16)
BUTTONS = {"Exit": 0, "Clear": 80, "Read": 160, "Store": 240, "Calc": 320}
BUTTON_SIZE = (75, 25)
BUTTON_ROW = (0, 0, 400, BUTTON_SIZE[1])


def button_centre(name):
    return BUTTONS[name] + BUTTON_SIZE[0] // 2, BUTTON_SIZE[1] // 2


class Square:
    """The plotting square laid out on a client area of width x height."""

    def __init__(self, width, height):
        cx, cy = width // 2, height // 2
        m = min(cx, cy)
        half = (8 * m + 5) // 10  # Round(0.8 m): 4m/5 is never a half
        self.left, self.top = cx - half, cy - half
        self.right, self.bottom = cx + half, cy + half
        self.side = 2 * half

    def rect(self):
        """The outline's pixels, right and bottom exclusive."""
        return (self.left, self.top, self.right, self.bottom)

    def grid_pixel(self, x, y):
        """Where a point of data (x, y) is drawn: Round(offset + a * side / 100), ties to
        even."""
        def rounded(offset, a, sign):
            q, r = divmod(a * self.side, 100)
            if r > 50 or (r == 50 and q % 2):
                q += 1
            return offset + sign * q
        return rounded(self.left, x, 1), rounded(self.bottom, y, -1)

    def press_pixel(self, x, y):
        """A pixel whose press means data (x, y): one past the start of the cell, so the
        conversion lands strictly inside it."""
        return (self.left + x * self.side // 100 + 1, self.bottom - (y * self.side // 100 + 1))


def find_start_window(image):
    """The top-left corner, in the picture, of the start window's client area, or None.
    Where the browser puts the window, and whether the page around it has the form's colour
    too, is the browser's and Qt's affair: the window is found by GO, a button of its size
    (rows of it differing from the form colour edge to edge) with ink on it, where the form
    puts it. The prompt is left for the caller to look at (prompt_ink)."""
    gx, gy, gw, gh = GO_BUTTON
    # Runs of anything but the form colour, from the gaps between the form colour's runs.
    buttons = {}
    for y in range(image.height):
        edge = 0
        for start, end in image.row_runs(y, pixels.BTN_FACE) + [(image.width, image.width)]:
            if start - edge == gw:
                buttons.setdefault(edge, []).append(y)
            edge = end
    for left, rows in buttons.items():
        if len(rows) < gh // 2:
            continue
        # The button's top row: the first one with anything on it above the full rows.
        top = rows[0]
        while top > 0 and any(c != pixels.BTN_FACE for _, _, c in
                              image.pixels((left, top - 1, left + gw, top))):
            top -= 1
        client = (left - gx, top - gy)
        if client[0] >= 0 and client[1] >= 0 and image.count_dark(
                (left, top, left + gw, top + gh)) > 10:
            return client
    return None


def prompt_ink(image, client):
    """Dark pixels in the prompt's area of the start window."""
    px, py, pw, ph = PROMPT_AREA
    left, top = client
    return image.count_dark((left + px, top + py, left + px + pw, top + py + ph))


def go_centre(client):
    gx, gy, gw, gh = GO_BUTTON
    return client[0] + gx + gw // 2, client[1] + gy + gh // 2


def error_report_text(message):
    """The error box's text for an error's message: a full stop added unless the message
    ends in one or in a character that sorts below it."""
    data = message.encode()
    return message if data and data[-1] <= ord(".") else message + "."


def point_file(points):
    """The bytes Store writes for points in entry order."""
    return ("%d\r\n" % len(points) + "".join("%d   %d\r\n" % p for p in points)).encode()


class Stats:
    """trelmo-stats, the window's results and Calc picture without a window."""

    def __init__(self, program, folder):
        self.program = program
        self.folder = folder
        self._files = 0

    def file_of(self, points):
        self._files += 1
        path = os.path.join(self.folder, "model-%d.txt" % self._files)
        with open(path, "wb") as f:
            f.write(point_file(points))
        return path

    def report(self, path):
        """trelmo-stats --json for one file: caption and numbers, or error."""
        run = subprocess.run([self.program, "--json", path], capture_output=True, timeout=60)
        lines = run.stdout.decode().splitlines()
        if len(lines) != 1:
            raise RuntimeError("trelmo-stats --json %s: %r %r" % (path, run.stdout, run.stderr))
        return json.loads(lines[0])

    def report_of(self, points):
        return self.report(self.file_of(points))

    def picture(self, path, width, height):
        out = os.path.join(self.folder, "model-%d.png" % (self._files + 1000))
        self._files += 1
        run = subprocess.run([self.program, "--png", out, "--size", "%dx%d" % (width, height),
                              path], capture_output=True, timeout=60)
        if run.returncode != 0:
            raise RuntimeError("trelmo-stats --png: %s" % run.stderr.decode(errors="replace"))
        return pixels.read_png(out)

    def sound(self, path):
        """trelmo-stats --wav for one file: the WAV's samples, s16le stereo, as bytes."""
        out = os.path.join(self.folder, "model-%d.wav" % (self._files + 1000))
        self._files += 1
        run = subprocess.run([self.program, "--wav", out, path], capture_output=True, timeout=60)
        if run.returncode != 0:
            raise RuntimeError("trelmo-stats --wav: %s" % run.stderr.decode(errors="replace"))
        with wave.open(out, "rb") as w:
            return w.readframes(w.getnframes())

    def picture_of(self, points, width, height):
        return self.picture(self.file_of(points), width, height)
