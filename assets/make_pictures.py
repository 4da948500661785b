#!/usr/bin/env python3
"""Draws the program's pictures and writes them as PNG files beside this script, and the window
icon once more as a Windows icon file (icons/app.ico, its images the same PNGs). The background
picture is drawn by the program itself (app/backgroundpicture.cpp).

Standard library only (zlib and struct write the PNG), so the pictures can be made again on any
machine with Python 3:  python3 assets/make_pictures.py
Shapes are sampled 4 x 4 times per pixel, which gives smooth edges without a drawing library.
"""

import colorsys
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel along each axis


# ---------------------------------------------------------------- PNG writing

def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_png_rgba(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) bytes."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))
    _write(path, struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0), raw)


def _write(path, header, raw):
    data = (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))
    _save(path, data)


def _save(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def write_ico(path, png_paths):
    """A Windows icon file whose images are the PNG files given (Windows reads PNG images in an
    icon since Vista): a header, one directory entry per image, then the images."""
    images = []
    for png in png_paths:
        with open(os.path.join(HERE, png), "rb") as f:
            data = f.read()
        width, height = struct.unpack(">II", data[16:24])
        images.append((width, height, data))
    offset = 6 + 16 * len(images)
    header = struct.pack("<HHH", 0, 1, len(images))
    directory, body = b"", b""
    for width, height, data in images:
        # A size of 256 is written as 0; 32 bits per pixel, one plane.
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(data), offset + len(body))
        body += data
    _save(path, header + directory + body)


# ---------------------------------------------------------------- drawing

class Canvas:
    """Straight-alpha RGBA canvas in floating point; shapes are composited 'over'."""

    def __init__(self, width, height):
        self.w, self.h = width, height
        self.px = [[[0.0, 0.0, 0.0, 0.0] for _ in range(width)] for _ in range(height)]

    def fill(self, inside, colour, bbox=None):
        """inside(x, y) -> bool in pixel coordinates; colour: (r, g, b[, a]) or f(x, y)."""
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        step = 1.0 / SS
        for py in range(y0, y1):
            for px in range(x0, x1):
                n = 0
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    y = py + (sy + 0.5) * step
                    for sx in range(SS):
                        x = px + (sx + 0.5) * step
                        if inside(x, y):
                            c = colour(x, y) if callable(colour) else colour
                            a = c[3] if len(c) > 3 else 1.0
                            acc[0] += c[0] * a
                            acc[1] += c[1] * a
                            acc[2] += c[2] * a
                            acc[3] += a
                            n += 1
                if n == 0:
                    continue
                total = SS * SS
                a_src = acc[3] / total
                if a_src <= 0:
                    continue
                src = [acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3]]
                dst = self.px[py][px]
                a_out = a_src + dst[3] * (1 - a_src)
                for i in range(3):
                    dst[i] = (src[i] * a_src + dst[i] * dst[3] * (1 - a_src)) / a_out
                dst[3] = a_out

    def rows(self):
        out = []
        for row in self.px:
            out.append([tuple(max(0, min(255, int(round(v * 255)))) for v in p) for p in row])
        return out

    def save(self, path):
        write_png_rgba(path, self.w, self.h, self.rows())


def rgb(hex_value, alpha=1.0):
    return ((hex_value >> 16 & 255) / 255.0, (hex_value >> 8 & 255) / 255.0,
            (hex_value & 255) / 255.0, alpha)


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]

    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside, (min(xs), min(ys), max(xs), max(ys))


def circle(cx, cy, r):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside, (x0, y0, x1, y1)


def segment(ax, ay, bx, by, width):
    half = width / 2.0
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        ex, ey = ax + t * dx - x, ay + t * dy - y
        return ex * ex + ey * ey <= half * half
    return inside, (min(ax, bx) - half, min(ay, by) - half, max(ax, bx) + half, max(ay, by) + half)


def ring_arc(cx, cy, r_in, r_out, start_deg, end_deg):
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 < r_in * r_in or d2 > r_out * r_out:
            return False
        a = math.degrees(math.atan2(-(y - cy), x - cx)) % 360
        return start_deg <= a <= end_deg
    return inside, (cx - r_out, cy - r_out, cx + r_out, cy + r_out)


def draw(canvas, shape, colour):
    inside, bbox = shape
    canvas.fill(inside, colour, bbox)


# ---------------------------------------------------------------- the pictures

def calendar_icon(size, header_colour):
    """A calendar page with a blue "K": the program's icon."""
    c = Canvas(size, size)
    s = size / 32.0  # drawn on a 32-unit grid
    draw(c, rounded_rect(3 * s, 5 * s, 29 * s, 30 * s, 3 * s), rgb(0x5A6B80))        # edge
    draw(c, rounded_rect(4 * s, 6 * s, 28 * s, 29 * s, 2.4 * s), rgb(0xFFFFFF))      # page
    draw(c, rounded_rect(4 * s, 6 * s, 28 * s, 12 * s, 2.0 * s), header_colour)     # header
    draw(c, rounded_rect(4 * s, 9 * s, 28 * s, 12 * s, 0), header_colour)  # square lower edge
    for rx in (10, 22):                                                              # rings
        draw(c, rounded_rect((rx - 1.3) * s, 2.5 * s, (rx + 1.3) * s, 9 * s, 1.2 * s),
             rgb(0x4A4A55))
    k = rgb(0x1C3F94)
    stroke = max(1.4, 3.2 * s)
    draw(c, segment(11 * s, 15 * s, 11 * s, 26 * s, stroke), k)
    draw(c, segment(11.5 * s, 21 * s, 20 * s, 15 * s, stroke), k)
    draw(c, segment(13.5 * s, 19.8 * s, 20.5 * s, 26 * s, stroke), k)
    return c


def calendar_icon_svg(header_colour):
    """The program's icon as a scalable picture for the desktop's icon theme: the shapes of
    calendar_icon() on its 32-unit grid."""
    def rect(x0, y0, x1, y1, r, colour):
        return ('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#%06X"/>\n'
                % (x0, y0, x1 - x0, y1 - y0, r, colour))

    def line(ax, ay, bx, by, colour):
        return ('  <line x1="%g" y1="%g" x2="%g" y2="%g" stroke="#%06X" stroke-width="3.2" '
                'stroke-linecap="round"/>\n' % (ax, ay, bx, by, colour))

    parts = [rect(3, 5, 29, 30, 3, 0x5A6B80), rect(4, 6, 28, 29, 2.4, 0xFFFFFF),
             rect(4, 6, 28, 12, 2.0, header_colour), rect(4, 9, 28, 12, 0, header_colour)]
    parts += [rect(rx - 1.3, 2.5, rx + 1.3, 9, 1.2, 0x4A4A55) for rx in (10, 22)]
    parts += [line(11, 15, 11, 26, 0x1C3F94), line(11.5, 21, 20, 15, 0x1C3F94),
              line(13.5, 19.8, 20.5, 26, 0x1C3F94)]
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">\n'
            + "".join(parts) + "</svg>\n")


def tool_icons():
    # Reload: a green arrow running round.
    c = Canvas(16, 16)
    draw(c, ring_arc(8, 8.5, 3.3, 5.8, 50, 340), rgb(0x2E8B3A))
    draw(c, polygon([(9.2, 0.8), (14.6, 4.2), (9.0, 7.6)]), rgb(0x2E8B3A))
    c.save("icons/reload.png")

    # Editor: a pencil over a page.
    c = Canvas(16, 16)
    draw(c, rounded_rect(1.5, 1.5, 11.5, 14.5, 1), rgb(0x7A8699))
    draw(c, rounded_rect(2.3, 2.3, 10.7, 13.7, 0.6), rgb(0xFFFFFF))
    for y in (5, 7.5, 10):
        draw(c, segment(4, y, 9, y, 1.0), rgb(0x9AA7BA))
    draw(c, segment(7.0, 13.0, 14.0, 6.0, 3.4), rgb(0x8A5A00))
    draw(c, segment(7.3, 12.7, 13.7, 6.3, 2.2), rgb(0xF2C230))
    draw(c, segment(13.2, 6.8, 14.6, 5.4, 2.6), rgb(0xE07A8A))
    draw(c, polygon([(5.2, 14.8), (6.0, 11.6), (8.4, 14.0)]), rgb(0x333333))
    c.save("icons/editor.png")

    # Export: a page with a blue arrow leaving it.
    c = Canvas(16, 16)
    draw(c, polygon([(1.5, 1.5), (8.5, 1.5), (11.5, 4.5), (11.5, 14.5), (1.5, 14.5)]),
         rgb(0x7A8699))
    draw(c, polygon([(2.3, 2.3), (8.1, 2.3), (10.7, 4.9), (10.7, 13.7), (2.3, 13.7)]),
         rgb(0xFFFFFF))
    draw(c, segment(4.5, 9, 11.5, 9, 2.2), rgb(0x1F5FC4))
    draw(c, polygon([(10.5, 5.0), (15.5, 9.0), (10.5, 13.0)]), rgb(0x1F5FC4))
    c.save("icons/export.png")

    # Minimise: a window with its bar pushed to the bottom.
    c = Canvas(16, 16)
    draw(c, rounded_rect(1.5, 2.5, 14.5, 13.5, 1.2), rgb(0x24406E))
    draw(c, rounded_rect(2.6, 5.0, 13.4, 12.4, 0.4), rgb(0xEAF1FB))
    draw(c, segment(4.5, 10.5, 11.5, 10.5, 2.4), rgb(0x24406E))
    c.save("icons/minimise.png")

    # Exit: a red disc with a white cross.
    c = Canvas(16, 16)
    draw(c, circle(8, 8, 7.0), rgb(0x9E1B1B))
    draw(c, circle(8, 8, 6.2), rgb(0xD93A2F))
    draw(c, segment(5.2, 5.2, 10.8, 10.8, 2.2), rgb(0xFFFFFF))
    draw(c, segment(10.8, 5.2, 5.2, 10.8, 2.2), rgb(0xFFFFFF))
    c.save("icons/exit.png")

    # About: a blue disc with a white "i".
    c = Canvas(16, 16)
    draw(c, circle(8, 8, 7.0), rgb(0x17408F))
    draw(c, circle(8, 8, 6.2), rgb(0x2F6FD6))
    draw(c, circle(8, 4.6, 1.3), rgb(0xFFFFFF))
    draw(c, segment(8, 7.4, 8, 12.0, 2.2), rgb(0xFFFFFF))
    c.save("icons/about.png")


# The arrow pointer, tip at pixel (0, 0).
ARROW = [(0.0, 0.0), (0.0, 21.0), (5.2, 16.4), (8.6, 24.6), (12.0, 23.2), (8.6, 15.2), (15.4, 15.2)]


def _edge_distance(points, x, y):
    best = 1e9
    for i in range(len(points)):
        ax, ay = points[i]
        bx, by = points[(i + 1) % len(points)]
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        best = min(best, math.hypot(ax + t * dx - x, ay + t * dy - y))
    return best


def cursor_frames(count=23):
    """The arrow's colour turns once round the colour wheel while a shine sweeps down it, so the
    last frame leads smoothly back into the first."""
    inside, bbox = polygon(ARROW)
    for frame in range(count):
        phase = frame / count
        base = colorsys.hsv_to_rgb(phase, 0.45, 1.0)
        shine_at = -6 + phase * 40  # along the diagonal x + y

        def colour(x, y):
            if _edge_distance(ARROW, x, y) < 1.15:
                return (0.0, 0.0, 0.0, 1.0)
            d = (x + y) - shine_at
            glow = math.exp(-(d * d) / 18.0)
            return tuple(c + (1.0 - c) * glow for c in base) + (1.0,)

        c = Canvas(32, 32)
        c.fill(inside, colour, bbox)
        c.save("cursor/arrow-%02d.png" % frame)


APP_ICON_SIZES = (16, 32, 48, 64, 128)


def main():
    for size in APP_ICON_SIZES:
        calendar_icon(size, rgb(0xC8372D)).save("icons/app-%d.png" % size)
    write_ico("icons/app.ico", ["icons/app-%d.png" % size for size in APP_ICON_SIZES])
    with open("icons/app.svg", "w") as f:
        f.write(calendar_icon_svg(0xC8372D))
    calendar_icon(64, rgb(0x2E8B3A)).save("icons/tray.png")
    tool_icons()
    cursor_frames()


if __name__ == "__main__":
    main()
