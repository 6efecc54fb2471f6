#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws Kivra's pictures: the logo, the draw picture and the emblem icon.

Plain Python, no libraries: shapes are sampled four times per pixel in each
direction and averaged, so edges come out smooth. Every design is drawn in its own
units, so the same design comes out at twice and three times the size for
high-density screens (name@2x, name@3x), at every icon size, and as SVG. The
checker's plain window glyph is drawn pixel by pixel in a few palette colours at 16
and 32 pixels, as its icon file needs, and from the same rectangles at the other
sizes. Run it from anywhere; it writes its files beside itself (see the end of this
file).
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUB = 4  # samples per pixel in each direction

# A 5 x 7 block font for the few letters and the digits we need.
GLYPHS = {
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "I": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "XXXXX"],
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "0": [".XXX.", "X...X", "X..XX", "X.X.X", "XX..X", "X...X", ".XXX."],
    "1": ["..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "2": [".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"],
    "3": ["XXXX.", "....X", "....X", ".XXX.", "....X", "....X", "XXXX."],
    "4": ["...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."],
    "5": ["XXXXX", "X....", "XXXX.", "....X", "....X", "X...X", ".XXX."],
    "6": [".XXX.", "X....", "X....", "XXXX.", "X...X", "X...X", ".XXX."],
    "7": ["XXXXX", "....X", "...X.", "..X..", ".X...", ".X...", ".X..."],
    "8": [".XXX.", "X...X", "X...X", ".XXX.", "X...X", "X...X", ".XXX."],
    "9": [".XXX.", "X...X", "X...X", ".XXXX", "....X", "....X", ".XXX."],
}


class Canvas:
    """An RGBA picture drawn at SUB times its size, then averaged down.

    Shapes are given in the design's units; zoom pixels make one unit."""

    def __init__(self, width, height, colour=None, zoom=1):
        """Starts filled with the colour, or transparent without one."""
        self.width, self.height = round(width * zoom), round(height * zoom)
        self.zoom = zoom
        self.w, self.h = self.width * SUB, self.height * SUB
        start = [0, 0, 0, 0] if colour is None else list(colour) + [255]
        self.px = [list(start) for _ in range(self.w * self.h)]

    def fill(self, inside, colour, alpha=255):
        """Paints every sample (x, y), in design units, for which inside(x, y) holds."""
        step = 1 / (SUB * self.zoom)
        # Only the samples within the shape's bounds, where it has them.
        x0, y0, x1, y1 = getattr(inside, "bounds", (0, 0, self.w * step, self.h * step))
        first_x, last_x = max(0, int(x0 / step) - 1), min(self.w, int(x1 / step) + 2)
        first_y, last_y = max(0, int(y0 / step) - 1), min(self.h, int(y1 / step) + 2)
        for sy in range(first_y, last_y):
            y = (sy + 0.5) * step
            row = sy * self.w
            for sx in range(first_x, last_x):
                x = (sx + 0.5) * step
                if inside(x, y):
                    p = self.px[row + sx]
                    a = alpha / 255
                    for c in range(3):
                        p[c] = round(p[c] * (1 - a) + colour[c] * a)
                    p[3] = 255

    def clear_outside(self, inside):
        step = 1 / (SUB * self.zoom)
        for sy in range(self.h):
            y = (sy + 0.5) * step
            for sx in range(self.w):
                if not inside((sx + 0.5) * step, y):
                    self.px[sy * self.w + sx][3] = 0

    def pixels(self):
        """Rows of (r, g, b, a), top row first, averaged from the samples."""
        rows = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                acc = [0, 0, 0, 0]
                for sy in range(SUB):
                    for sx in range(SUB):
                        p = self.px[(y * SUB + sy) * self.w + x * SUB + sx]
                        for c in range(3):
                            acc[c] += p[c] * p[3]
                        acc[3] += p[3]
                a = acc[3]
                if a == 0:
                    row.append((0, 0, 0, 0))
                else:
                    row.append(tuple(round(acc[c] / a) for c in range(3)) + (round(a / SUB / SUB),))
            rows.append(row)
        return rows


class SvgCanvas:
    """The same drawing calls, written as SVG shapes in the design's units."""

    def __init__(self, width, height, colour=None):
        self.width, self.height = width, height
        self.shapes = []
        self.clip = None
        if colour is not None:
            self.fill(rect(0, 0, width, height), colour)

    def fill(self, inside, colour, alpha=255):
        r, g, b = colour
        opacity = "" if alpha == 255 else f' fill-opacity="{alpha / 255:.3f}"'
        self.shapes.append(inside.svg.replace("/>", f' fill="#{r:02x}{g:02x}{b:02x}"{opacity}/>'))

    def clear_outside(self, inside):
        self.clip = inside.svg

    def write(self, name):
        body = "\n".join("  " + shape for shape in self.shapes)
        clip = ""
        if self.clip:
            clip = f'  <clipPath id="outline">{self.clip}</clipPath>\n'
            body = f'  <g clip-path="url(#outline)">\n{body}\n  </g>'
        with open(os.path.join(HERE, name), "w") as f:
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                    f'viewBox="0 0 {self.width} {self.height}">\n{clip}{body}\n</svg>\n')


class Shape:
    """A test of whether a point lies inside, and the same shape as an SVG element."""

    def __init__(self, inside, svg, bounds):
        self.inside, self.svg, self.bounds = inside, svg, bounds

    def __call__(self, x, y):
        return self.inside(x, y)


def circle(cx, cy, r):
    return Shape(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
                 f'<circle cx="{cx:g}" cy="{cy:g}" r="{r:g}"/>', (cx - r, cy - r, cx + r, cy + r))


def rect(x0, y0, x1, y1):
    return Shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1,
                 f'<rect x="{x0:g}" y="{y0:g}" width="{x1 - x0:g}" height="{y1 - y0:g}"/>', (x0, y0, x1, y1))


def text(canvas, string, left, top, scale, colour):
    """Block letters, each cell scale pixels wide, one cell between letters."""
    for i, ch in enumerate(string):
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, cell in enumerate(line):
                if cell == "X":
                    x0 = left + (i * 6 + gx) * scale
                    y0 = top + gy * scale
                    canvas.fill(rect(x0, y0, x0 + scale, y0 + scale), colour)


def text_width(string, scale):
    return (len(string) * 6 - 1) * scale


def ball(canvas, cx, cy, r, colour, label=None):
    canvas.fill(circle(cx + 0.6, cy + 0.8, r), (40, 40, 60), 90)  # shadow
    canvas.fill(circle(cx, cy, r), colour)
    canvas.fill(circle(cx - r * 0.35, cy - r * 0.35, r * 0.3), (255, 255, 255), 110)  # shine
    if label:
        canvas.fill(circle(cx, cy, r * 0.62), (255, 255, 255))
        scale = max(1, round(r / 7))
        w = text_width(label, scale)
        text(canvas, label, cx - w / 2, cy - 3.5 * scale, scale, (20, 20, 20))


def write_bmp(name, rows):
    """24-bit uncompressed BMP, bottom row first, rows padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b, _ in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + info + data)


def write_png(name, rows):
    """8-bit RGBA PNG whose alpha is all or nothing, like the icon's mask."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, 255 if a >= 128 else 0))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(png)


def write_ico(name, rows):
    """One 32 x 32 image: 24-bit colour with a 1-bit transparency mask."""
    height, width = len(rows), len(rows[0])
    colour = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            colour += bytes((b, g, r) if a >= 128 else (0, 0, 0))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 24, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 0, 0, 1, 24, len(image), 6 + 16)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(header + entry + image)


# The sixteen colours of the classic palette, and the glyph's picks from it.
PALETTE16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
             (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
             (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, SILVER, GREY, WHITE, NONE = 0, 4, 7, 8, 15, None


def window_glyph(size, colours):
    """A plain application window: a frame, a title bar with a close box, a client area.

    Gives rows of palette indices, NONE where the icon is transparent."""
    rows = [[NONE] * size for _ in range(size)]
    top, bottom = (3, size - 3) if size == 32 else (1, size - 2)
    left, right = 1, size - 2
    bar = 7 if size == 32 else 4
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = y in (top, bottom) or x in (left, right)
            if edge:
                rows[y][x] = BLACK
            elif y < top + bar:
                rows[y][x] = NAVY if colours == 16 else BLACK
            else:
                rows[y][x] = WHITE
    # The close box at the right of the title bar.
    box = 4 if size == 32 else 2
    for y in range(top + 2, top + 2 + box):
        for x in range(right - 1 - box, right - 1):
            rows[y][x] = SILVER if colours == 16 else WHITE
    if colours == 16:  # a grey shadow under the frame
        for x in range(left + 1, right + 2):
            if bottom + 1 < size:
                rows[bottom + 1][x] = GREY
        for y in range(top + 1, bottom + 2):
            if y < size:
                rows[y][right + 1] = GREY
    return rows


def write_palette_ico(name, images):
    """An icon file of palette images: (rows of indices, bits per pixel)."""
    entries, blobs = b"", b""
    offset = 6 + 16 * len(images)
    for rows, bits in images:
        height, width = len(rows), len(rows[0])
        colours = 1 << bits
        palette = PALETTE16 if bits == 4 else [(0, 0, 0), (255, 255, 255)]
        index = (lambda i: i) if bits == 4 else (lambda i: 1 if i == WHITE else 0)
        stride = ((width * bits + 31) // 32) * 4
        xor = bytearray()
        for row in reversed(rows):
            line = bytearray(stride)
            for x, cell in enumerate(row):
                value = 0 if cell is NONE else index(cell)
                bit = x * bits
                line[bit // 8] |= value << (8 - bits - bit % 8)
            xor += line
        mask_stride = ((width + 31) // 32) * 4
        mask = bytearray()
        for row in reversed(rows):
            line = bytearray(mask_stride)
            for x, cell in enumerate(row):
                if cell is NONE:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += line
        info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0, len(xor) + len(mask), 0, 0, colours, 0)
        quads = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        blob = info + quads + xor + mask
        entries += struct.pack("<BBBBHHII", width, height, colours if colours < 256 else 0, 0, 1, bits, len(blob), offset)
        offset += len(blob)
        blobs += blob
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)) + entries + blobs)


def palette_rows_to_rgba(rows):
    return [[(0, 0, 0, 0) if c is NONE else PALETTE16[c] + (255,) for c in row] for row in rows]


def logo(zoom=1):
    c = Canvas(128, 48, (255, 214, 0), zoom)
    c.fill(rect(0, 0, 128, 3), (230, 150, 0))
    c.fill(rect(0, 45, 128, 48), (230, 150, 0))
    scale = 4
    left = (128 - text_width("KIVRA", scale)) / 2
    text(c, "KIVRA", left + 1, 8 + 1, scale, (150, 100, 0))  # shadow
    text(c, "KIVRA", left, 8, scale, (20, 40, 140))
    c.fill(rect(left, 40, left + text_width("KIVRA", scale), 42), (200, 30, 40))
    return c.pixels()


def draw_picture(zoom=1):
    c = Canvas(259, 128, (30, 40, 110), zoom)
    for y in range(128):  # evening sky: darker at the top
        shade = y / 127
        c.fill(rect(0, y, 259, y + 1), (30 + round(60 * shade), 40 + round(30 * shade), 110 + round(40 * shade)))
    c.fill(rect(0, 112, 259, 128), (70, 50, 90))  # the stage
    # The drum, with the balls tumbling inside it.
    c.fill(circle(64, 60, 50), (200, 200, 230), 70)
    c.fill(lambda x, y: 47 ** 2 <= (x - 64) ** 2 + (y - 60) ** 2 <= 50 ** 2, (220, 220, 240))
    c.fill(rect(58, 108, 70, 118), (180, 180, 200))
    colours = [(220, 40, 40), (250, 200, 0), (40, 160, 70), (30, 110, 220), (240, 120, 20),
               (160, 60, 190), (240, 240, 240), (0, 170, 170), (230, 80, 140), (120, 200, 40)]
    places = [(44, 82), (60, 90), (78, 84), (92, 70), (36, 62), (54, 70), (72, 64), (86, 48),
              (48, 42), (66, 34)]
    for (x, y), colour in zip(places, colours):
        ball(c, x, y, 8, colour)
    # The six balls drawn so far, on their rail.
    c.fill(rect(124, 96, 252, 100), (200, 190, 220))
    drawn = [("3", (220, 40, 40)), ("9", (250, 200, 0)), ("14", (40, 160, 70)),
             ("27", (30, 110, 220)), ("40", (240, 120, 20)), ("48", (160, 60, 190))]
    for i, (label, colour) in enumerate(drawn):
        ball(c, 135 + i * 21, 84, 10, colour, label)
    text(c, "KIVRA", 150, 20, 3, (255, 214, 0))
    return c.pixels()


def emblem(c):
    """On a 32-unit canvas: a yellow disc in a blue ring, with a K."""
    c.fill(circle(16, 16, 15.5), (20, 40, 140))
    c.fill(circle(16, 16, 13), (255, 214, 0))
    c.fill(circle(11, 10, 3.5), (255, 255, 255), 120)
    text(c, "K", 16 - 5 * 1.6 / 2 - 0.4, 16 - 7 * 1.6 / 2, 1.6, (20, 40, 140))
    c.clear_outside(circle(16, 16, 15.5))
    return c


def window_shapes(c):
    """On a 32-unit canvas: the glyph of the 16-colour 32-pixel image, as rectangles."""
    c.fill(rect(2, 30, 32, 31), PALETTE16[GREY])  # the shadow under the frame
    c.fill(rect(31, 4, 32, 31), PALETTE16[GREY])
    c.fill(rect(1, 3, 31, 30), PALETTE16[BLACK])  # the frame
    c.fill(rect(2, 4, 30, 10), PALETTE16[NAVY])  # the title bar
    c.fill(rect(2, 10, 30, 29), PALETTE16[WHITE])  # the client area
    c.fill(rect(25, 5, 29, 9), PALETTE16[SILVER])  # the close box
    return c


# The sizes of the desktop's icon theme; 16 and 32 of the glyph are pixel art.
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


if __name__ == "__main__":
    write_palette_ico("window.ico", [(window_glyph(32, 2), 1), (window_glyph(32, 16), 4),
                                     (window_glyph(16, 16), 4)])
    write_png("window-32.png", palette_rows_to_rgba(window_glyph(32, 16)))
    write_png("window-16.png", palette_rows_to_rgba(window_glyph(16, 16)))
    if "--glyph-only" in __import__("sys").argv:
        raise SystemExit
    for size in ICON_SIZES:
        if size not in (16, 32):
            write_png(f"window-{size}.png", window_shapes(Canvas(32, 32, zoom=size / 32)).pixels())
        if size != 32:  # emblem.png is that one
            write_png(f"emblem-{size}.png", emblem(Canvas(32, 32, (0, 0, 0), size / 32)).pixels())
    window_shapes(SvgCanvas(32, 32)).write("window.svg")
    emblem(SvgCanvas(32, 32)).write("emblem.svg")
    for zoom, suffix in ((1, ""), (2, "@2x"), (3, "@3x")):
        write_bmp(f"logo{suffix}.bmp", logo(zoom))
        write_bmp(f"draw{suffix}.bmp", draw_picture(zoom))
        write_png(f"emblem{suffix}.png", emblem(Canvas(32, 32, (0, 0, 0), zoom)).pixels())
    write_ico("emblem.ico", emblem(Canvas(32, 32, (0, 0, 0))).pixels())
