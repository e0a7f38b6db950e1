#!/usr/bin/env python3
"""Generate the default side picture (res/picture.bmp) and the icon (res/hoza.ico).

Pure standard library so the build needs no image tools; output is deterministic.
"""
import math
import os
import random
import struct

RES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res")
SS = 4  # supersamples per axis; gives anti-aliased edges without a rasteriser

# 4x4 Bayer matrix, used to break up banding in the long gradients
BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def ramp(stops, t):
    """Piecewise-linear colour ramp over (position, colour) stops."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0))
    return stops[-1][1]


def render(w, h, shade, dither=True):
    """Average SS*SS samples of shade(x, y) per pixel; returns rows top-down of RGB bytes."""
    rows = []
    for py in range(h):
        row = bytearray()
        for px in range(w):
            r = g = b = 0.0
            for sy in range(SS):
                for sx in range(SS):
                    c = shade(px + (sx + 0.5) / SS, py + (sy + 0.5) / SS)
                    r += c[0]
                    g += c[1]
                    b += c[2]
            d = (BAYER[py % 4][px % 4] / 16.0 - 0.5) if dither else 0.0
            n = SS * SS
            row += bytes(min(255, max(0, int(v / n + d + 0.5))) for v in (r, g, b))
        rows.append(row)
    return rows


def dib_pixels(rows):
    """Bottom-up BGR rows padded to 4 bytes, as stored in BMP and ICO."""
    out = bytearray()
    for row in reversed(rows):
        bgr = bytearray()
        for i in range(0, len(row), 3):
            bgr += bytes((row[i + 2], row[i + 1], row[i]))
        out += bgr + b"\0" * (-len(bgr) % 4)
    return bytes(out)


def info_header(w, h, image_size):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, image_size, 2835, 2835, 0, 0)


def write_bmp(path, w, h, rows):
    pixels = dib_pixels(rows)
    offset = 14 + 40
    with open(path, "wb") as f:
        f.write(struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset))
        f.write(info_header(w, h, len(pixels)))
        f.write(pixels)


def write_ico(path, size, rows):
    xor = dib_pixels(rows)
    and_mask = b"\0" * (((size + 31) // 32 * 4) * size)  # all opaque
    # icon DIBs declare double height: XOR image stacked on the AND mask
    image = info_header(size, size * 2, len(xor) + len(and_mask)) + xor + and_mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1))
        f.write(struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16))
        f.write(image)


# ---------------------------------------------------------------- picture

PW, PH = 224, 300
HORIZON = 215
MOON = (158.0, 70.0, 17.0)  # centre x, y, radius


def ridge(x, base, waves):
    return base + sum(a * math.sin(x * f + p) for a, f, p in waves)


# far to near: (baseline, waves, colour at crest, colour at foot)
MOUNTAINS = [
    (150, [(22, 0.021, 1.0), (9, 0.063, 2.1), (3, 0.19, 0.4)], (122, 86, 140), (186, 120, 142)),
    (182, [(18, 0.029, 4.0), (7, 0.085, 0.7), (2.5, 0.23, 1.9)], (78, 54, 104), (132, 84, 118)),
    (222, [(14, 0.034, 2.6), (6, 0.11, 5.1), (2, 0.29, 0.3)], (44, 32, 68), (70, 46, 84)),
]
NEAR = (266, [(10, 0.026, 0.9), (4, 0.13, 3.3), (1.5, 0.37, 2.2)], (18, 14, 30), (10, 8, 18))

_rng = random.Random(7)  # fixed, so the picture comes out the same every time
STARS = [(_rng.uniform(0, PW), _rng.uniform(0, 150), _rng.uniform(0.35, 1.0) ** 2,
          _rng.uniform(0.45, 0.85)) for _ in range(70)]


CASTLE = (57.0, 203.0)  # centre x and ground y, on a crest of the middle ridge
# (centre offset, half width, height) of the wall, two towers and the keep
BLOCKS = [(0, 14, 14), (-14, 3.5, 24), (14, 3.5, 24), (0, 5, 32)]
WINDOWS = [(-1.8, 26), (1.8, 26), (-14, 18), (14, 18), (-6, 9), (6, 9)]
PINES = [(6, 22), (14, 30), (21, 19), (150, 24), (158, 34), (167, 26), (176, 20), (212, 28), (219, 21)]


def castle(x, y):
    """True inside the castle silhouette; its base runs into the ridge below."""
    cx, ground = CASTLE
    for off, half, height in BLOCKS:
        top = ground - height
        if abs(x - cx - off) < half and top <= y < ground + 30:
            # crenellations on the flat tops; towers carry roofs instead
            if off or not (y < top + 2.5 and int((x - cx - off + half) / 2.5) % 2 == 1):
                return True
        if off and top - 10 <= y < top and abs(x - cx - off) < (half + 1.2) * (y - top + 10) / 10:
            return True  # pointed tower roofs
    return False


def castle_window(x, y):
    cx, ground = CASTLE
    return any(abs(x - cx - wx) < 0.8 and ground - h <= y < ground - h + 3 for wx, h in WINDOWS)


def pine(x, y):
    """Tiered conifer silhouettes standing on the near ridge."""
    for tx, h in PINES:
        d = y - (ridge(tx, *NEAR[:2]) + 3 - h) if abs(x - tx) < h * 0.3 else -1
        if 0 <= d < h:
            tier = h / 3.0
            if abs(x - tx) < 0.33 * (d - 0.45 * (d % tier)) + 0.6:
                return True
    return False


def sky(x, y):
    t = y / HORIZON
    base = ramp([(0.0, (14, 16, 48)), (0.35, (44, 36, 96)), (0.62, (120, 64, 124)),
                 (0.82, (222, 118, 108)), (1.0, (255, 190, 120))], t)
    mx, my, mr = MOON
    d = math.hypot(x - mx, y - my)
    col = mix(base, (255, 236, 200), 0.5 * math.exp(-max(d - mr, 0) / 14.0))  # glow
    if d < mr:
        # crescent: the unlit part is the plain sky faintly tinted
        lit = math.hypot(x - mx + 7, y - my + 4) > mr * 0.92
        return (255, 246, 220) if lit else mix(base, (255, 240, 210), 0.1)
    for sx, sy, b, r in STARS:
        if (x - sx) ** 2 + (y - sy) ** 2 < r * r:
            col = mix(col, (255, 250, 235), b * (1 - y / 170))
    return col


def picture(x, y):
    col = None
    for i, (base, waves, top, foot) in enumerate(MOUNTAINS):
        top_y = ridge(x, base, waves)
        if i == 2:  # raise a mound so the castle stands on a hill, not a spike
            top_y = min(top_y, CASTLE[1] - 1 + 13 * ((x - CASTLE[0]) / 24) ** 2)
        if y >= top_y or (i == 2 and castle(x, y)):
            col = mix(top, foot, (y - base + 30) / 80)
            if i == 2 and castle_window(x, y):
                col = (255, 200, 110)
    if y >= ridge(x, *NEAR[:2]) or pine(x, y):
        col = mix(NEAR[2], NEAR[3], (y - NEAR[0]) / 40)
    return col if col is not None else sky(x, y)


# ---------------------------------------------------------------- icon

IS = 32


def rounded_box_dist(x, y, c, half, r):
    """Signed distance to a rounded square centred at (c, c)."""
    qx, qy = abs(x - c) - half + r, abs(y - c) - half + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def icon(x, y):
    d = rounded_box_dist(x, y, IS / 2, IS / 2 - 0.5, 7)
    if d > 0:
        return (255, 255, 255)
    if d > -2:
        return (40, 16, 60)  # outline
    col = mix((255, 120, 40), (214, 40, 70), y / IS)
    # play triangle, centred optically (shifted right of its bounding box)
    tx, ty = x - 11, y - 16
    if tx > 0 and abs(ty) < 8.5 - tx * 0.64:
        return (255, 255, 255)
    return col


def main():
    os.makedirs(RES, exist_ok=True)
    write_bmp(os.path.join(RES, "picture.bmp"), PW, PH, render(PW, PH, picture))
    write_ico(os.path.join(RES, "hoza.ico"), IS, render(IS, IS, icon, dither=False))


if __name__ == "__main__":
    main()
