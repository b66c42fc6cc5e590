#!/usr/bin/env python3
"""Draws the Kavrix logo (kavrix-logo.png, 256 x 256) with nothing but the standard library.

A rounded square in the brand gradient (primary to navy) holds a 3 x 3 grid of answer bubbles,
one marked per row, inside the four corner brackets of a scan frame. Run it again after changing
the drawing; the PNG is committed so that the build needs no image tools.
"""
import math
import struct
import zlib

SIZE = 256
SUPERSAMPLE = 3
CORNER_RADIUS = 58
PRIMARY = (0x13, 0x66, 0xD6)
NAVY = (0x12, 0x3A, 0x7A)
ACCENT = (0x22, 0xD3, 0xEE)
WHITE = (0xFF, 0xFF, 0xFF)

GRID_ORIGIN = 86        # centre of the first bubble, px
GRID_STEP = 42          # distance between bubble centres, px
BUBBLE_RADIUS = 14
RING_WIDTH = 4.5
MARKED = {(0, 0), (1, 2), (2, 1)}   # (row, column) of the filled bubbles

BRACKET_INSET = 40
BRACKET_LENGTH = 34
BRACKET_WIDTH = 7


def inside_rounded_square(x, y):
    r = CORNER_RADIUS
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def bubble_colour(x, y):
    for row in range(3):
        for column in range(3):
            bx = GRID_ORIGIN + column * GRID_STEP
            by = GRID_ORIGIN + row * GRID_STEP
            d = math.hypot(x - bx, y - by)
            if (row, column) in MARKED:
                if d <= BUBBLE_RADIUS:
                    return WHITE
            elif BUBBLE_RADIUS - RING_WIDTH <= d <= BUBBLE_RADIUS:
                return WHITE
    return None


def in_bracket(x, y):
    a, b = BRACKET_INSET, SIZE - BRACKET_INSET
    for cx, cy, sx, sy in ((a, a, 1, 1), (b, a, -1, 1), (a, b, 1, -1), (b, b, -1, -1)):
        dx, dy = (x - cx) * sx, (y - cy) * sy
        horizontal = 0 <= dx <= BRACKET_LENGTH and 0 <= dy <= BRACKET_WIDTH
        vertical = 0 <= dy <= BRACKET_LENGTH and 0 <= dx <= BRACKET_WIDTH
        if horizontal or vertical:
            return True
    return False


def sample(x, y):
    if not inside_rounded_square(x, y):
        return None
    colour = bubble_colour(x, y)
    if colour:
        return colour
    if in_bracket(x, y):
        return ACCENT
    t = (x + y) / (2 * SIZE)
    return tuple(round(p + (n - p) * t) for p, n in zip(PRIMARY, NAVY))


def render():
    rows = []
    step = 1 / SUPERSAMPLE
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            r = g = b = a = 0
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    colour = sample(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if colour:
                        r += colour[0]
                        g += colour[1]
                        b += colour[2]
                        a += 1
            n = SUPERSAMPLE * SUPERSAMPLE
            if a:
                row += bytes((round(r / a), round(g / a), round(b / a), round(255 * a / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open("kavrix-logo.png", "wb") as out:
        out.write(png(render()))
