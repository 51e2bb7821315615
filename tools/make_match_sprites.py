#!/usr/bin/env python3
"""Draws the sprites of the match screens (title, HUD, result screens, offers) into assets/sprites,
with the drawing helpers of make_sprites.py (signed-distance shapes, supersampled).

    tools/make_match_sprites.py [assets folder [sprite names...]]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402

from make_sprites import (mix, render, rgb, sd_circle, sd_polygon, sd_round_box, sd_segment,  # noqa: E402
                          solid, star_points, vgradient)


def clamp01(v):
    return max(0.0, min(1.0, v))


def field(width, height, colour):
    """A picture whose every pixel comes from colour(x, y) -> (r, g, b, a), without shapes."""
    out = bytearray(width * height * 4)
    for y in range(height):
        for x in range(width):
            r, g, b, a = colour(x + 0.5, y + 0.5)
            i = (y * width + x) * 4
            out[i:i + 4] = bytes((round(clamp01(r) * 255), round(clamp01(g) * 255), round(clamp01(b) * 255),
                                  round(clamp01(a) * 255)))
    return out


# ---- backgrounds and overlays ---------------------------------------------------------------------

def sky_gradient(w=16, h=512):
    stops = [(0.0, rgb("0d2a57")), (0.45, rgb("1f6fb8")), (0.78, rgb("7cc3ef")), (1.0, rgb("d9f1ff"))]

    def colour(x, y):
        t = y / h
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                return mix(c0, c1, (t - t0) / (t1 - t0))
        return stops[-1][1]
    return field(w, h, colour)


def vignette_red(size=256):
    c = size / 2

    def colour(x, y):
        d = math.hypot((x - c) / c, (y - c) / c)  # 0 in the middle, ~1.41 in the corners
        a = clamp01((d - 0.55) / 0.6) ** 1.6 * 0.9
        return (0.86, 0.06, 0.04, a)
    return field(size, size, colour)


def glow(size=256):
    c = size / 2

    def colour(x, y):
        d = math.hypot(x - c, y - c) / c
        return (1, 1, 1, clamp01(1 - d) ** 2)
    return field(size, size, colour)


def rays(size=256, count=14):
    c = size / 2

    def colour(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy) / c
        ang = math.atan2(dy, dx)
        band = 0.5 + 0.5 * math.cos(ang * count)
        a = clamp01((band - 0.35) / 0.3) * clamp01(1 - d) ** 1.2 * clamp01(d * 4)
        return (1, 0.95, 0.7, a * 0.85)
    return field(size, size, colour)


# ---- pictures --------------------------------------------------------------------------------------

def target_board(size=512):
    c = size / 2
    r = c - 10
    rings = [("f2f2f2", "9aa5b1"), ("f2f2f2", "9aa5b1"), ("25292e", "5c6670"), ("25292e", "5c6670"),
             ("2b8fe0", "1a5f9c"), ("2b8fe0", "1a5f9c"), ("e84a3c", "a0281d"), ("e84a3c", "a0281d"),
             ("ffd23f", "c08a00"), ("ffd23f", "c08a00")]
    layers = [(lambda x, y: sd_circle(x, y, c + 6, c + 10, r), solid((0, 0, 0, 0.28)))]
    for k, (fill, line) in enumerate(rings):
        rr = r * (1 - k / len(rings))
        layers.append((lambda x, y, rr=rr: sd_circle(x, y, c, c, rr), solid(rgb(line))))
        layers.append((lambda x, y, rr=rr: sd_circle(x, y, c, c, rr - 2.5), solid(rgb(fill))))
    layers.append((lambda x, y: sd_circle(x, y, c, c, 5), solid(rgb("3a2a00"))))
    # An arrow struck just off the centre, coming from the lower right.
    tip = (c + 14, c - 8)
    tail = (c + r * 0.95, c + r * 0.8)
    layers.append((lambda x, y: sd_segment(x, y, tip[0], tip[1], tail[0], tail[1], 6), solid(rgb("6b3f1d"))))
    layers.append((lambda x, y: sd_segment(x, y, tip[0], tip[1], tail[0], tail[1], 3.5), solid(rgb("a8703c"))))
    fx, fy = tail
    ux, uy = (tip[0] - tail[0]), (tip[1] - tail[1])
    n = math.hypot(ux, uy)
    ux, uy = ux / n, uy / n
    for k in range(3):
        bx, by = fx + ux * (10 + k * 16), fy + uy * (10 + k * 16)
        for side in (-1, 1):
            px, py = bx - uy * side * 22 - ux * 10, by + ux * side * 22 - uy * 10
            layers.append((lambda x, y, bx=bx, by=by, px=px, py=py: sd_segment(x, y, bx, by, px, py, 4),
                           solid(rgb("e84a3c") if k % 2 == 0 else rgb("f2f2f2"))))
    return render(size, size, layers)


def result_stars(filled, w=512, h=220):
    """Three stars in an arc, the middle one larger; the first `filled` (left, middle, right) gold."""
    places = [(w * 0.2, h * 0.62, 78), (w * 0.5, h * 0.46, 100), (w * 0.8, h * 0.62, 78)]
    layers = []
    for k, (cx, cy, outer) in enumerate(places):
        inner = outer * 0.45
        pts = star_points(cx, cy, outer, inner)
        ipts = star_points(cx, cy, outer - 10, inner - 4)
        gold = k < filled
        layers.append((lambda x, y, pts=pts: sd_polygon(x, y, pts) - 2, solid(rgb("9c5c00" if gold else "4e5862"))))
        if gold:
            layers.append((lambda x, y, ipts=ipts: sd_polygon(x, y, ipts),
                           vgradient(rgb("fff07a"), rgb("ffb000"), cy - outer, cy + outer)))
            hpts = star_points(cx - outer * 0.12, cy - outer * 0.15, outer * 0.35, outer * 0.16)
            layers.append((lambda x, y, hpts=hpts: sd_polygon(x, y, hpts), solid((1, 1, 1, 0.35))))
        else:
            layers.append((lambda x, y, ipts=ipts: sd_polygon(x, y, ipts),
                           vgradient(rgb("c3ccd5"), rgb("8d98a3"), cy - outer, cy + outer)))
    return render(w, h, layers)


def wind_dial(size=160):
    c = size / 2
    r = c - 3
    layers = [
        (lambda x, y: sd_circle(x, y, c, c, r), solid(rgb("0b1620", 0.75))),
        (lambda x, y: abs(sd_circle(x, y, c, c, r - 6)) - 2, solid((1, 1, 1, 0.85))),
    ]
    for k in range(12):
        ang = k * math.pi / 6
        long = k % 3 == 0
        a0 = r - (22 if long else 14)
        x0, y0 = c + math.cos(ang) * a0, c + math.sin(ang) * a0
        x1, y1 = c + math.cos(ang) * (r - 9), c + math.sin(ang) * (r - 9)
        layers.append((lambda x, y, x0=x0, y0=y0, x1=x1, y1=y1, w=(2.5 if long else 1.5):
                       sd_segment(x, y, x0, y0, x1, y1, w), solid((1, 1, 1, 0.8))))
    return render(size, size, layers)


def wind_arrow(size=128):
    """A white arrow pointing up, for the wind panel."""
    s = size
    head = [(s * 0.5, s * 0.06), (s * 0.86, s * 0.46), (s * 0.62, s * 0.46), (s * 0.62, s * 0.94),
            (s * 0.38, s * 0.94), (s * 0.38, s * 0.46), (s * 0.14, s * 0.46)]
    return render(s, s, [
        (lambda x, y: sd_polygon(x, y, head) - 3, solid(rgb("0b1620", 0.6))),
        (lambda x, y: sd_polygon(x, y, head), vgradient(rgb("ffffff"), rgb("cfe8ff"), s * 0.06, s * 0.94)),
    ])


def icon_pause(size=128):
    s = size
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, s * 0.26, s * 0.2, s * 0.43, s * 0.8, 7), solid((1, 1, 1, 1))),
        (lambda x, y: sd_round_box(x, y, s * 0.57, s * 0.2, s * 0.74, s * 0.8, 7), solid((1, 1, 1, 1))),
    ])


def icon_video(size=128):
    s = size
    tri = [(s * 0.42, s * 0.36), (s * 0.42, s * 0.68), (s * 0.68, s * 0.52)]
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, s * 0.1, s * 0.2, s * 0.9, s * 0.84, 14), solid(rgb("1b2836"))),
        (lambda x, y: sd_round_box(x, y, s * 0.15, s * 0.25, s * 0.85, s * 0.79, 10),
         vgradient(rgb("ffffff"), rgb("dfe8f0"), s * 0.25, s * 0.79)),
        (lambda x, y: sd_polygon(x, y, tri) - 3, solid(rgb("3fae2a"))),
    ])


def icon_close(size=96):
    s = size
    c = s / 2
    k = s * 0.2
    return render(s, s, [
        (lambda x, y: sd_circle(x, y, c, c, c - 1), solid(rgb("8f2319"))),
        (lambda x, y: sd_circle(x, y, c, c - 2, c - 5), vgradient(rgb("ff7a6b"), rgb("e0402e"), 5, s - 5)),
        (lambda x, y: min(sd_segment(x, y, c - k, c - k, c + k, c + k, 6),
                          sd_segment(x, y, c - k, c + k, c + k, c - k, 6)), solid((1, 1, 1, 1))),
    ])


def icon_tick(size=96):
    s = size
    return render(s, s, [
        (lambda x, y: min(sd_segment(x, y, s * 0.18, s * 0.52, s * 0.42, s * 0.76, 9),
                          sd_segment(x, y, s * 0.42, s * 0.76, s * 0.84, s * 0.24, 9)), solid(rgb("1a6b12"))),
        (lambda x, y: min(sd_segment(x, y, s * 0.18, s * 0.52, s * 0.42, s * 0.76, 5.5),
                          sd_segment(x, y, s * 0.42, s * 0.76, s * 0.84, s * 0.24, 5.5)), solid(rgb("7be05a"))),
    ])


def spark(size=64):
    c = size / 2
    pts = []
    for k in range(8):
        ang = -math.pi / 2 + k * math.pi / 4
        r = c - 2 if k % 2 == 0 else c * 0.22
        pts.append((c + r * math.cos(ang), c + r * math.sin(ang)))
    return render(size, size, [(lambda x, y: sd_polygon(x, y, pts), solid((1, 1, 1, 1)))])


def bar_round(w=64, h=32):
    r = h / 2 - 1
    return render(w, h, [(lambda x, y: sd_round_box(x, y, 0.5, 0.5, w - 0.5, h - 0.5, r), solid((1, 1, 1, 1)))]), \
        [int(r) + 1, int(r) + 1, int(r) + 1, int(r) + 1]


def ribbon(w=320, h=96):
    """A red ribbon with folded tails; 9-sliced so that it stretches in width."""
    body = [(36, 8), (w - 36, 8), (w - 36, h - 22), (36, h - 22)]
    tail_l = [(0, 26), (44, 26), (44, h - 4), (0, h - 4), (16, (26 + h - 4) / 2)]
    tail_r = [(w, 26), (w - 44, 26), (w - 44, h - 4), (w, h - 4), (w - 16, (26 + h - 4) / 2)]
    fold_l = [(36, h - 22), (44, h - 22), (44, h - 4)]
    fold_r = [(w - 36, h - 22), (w - 44, h - 22), (w - 44, h - 4)]
    return render(w, h, [
        (lambda x, y: sd_polygon(x, y, tail_l), solid(rgb("a32a1e"))),
        (lambda x, y: sd_polygon(x, y, tail_r), solid(rgb("a32a1e"))),
        (lambda x, y: sd_polygon(x, y, fold_l), solid(rgb("6b160e"))),
        (lambda x, y: sd_polygon(x, y, fold_r), solid(rgb("6b160e"))),
        (lambda x, y: sd_polygon(x, y, body), vgradient(rgb("ff6b57"), rgb("d8382a"), 8, h - 22)),
        (lambda x, y: sd_round_box(x, y, 40, 12, w - 40, 22, 4), solid((1, 1, 1, 0.22))),
    ]), [60, 4, 60, 4]


def bar_frame(w=64, h=32):
    r = h / 2 - 1
    return render(w, h, [(lambda x, y: abs(sd_round_box(x, y, 2, 2, w - 2, h - 2, r - 1.5)) - 1.5,
                          solid((1, 1, 1, 1)))]), [int(r) + 1, int(r) + 1, int(r) + 1, int(r) + 1]


def icon_arrows(size=128):
    """Three arrows fanned out: the arrow supply icon."""
    s = size
    layers = []
    for k, ang in enumerate((-0.42, 0.0, 0.42)):
        ux, uy = math.sin(ang), -math.cos(ang)  # toward the tip (y down)
        bx, by = s * 0.5 + math.sin(ang) * s * 0.16, s * 0.9
        tx, ty = bx + ux * s * 0.66, by + uy * s * 0.66
        px, py = -uy, ux
        layers.append((lambda x, y, bx=bx, by=by, tx=tx, ty=ty: sd_segment(x, y, bx, by, tx, ty, 4.5),
                       solid(rgb("5a3414"))))
        layers.append((lambda x, y, bx=bx, by=by, tx=tx, ty=ty: sd_segment(x, y, bx, by, tx, ty, 2.5),
                       solid(rgb("c08040"))))
        head = [(tx + ux * 16, ty + uy * 16), (tx + px * 9, ty + py * 9), (tx - px * 9, ty - py * 9)]
        layers.append((lambda x, y, head=head: sd_polygon(x, y, head) - 1.5, solid(rgb("3d4650"))))
        layers.append((lambda x, y, head=head: sd_polygon(x, y, head), solid(rgb("b8c4cf"))))
        for j in range(2):
            fx, fy = bx + ux * (8 + 12 * j), by + uy * (8 + 12 * j)
            for side in (-1, 1):
                ex, ey = fx + px * side * 12 - ux * 8, fy + py * side * 12 - uy * 8
                layers.append((lambda x, y, fx=fx, fy=fy, ex=ex, ey=ey: sd_segment(x, y, fx, fy, ex, ey, 3.5),
                               solid(rgb("e84a3c"))))
    return render(s, s, layers)


SPRITES = {
    # name: (function, (width, height))
    "sky_gradient": (lambda: sky_gradient(), (16, 512)),
    "vignette_red": (lambda: vignette_red(), (256, 256)),
    "glow": (lambda: glow(), (256, 256)),
    "rays": (lambda: rays(), (256, 256)),
    "target_board": (lambda: target_board(), (512, 512)),
    "result_stars1": (lambda: result_stars(1), (512, 220)),
    "result_stars2": (lambda: result_stars(2), (512, 220)),
    "result_stars3": (lambda: result_stars(3), (512, 220)),
    "wind_dial": (lambda: wind_dial(), (160, 160)),
    "wind_arrow": (lambda: wind_arrow(), (128, 128)),
    "icon_pause": (lambda: icon_pause(), (128, 128)),
    "icon_video": (lambda: icon_video(), (128, 128)),
    "icon_close": (lambda: icon_close(), (96, 96)),
    "icon_tick": (lambda: icon_tick(), (96, 96)),
    "spark": (lambda: spark(), (64, 64)),
    "bar_round": (bar_round, (64, 32)),
    "bar_frame": (bar_frame, (64, 32)),
    "icon_arrows": (lambda: icon_arrows(), (128, 128)),
    "ribbon": (ribbon, (320, 96)),
}


def main():
    ms.write_sprites(SPRITES, only=set(sys.argv[2:]), samples=3)


if __name__ == "__main__":
    main()
