"""Pictures as RGB pixels: PNG decoding with zlib alone, raw RGB from ImageMagick, and the
few questions the browser tests ask of a picture."""

import re
import struct
import zlib

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
RED = (255, 0, 0)
BTN_FACE = (240, 240, 240)


class Image:
    """Width x height pixels, 3 bytes (R, G, B) each, row after row."""

    def __init__(self, width, height, rgb):
        if len(rgb) != width * height * 3:
            raise ValueError("%dx%d picture with %d bytes" % (width, height, len(rgb)))
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def clip(self, rect):
        left, top, right, bottom = rect
        return (max(left, 0), max(top, 0), min(right, self.width), min(bottom, self.height))

    def pixels(self, rect):
        """(x, y, colour) for the rectangle (left, top, right, bottom), right and bottom
        exclusive, clipped to the picture."""
        left, top, right, bottom = self.clip(rect)
        for y in range(top, bottom):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + right) * 3]
            for i in range(0, len(row), 3):
                yield left + i // 3, y, (row[i], row[i + 1], row[i + 2])

    def count(self, colour, rect=None):
        """Pixels of exactly this colour."""
        return sum(1 for _ in self.where(lambda c: c == colour, rect))

    def count_dark(self, rect, below=128):
        """Pixels whose every channel is below `below`: ink, however it is smoothed."""
        return sum(1 for _ in self.where(lambda c: max(c) < below, rect))

    def where(self, test, rect=None):
        rect = rect or (0, 0, self.width, self.height)
        for x, y, c in self.pixels(rect):
            if test(c):
                yield x, y

    def bounds(self, test, rect=None):
        """(left, top, right, bottom) of the pixels passing `test`, or None."""
        xs, ys = [], []
        for x, y in self.where(test, rect):
            xs.append(x)
            ys.append(y)
        if not xs:
            return None
        return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)

    def row_runs(self, y, colour):
        """(start, end) of each run of `colour` in row y, end exclusive."""
        row = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
        runs = []
        if colour[0] == colour[1] == colour[2]:
            # A run of one byte value, cut to whole pixels: fast where it matters, on
            # the greys and white of the form.
            for m in re.finditer(re.escape(bytes([colour[0]])) + b"+", row):
                start, end = -(-m.start() // 3), m.end() // 3
                if end > start:
                    runs.append((start, end))
            return runs
        start, target = None, bytes(colour)
        for x in range(self.width + 1):
            same = x < self.width and row[x * 3:x * 3 + 3] == target
            if same and start is None:
                start = x
            elif not same and start is not None:
                runs.append((start, x))
                start = None
        return runs

    def differences(self, other, skip=()):
        """Positions where two pictures of one size differ, outside the `skip` rectangles."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError("sizes differ: %dx%d and %dx%d" %
                             (self.width, self.height, other.width, other.height))
        out = []
        w3 = self.width * 3
        for y in range(self.height):
            a = self.rgb[y * w3:(y + 1) * w3]
            b = other.rgb[y * w3:(y + 1) * w3]
            if a == b:
                continue
            for x in range(self.width):
                if a[x * 3:x * 3 + 3] != b[x * 3:x * 3 + 3] and not any(
                        l <= x < r and t <= y < bt for l, t, r, bt in skip):
                    out.append((x, y))
        return out


def _unfilter(data, width, height, bpp):
    stride = width * bpp
    out = bytearray(stride * height)
    prior = bytearray(stride)
    pos = 0
    for y in range(height):
        kind = data[pos]
        row = bytearray(data[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 0:
            pass
        elif kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 0xFF
        elif kind == 2:
            # Byte-wise sums without carries, a whole row at a time.
            row = bytearray((a + b) & 0xFF for a, b in zip(row, prior))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prior[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prior[i]
                c = prior[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                row[i] = (row[i] + pred) & 0xFF
        else:
            raise ValueError("PNG row filter %d" % kind)
        out[y * stride:(y + 1) * stride] = row
        prior = row
    return bytes(out)


def decode_png(data):
    """An 8-bit, non-interlaced PNG (grey, RGB, palette, grey with alpha or RGBA) as an
    Image; alpha is dropped, as a screenshot of an opaque page has none to speak of."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos = 8
    idat = []
    palette = None
    header = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or interlace != 0:
        raise ValueError("PNG of depth %d, interlace %d" % (depth, interlace))
    bpp = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    raw = _unfilter(zlib.decompress(b"".join(idat)), width, height, bpp)
    if colour_type == 2:
        rgb = raw
    elif colour_type == 6:
        rgb = bytearray(width * height * 3)
        rgb[0::3] = raw[0::4]
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[2::4]
    elif colour_type in (0, 4):
        grey = raw[0::bpp]
        rgb = bytearray(width * height * 3)
        rgb[0::3] = grey
        rgb[1::3] = grey
        rgb[2::3] = grey
    else:
        rgb = b"".join(palette[i * 3:i * 3 + 3] for i in raw)
    return Image(width, height, rgb)


def encode_png(image):
    """The picture as an RGB PNG without filtering, for keeping what a failed test saw."""
    rows = b"".join(b"\x00" + image.rgb[y * image.width * 3:(y + 1) * image.width * 3]
                    for y in range(image.height))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", image.width, image.height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))


def read_png(path):
    with open(path, "rb") as f:
        return decode_png(f.read())
