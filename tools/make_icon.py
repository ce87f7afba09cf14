#!/usr/bin/env python3
"""Draws the program's 16 x 16, 32-bit icon (a white note on a night-sky tile)
and writes it as app/res/app.ico. Run from anywhere; the output is the same
every time."""

import math
import os
import struct

SIZE = 16
SAMPLES = 8  # per axis, for anti-aliased edges


def in_tile(x, y):
    # A rounded square covering the whole icon, corner radius 3.5.
    r = 3.5
    cx = min(max(x, r), SIZE - r)
    cy = min(max(y, r), SIZE - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_note(x, y):
    # Tilted oval head, a stem on its right and a flag from the stem's top.
    dx, dy = x - 6.3, y - 11.6
    a = math.radians(-25)
    u = dx * math.cos(a) - dy * math.sin(a)
    v = dx * math.sin(a) + dy * math.cos(a)
    if (u / 2.7) ** 2 + (v / 1.9) ** 2 <= 1:
        return True
    if 8.0 <= x <= 9.4 and 3.0 <= y <= 11.2:
        return True
    # Flag: a band from (9, 3) curving down to (12.2, 8).
    if 9.0 <= x <= 12.6 and 3.0 <= y <= 9.0:
        t = (x - 9.0) / 3.6
        centre = 3.8 + 3.6 * t * t + 0.8 * t
        return abs(y - centre) <= 1.0
    return False


# A few faint stars in the sky, pixel -> brightness.
STARS = {(3, 4): 0.7, (12, 11): 0.5, (2, 10): 0.35, (13, 2): 0.4}


def coverage(px, py, test):
    hits = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            if test(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES):
                hits += 1
    return hits / (SAMPLES * SAMPLES)


def sky(py):
    # Deep blue at the top to violet at the bottom.
    top, bottom = (0x1A, 0x2A, 0x6C), (0x6A, 0x2C, 0x8E)
    t = py / (SIZE - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))


def pixels():
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            alpha = coverage(px, py, in_tile)
            note = coverage(px, py, in_note)
            base = sky(py)
            if (px, py) in STARS:
                note = max(note, STARS[(px, py)])
            rgb = tuple(round(c + (255 - c) * note) for c in base)
            row.append((*rgb, round(alpha * 255)))
        rows.append(row)
    return rows


def ico(rows):
    xor = b"".join(
        struct.pack("BBBB", b, g, r, a) for row in reversed(rows) for (r, g, b, a) in row)
    mask = b""
    for row in reversed(rows):
        bits = 0
        for i, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits |= 1 << (15 - i)
        mask += struct.pack(">H", bits) + b"\0\0"
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0,
                         0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "res", "app.ico")
    with open(out, "wb") as f:
        f.write(ico(pixels()))
    print(os.path.normpath(out))


if __name__ == "__main__":
    main()
