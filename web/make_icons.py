#!/usr/bin/env python3
"""Draws the game's home-screen icons: a red ball with its seam on the green.

    make_icons.py OUTPUT_DIR     writes icon-192.png and icon-512.png

Drawn here, pixel by pixel, so that no picture needs to ship or be fetched. The
ball keeps inside the middle 80 %, so a launcher that crops the icon to a circle
or a rounded square (a "maskable" icon) cuts only grass.
"""
import math
import struct
import sys
import zlib

GRASS = (0x1f, 0x6b, 0x2c)
GRASS_DARK = (0x17, 0x58, 0x23)
BALL = (0xc4, 0x1e, 0x24)
SEAM = (0xf4, 0xf1, 0xe6)
RIM = (0x4a, 0x08, 0x0c)


def colour_at(u, v):
    """The colour at (u, v) in [-1, 1]^2, y down."""
    # Mown stripes across the grass.
    stripe = int((v + 1) * 4) % 2
    colour = GRASS if stripe else GRASS_DARK
    radius = 0.56
    d = math.hypot(u, v)
    if d > radius:
        # The ball's soft shadow below it.
        shadow = math.hypot(u * 0.9, (v - 0.62) * 2.6)
        if shadow < 0.5:
            k = 0.35 * (1 - shadow / 0.5)
            colour = tuple(int(c * (1 - k)) for c in colour)
        return colour
    if d > radius - 0.035:
        return RIM
    # Lit from the top left.
    nx, ny = u / radius, v / radius
    nz = math.sqrt(max(0.0, 1 - nx * nx - ny * ny))
    light = max(0.0, -0.45 * nx - 0.55 * ny + 0.70 * nz)
    shade = 0.55 + 0.55 * light
    base = tuple(min(255, int(c * shade)) for c in BALL)
    # The seam: two stitched lines along a curve across the ball.
    along = u * 0.8 + v * 0.6
    across = -u * 0.6 + v * 0.8
    curve = 0.16 * math.cos(along * 2.2)
    for side in (-0.055, 0.055):
        offset = abs(across - curve - side)
        if offset < 0.018:
            return SEAM
    if abs(across - curve) < 0.03:
        return tuple(int(c * 0.8) for c in base)
    # Stitches either side of the seam.
    for side in (-0.1, 0.1):
        if abs(across - curve - side) < 0.022 and (along * 18) % 2 < 1:
            return tuple(int(c * 0.5 + 255 * 0.5) for c in base)
    return base


def draw(size):
    rows = []
    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            total = [0, 0, 0]
            for sx, sy in samples:
                u = (x + sx) / size * 2 - 1
                v = (y + sy) / size * 2 - 1
                colour = colour_at(u, v)
                for i in range(3):
                    total[i] += colour[i]
            row.extend(int(t / len(samples)) for t in total)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for size in (192, 512):
        with open(f"{sys.argv[1]}/icon-{size}.png", "wb") as out:
            out.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
