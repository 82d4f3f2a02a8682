#!/usr/bin/env python3
"""Draws the game's icon, a dumbbell on a rounded tile, into a PNG.

usage: draw_icon.py SIZE OUT.png

Every shape is a rounded rectangle, drawn with its edge smoothed over one pixel; the image is
written with zlib alone, so the build needs nothing but Python.
"""
import struct
import sys
import zlib

SKY = (107, 184, 237)     # the game's sky blue, the tile
SHADOW = (62, 128, 186)   # the tile's lower edge
IRON = (52, 58, 72)       # the dumbbell's plates
GRIP = (236, 240, 245)    # its bar


def rounded_rect_cover(x, y, left, top, right, bottom, radius):
    """How much of the pixel centred at (x, y) a rounded rectangle covers, 0 to 1."""
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    return min(max(radius - distance + 0.5, 0.0), 1.0)


def draw(size):
    unit = size / 64.0  # shapes are laid out on a 64 x 64 grid
    shapes = [
        # (colour, left, top, right, bottom, corner radius), back to front
        (SHADOW, 2, 4, 62, 62, 12),
        (SKY, 2, 2, 62, 58, 12),
        (GRIP, 14, 28, 50, 34, 3),
        (IRON, 10, 18, 18, 44, 4),
        (IRON, 46, 18, 54, 44, 4),
        (IRON, 5, 23, 11, 39, 3),
        (IRON, 53, 23, 59, 39, 3),
    ]
    rows = []
    for row in range(size):
        line = bytearray([0])  # filter type: none
        for column in range(size):
            x, y = (column + 0.5) / unit, (row + 0.5) / unit
            red = green = blue = alpha = 0.0
            for colour, left, top, right, bottom, radius in shapes:
                cover = rounded_rect_cover(x, y, left, top, right, bottom, radius)
                if cover <= 0.0:
                    continue
                # "Over" compositing on premultiplied values.
                red = colour[0] * cover + red * (1.0 - cover)
                green = colour[1] * cover + green * (1.0 - cover)
                blue = colour[2] * cover + blue * (1.0 - cover)
                alpha = cover + alpha * (1.0 - cover)
            if alpha > 0.0:
                line += bytes([round(red / alpha), round(green / alpha), round(blue / alpha),
                               round(alpha * 255)])
            else:
                line += bytes(4)
        rows.append(bytes(line))
    return b"".join(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: draw_icon.py SIZE OUT.png")
    size = int(sys.argv[1])
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
           chunk(b"IDAT", zlib.compress(draw(size), 9)) + chunk(b"IEND", b""))
    with open(sys.argv[2], "wb") as file:
        file.write(png)


if __name__ == "__main__":
    main()
