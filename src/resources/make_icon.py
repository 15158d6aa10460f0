#!/usr/bin/env python3
"""Draws Kelvo's icon, a box seen from above with a view drawn on each of its three visible
faces, and writes it as a Windows icon at 16, 24, 32, 48 and 256 pixels.

    make_icon.py OUTPUT.ico

Pure Python: each size is drawn at several times its resolution and averaged down, so small sizes
stay crisp without a graphics library. 256 is stored as PNG, the others as 32-bit DIBs.
"""
import math
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 256)
SUPERSAMPLE = 8

# Colours (red, green, blue): the faces lit from the upper left, the views and the outline.
TOP = (214, 232, 246)
LEFT = (148, 190, 226)
RIGHT = (96, 148, 200)
OUTLINE = (24, 48, 84)
VIEW = (204, 64, 40)


def cube(size):
    """Corners of the box in pixels: top face, then the two lower front edges."""
    s = size
    top = [(0.50 * s, 0.06 * s), (0.94 * s, 0.28 * s), (0.50 * s, 0.50 * s), (0.06 * s, 0.28 * s)]
    left = [(0.06 * s, 0.28 * s), (0.50 * s, 0.50 * s), (0.50 * s, 0.94 * s), (0.06 * s, 0.72 * s)]
    right = [(0.50 * s, 0.50 * s), (0.94 * s, 0.28 * s), (0.94 * s, 0.72 * s), (0.50 * s, 0.94 * s)]
    return top, left, right


def thick_line(a, b, width):
    """A line as a four-cornered polygon `width` across, its ends squared off half a width
    beyond the end points so that joined lines leave no notch."""
    (x1, y1), (x2, y2) = a, b
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5 or 1.0
    ex, ey = dx / length * width / 2, dy / length * width / 2
    x1, y1, x2, y2 = x1 - ex, y1 - ey, x2 + ex, y2 + ey
    nx, ny = -dy / length * width / 2, dx / length * width / 2
    return [(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)]


def on_face(face, u, v):
    """The point at (u, v) of a face given as its four corners, u along the first edge."""
    (ax, ay), (bx, by), _, (dx, dy) = face
    return (ax + (bx - ax) * u + (dx - ax) * v, ay + (by - ay) * u + (dy - ay) * v)


def shapes(size):
    """Polygons to fill, in drawing order, each with its colour."""
    top, left, right = cube(size)
    stroke = max(size / 24.0, 0.9)
    result = [(top, TOP), (left, LEFT), (right, RIGHT)]
    if size >= 24:
        # A view on each face: a rectangle with a hole, as the user's drawings show them.
        for face in (top, left, right):
            frame = [on_face(face, u, v) for u, v in ((0.25, 0.25), (0.75, 0.25), (0.75, 0.75),
                                                      (0.25, 0.75))]
            for i in range(4):
                result.append((thick_line(frame[i], frame[(i + 1) % 4], stroke * 0.8), VIEW))
            radius = 0.11
            ring = [on_face(face, 0.5 + radius * math.cos(k * math.pi / 8),
                            0.5 + radius * math.sin(k * math.pi / 8)) for k in range(16)]
            for i in range(len(ring)):
                result.append((thick_line(ring[i], ring[(i + 1) % len(ring)], stroke * 0.6), VIEW))
    for face in (top, left, right):
        for i in range(4):
            result.append((thick_line(face[i], face[(i + 1) % 4], stroke), OUTLINE))
    return result


def spans(polygon, y):
    """The x ranges of row `y` inside `polygon` (even-odd rule)."""
    crossings = []
    n = len(polygon)
    for i in range(n):
        x1, y1 = polygon[i]
        x2, y2 = polygon[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            crossings.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    crossings.sort()
    return zip(crossings[0::2], crossings[1::2])


def render(size):
    """RGBA rows, top row first: each polygon fills the sample cells whose centres it holds."""
    factor = SUPERSAMPLE if size <= 48 else 4
    fine = size * factor
    palette = [None]
    cells = [bytearray(fine) for _ in range(fine)]
    for poly, colour in shapes(size):
        if colour not in palette:
            palette.append(colour)
        index = palette.index(colour)
        scaled = [(x * factor, y * factor) for x, y in poly]
        top = max(0, int(min(y for _, y in scaled)))
        bottom = min(fine, int(max(y for _, y in scaled)) + 1)
        for fy in range(top, bottom):
            row = cells[fy]
            for left, right in spans(scaled, fy + 0.5):
                first = max(0, int(left + 0.5))
                last = min(fine, int(right + 0.5))
                if last > first:
                    row[first:last] = bytes([index]) * (last - first)
    samples = factor * factor
    rows = []
    for py in range(size):
        block = cells[py * factor:(py + 1) * factor]
        row = []
        for px in range(size):
            r = g = b = a = 0
            for line in block:
                for index in line[px * factor:(px + 1) * factor]:
                    if index:
                        colour = palette[index]
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            row.append((r // a, g // a, b // a, 255 * a // samples) if a else (0, 0, 0, 0))
        rows.append(row)
    return rows


def png(rows):
    size = len(rows)
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def dib(rows):
    size = len(rows)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for r, g, b, a in row)
    mask_row = ((size + 31) // 32) * 4
    return header + pixels + b"\0" * (mask_row * size)  # alpha decides; the mask shows all


def main():
    images = []
    for size in SIZES:
        rows = render(size)
        images.append((size, png(rows) if size >= 256 else dib(rows)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
