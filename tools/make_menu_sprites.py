#!/usr/bin/env python3
"""Draws the sprites of the main menu and its panels (top bar, settings, avatar chooser, sign-in
calendar, reward panel, daily supply, rate-us) into assets/sprites, with the drawing helpers of
make_sprites.py (signed-distance shapes, supersampled).

    tools/make_menu_sprites.py [assets folder [sprite names...]]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402

from make_sprites import (render, rgb, sd_circle, sd_polygon, sd_round_box, sd_segment, solid,  # noqa: E402
                          star_points, vgradient)


def sd_ring_arc(px, py, cx, cy, r, width, below=None):
    """A ring of radius r and half-width `width`; with `below`, only where y > below (y down)."""
    d = abs(math.hypot(px - cx, py - cy) - r) - width
    if below is not None and py < below:
        return max(d, below - py)
    return d


def sd_ellipse(px, py, cx, cy, rx, ry):
    """An approximate distance to an ellipse, good enough for filled shapes."""
    k = math.hypot((px - cx) / rx, (py - cy) / ry)
    return (k - 1) * min(rx, ry)


# ---- avatars ----------------------------------------------------------------------------------------

FACE_W, FACE_H = 180, 215


def avatar(background, skin, hair, shirt, style):
    """A cheerful archer from the shoulders up, on a two-tone background; `style` picks the hair."""
    w, h = FACE_W, FACE_H
    cx, cy, r = w / 2, h * 0.47, 50
    top, bottom = background
    layers = [
        (lambda x, y: -1, vgradient(rgb(top), rgb(bottom), 0, h)),
        (lambda x, y: sd_circle(x, y, cx, h * 0.30, 92), solid((1, 1, 1, 0.10))),
        # shoulders and neck
        (lambda x, y: sd_round_box(x, y, cx - 78, h * 0.78, cx + 78, h + 40, 44), solid(rgb(shirt))),
        (lambda x, y: sd_polygon(x, y, [(cx - 22, h * 0.78), (cx + 22, h * 0.78), (cx, h * 0.90)]),
         solid(rgb(skin))),
        (lambda x, y: sd_round_box(x, y, cx - 15, cy + 30, cx + 15, h * 0.82, 8), solid(rgb(skin))),
    ]
    # a quiver strap across the chest
    layers.append((lambda x, y: sd_segment(x, y, cx - 60, h * 0.80, cx + 48, h + 10, 7), solid(rgb("6b3f1d"))))
    if style == "hood":
        layers.append((lambda x, y: sd_circle(x, y, cx, cy - 4, r + 14), solid(rgb(hair))))
        layers.append((lambda x, y: sd_polygon(x, y, [(cx - r - 14, cy), (cx + r + 14, cy), (cx + 70, h * 0.84),
                                                        (cx - 70, h * 0.84)]), solid(rgb(hair))))
    if style == "ponytail":
        layers.append((lambda x, y: sd_ellipse(x, y, cx + 50, cy + 20, 18, 46), solid(rgb(hair))))
    layers.append((lambda x, y: sd_circle(x, y, cx, cy, r), solid(rgb(skin))))
    # ears
    layers.append((lambda x, y: min(sd_circle(x, y, cx - r + 2, cy + 4, 10), sd_circle(x, y, cx + r - 2, cy + 4, 10)),
                   solid(rgb(skin))))
    if style == "hood":
        layers.append((lambda x, y: max(sd_circle(x, y, cx, cy - 4, r + 6), -(sd_circle(x, y, cx, cy + 14, r - 2))),
                       solid(rgb(hair))))
    elif style == "ponytail":
        layers.append((lambda x, y: max(sd_circle(x, y, cx, cy - 6, r + 3), y - (cy - 12)), solid(rgb(hair))))
        layers.append((lambda x, y: sd_ellipse(x, y, cx - 18, cy - 22, 30, 16), solid(rgb(hair))))
    elif style == "headband":
        layers.append((lambda x, y: max(sd_circle(x, y, cx, cy - 4, r + 3), y - (cy - 18)), solid(rgb(hair))))
        layers.append((lambda x, y: max(sd_round_box(x, y, cx - r - 4, cy - 26, cx + r + 4, cy - 14, 4),
                                        sd_circle(x, y, cx, cy, r + 4)), solid(rgb("e84a3c"))))
        layers.append((lambda x, y: sd_polygon(x, y, [(cx + r - 4, cy - 22), (cx + r + 26, cy - 6), (cx + r + 18, cy + 2)]),
                       solid(rgb("e84a3c"))))
    elif style == "cap":
        layers.append((lambda x, y: max(sd_circle(x, y, cx, cy - 2, r + 3), y - (cy - 8)), solid(rgb(hair))))
        layers.append((lambda x, y: max(sd_circle(x, y, cx, cy - 10, r + 4), y - (cy - 20)), solid(rgb("2a86e0"))))
        layers.append((lambda x, y: sd_round_box(x, y, cx - r - 6, cy - 24, cx + r + 24, cy - 14, 5), solid(rgb("1a4f8f"))))
        layers.append((lambda x, y: sd_polygon(x, y, [(cx + 8, cy - 60), (cx + 30, cy - 86), (cx + 20, cy - 56)]),
                       solid(rgb("ffd23f"))))
    # eyes, cheeks and a smile
    eye_y = cy + 2
    layers.append((lambda x, y: min(sd_ellipse(x, y, cx - 18, eye_y, 6, 8), sd_ellipse(x, y, cx + 18, eye_y, 6, 8)),
                   solid(rgb("1b2836"))))
    layers.append((lambda x, y: min(sd_circle(x, y, cx - 16, eye_y - 3, 2.2), sd_circle(x, y, cx + 20, eye_y - 3, 2.2)),
                   solid((1, 1, 1, 0.9))))
    layers.append((lambda x, y: min(sd_circle(x, y, cx - 30, cy + 20, 8), sd_circle(x, y, cx + 30, cy + 20, 8)),
                   solid((1, 0.45, 0.45, 0.35))))
    layers.append((lambda x, y: sd_ring_arc(x, y, cx, cy + 10, 18, 2.6, below=cy + 20), solid(rgb("8a3b2a"))))
    # brows
    layers.append((lambda x, y: min(sd_segment(x, y, cx - 26, eye_y - 16, cx - 11, eye_y - 18, 2.6),
                                    sd_segment(x, y, cx + 11, eye_y - 18, cx + 26, eye_y - 16, 2.6)),
                   solid(rgb("3a2614"))))
    return render(w, h, layers)


def face_add():
    """The fifth picture before a file is chosen: a photo sign with a plus."""
    w, h = FACE_W, FACE_H
    cx, cy = w / 2, h * 0.46
    return render(w, h, [
        (lambda x, y: -1, vgradient(rgb("e9eef4"), rgb("c9d3df"), 0, h)),
        (lambda x, y: sd_round_box(x, y, cx - 52, cy - 40, cx + 52, cy + 40, 10), solid(rgb("51657a"))),
        (lambda x, y: sd_round_box(x, y, cx - 45, cy - 33, cx + 45, cy + 33, 6), solid(rgb("9fd4ff"))),
        (lambda x, y: max(sd_polygon(x, y, [(cx - 45, cy + 33), (cx - 12, cy - 6), (cx + 14, cy + 20), (cx + 26, cy + 8),
                                            (cx + 45, cy + 28), (cx + 45, cy + 33)]),
                          sd_round_box(x, y, cx - 45, cy - 33, cx + 45, cy + 33, 6)), solid(rgb("3fae2a"))),
        (lambda x, y: sd_circle(x, y, cx + 22, cy - 14, 9), solid(rgb("ffd23f"))),
        (lambda x, y: sd_circle(x, y, cx + 44, cy + 40, 22), solid(rgb("24751a"))),
        (lambda x, y: sd_circle(x, y, cx + 44, cy + 40, 19), solid(rgb("7be05a"))),
        (lambda x, y: min(sd_segment(x, y, cx + 34, cy + 40, cx + 54, cy + 40, 3.5),
                          sd_segment(x, y, cx + 44, cy + 30, cx + 44, cy + 50, 3.5)), solid((1, 1, 1, 1))),
    ])


# ---- frames, bars and switches ------------------------------------------------------------------------

def frame(colour, inner, size=96, radius=22, width=7):
    """A rounded frame with a clear middle, 9-sliced."""
    s = size
    return render(s, s, [
        (lambda x, y: max(sd_round_box(x, y, 0.5, 0.5, s - 0.5, s - 0.5, radius),
                          -sd_round_box(x, y, width, width, s - width, s - width, radius - width)), solid(rgb(inner))),
        (lambda x, y: max(sd_round_box(x, y, 2, 2, s - 2, s - 2, radius - 1.5),
                          -sd_round_box(x, y, width - 1.5, width - 1.5, s - width + 1.5, s - width + 1.5,
                                        radius - width + 1)), vgradient(rgb(colour[0]), rgb(colour[1]), 0, s)),
    ]), [radius + 4] * 4


def pill(w=96, h=64):
    """A dark capsule with a light rim for the top bar's counters, 9-sliced."""
    r = h / 2 - 1
    return render(w, h, [
        (lambda x, y: sd_round_box(x, y, 0.5, 0.5, w - 0.5, h - 0.5, r), solid(rgb("0b1620", 0.55))),
        (lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - 3, r - 3), vgradient(rgb("1f3550", 0.85), rgb("10202f", 0.85), 3, h)),
        (lambda x, y: sd_round_box(x, y, 10, 5, w - 10, h * 0.38, 8), solid((1, 1, 1, 0.10))),
    ]), [int(r) + 2, int(r) + 2, int(r) + 2, int(r) + 2]


def bar_shade(w=16, h=128, top_dark=True):
    """A vertical shade for the top and bottom bars: dark at one end, clear at the other."""
    def colour(x, y):
        t = y / h if top_dark else 1 - y / h
        return (0.04, 0.1, 0.18, 0.92 * (1 - t) ** 0.8 + 0.0)
    out = bytearray(w * h * 4)
    for y in range(h):
        for x in range(w):
            r, g, b, a = colour(x + 0.5, y + 0.5)
            i = (y * w + x) * 4
            out[i:i + 4] = bytes((round(r * 255), round(g * 255), round(b * 255), round(max(0, min(1, a)) * 255)))
    return out


def switch(on, w=128, h=64):
    r = h / 2 - 2
    knob_x = w - h / 2 if on else h / 2
    track = ("7be05a", "3fae2a") if on else ("c3ccd5", "8d98a3")
    return render(w, h, [
        (lambda x, y: sd_round_box(x, y, 1, 1, w - 1, h - 1, r), solid(rgb("24751a" if on else "5c6670"))),
        (lambda x, y: sd_round_box(x, y, 4, 4, w - 4, h - 4, r - 3), vgradient(rgb(track[0]), rgb(track[1]), 4, h)),
        (lambda x, y: sd_circle(x, y, knob_x, h / 2 + 2, r - 4), solid((0, 0, 0, 0.25))),
        (lambda x, y: sd_circle(x, y, knob_x, h / 2, r - 5), vgradient(rgb("ffffff"), rgb("dfe8f0"), 0, h)),
    ])


# ---- icons ---------------------------------------------------------------------------------------------

def icon_settings(size=128):
    s = size
    c = s / 2
    teeth = 8

    def gear(x, y):
        ang = math.atan2(y - c, x - c)
        d = math.hypot(x - c, y - c)
        tooth = 0.5 + 0.5 * math.cos(ang * teeth)
        outer = s * 0.36 + s * 0.09 * min(1.0, max(0.0, (tooth - 0.35) / 0.3))
        return max(d - outer, s * 0.15 - d)
    return render(s, s, [
        (lambda x, y: gear(x, y) - 3, solid(rgb("1b2836", 0.55))),
        (lambda x, y: gear(x, y), vgradient(rgb("ffffff"), rgb("cfd8e2"), 0, s)),
    ])


def icon_music(size=128):
    s = size
    return render(s, s, [
        (lambda x, y: min(sd_ellipse(x, y, s * 0.33, s * 0.74, s * 0.14, s * 0.11),
                          sd_ellipse(x, y, s * 0.73, s * 0.64, s * 0.14, s * 0.11),
                          sd_round_box(x, y, s * 0.40, s * 0.18, s * 0.47, s * 0.74, 2),
                          sd_round_box(x, y, s * 0.80, s * 0.10, s * 0.87, s * 0.64, 2),
                          sd_polygon(x, y, [(s * 0.40, s * 0.18), (s * 0.87, s * 0.08), (s * 0.87, s * 0.24),
                                            (s * 0.40, s * 0.34)])), solid((1, 1, 1, 1))),
    ])


def icon_sound(size=128):
    s = size
    body = [(s * 0.14, s * 0.38), (s * 0.32, s * 0.38), (s * 0.54, s * 0.18), (s * 0.54, s * 0.82),
            (s * 0.32, s * 0.62), (s * 0.14, s * 0.62)]
    return render(s, s, [
        (lambda x, y: sd_polygon(x, y, body), solid((1, 1, 1, 1))),
        (lambda x, y: max(sd_ring_arc(x, y, s * 0.52, s * 0.5, s * 0.17, 4.5), s * 0.62 - x), solid((1, 1, 1, 1))),
        (lambda x, y: max(sd_ring_arc(x, y, s * 0.52, s * 0.5, s * 0.31, 4.5), s * 0.64 - x), solid((1, 1, 1, 1))),
    ])


def icon_steady(size=128):
    s = size
    c = s / 2
    return render(s, s, [
        (lambda x, y: abs(sd_circle(x, y, c, c, s * 0.34)) - 5, solid((1, 1, 1, 1))),
        (lambda x, y: min(sd_segment(x, y, c, s * 0.06, c, s * 0.30, 4.5), sd_segment(x, y, c, s * 0.70, c, s * 0.94, 4.5),
                          sd_segment(x, y, s * 0.06, c, s * 0.30, c, 4.5), sd_segment(x, y, s * 0.70, c, s * 0.94, c, 4.5)),
         solid((1, 1, 1, 1))),
        (lambda x, y: sd_circle(x, y, c, c, 7), solid(rgb("ff6b57"))),
    ])


def icon_map(size=128):
    s = size
    panels = [[(s * 0.10, s * 0.22), (s * 0.37, s * 0.12), (s * 0.37, s * 0.80), (s * 0.10, s * 0.90)],
              [(s * 0.37, s * 0.12), (s * 0.63, s * 0.22), (s * 0.63, s * 0.90), (s * 0.37, s * 0.80)],
              [(s * 0.63, s * 0.22), (s * 0.90, s * 0.12), (s * 0.90, s * 0.80), (s * 0.63, s * 0.90)]]
    shades = ["f6e7b8", "e8d394", "f6e7b8"]
    layers = []
    for p, col in zip(panels, shades):
        layers.append((lambda x, y, p=p: sd_polygon(x, y, p) - 3, solid(rgb("7a5a1c"))))
        layers.append((lambda x, y, p=p, col=col: sd_polygon(x, y, p), solid(rgb(col))))
    route = [(s * 0.2, s * 0.74), (s * 0.34, s * 0.56), (s * 0.5, s * 0.62), (s * 0.66, s * 0.42)]
    for (ax, ay), (bx, by) in zip(route, route[1:]):
        layers.append((lambda x, y, ax=ax, ay=ay, bx=bx, by=by: sd_segment(x, y, ax, ay, bx, by, 2.5),
                       solid(rgb("c0392b", 0.8))))
    pin = (s * 0.72, s * 0.30)
    layers.append((lambda x, y: min(sd_circle(x, y, pin[0], pin[1], 12),
                                    sd_polygon(x, y, [(pin[0] - 10, pin[1] + 6), (pin[0] + 10, pin[1] + 6), (pin[0], pin[1] + 26)])),
                   solid(rgb("e84a3c"))))
    layers.append((lambda x, y: sd_circle(x, y, pin[0], pin[1], 5), solid((1, 1, 1, 1))))
    return render(s, s, layers)


def stamp_taken(size=128):
    """The "taken" mark of a sign-in day: a green seal with a tick."""
    s = size
    c = s / 2
    return render(s, s, [
        (lambda x, y: sd_circle(x, y, c, c, c - 2), solid(rgb("1a6b12", 0.95))),
        (lambda x, y: sd_circle(x, y, c, c, c - 8), vgradient(rgb("7be05a"), rgb("3fae2a"), 0, s)),
        (lambda x, y: min(sd_segment(x, y, s * 0.28, s * 0.52, s * 0.45, s * 0.68, 8),
                          sd_segment(x, y, s * 0.45, s * 0.68, s * 0.74, s * 0.34, 8)), solid((1, 1, 1, 1))),
    ])


def chest(size=160):
    """The daily supply: a wooden chest, lid open, gold inside."""
    s = size
    return render(s, s, [
        (lambda x, y: sd_ellipse(x, y, s * 0.5, s * 0.9, s * 0.42, s * 0.06), solid((0, 0, 0, 0.25))),
        (lambda x, y: sd_polygon(x, y, [(s * 0.14, s * 0.42), (s * 0.86, s * 0.42), (s * 0.80, s * 0.14), (s * 0.20, s * 0.14)]),
         solid(rgb("7a4a1c"))),
        (lambda x, y: sd_polygon(x, y, [(s * 0.18, s * 0.40), (s * 0.82, s * 0.40), (s * 0.77, s * 0.18), (s * 0.23, s * 0.18)]),
         vgradient(rgb("c8864a"), rgb("9a5e2a"), s * 0.18, s * 0.4)),
        (lambda x, y: sd_ellipse(x, y, s * 0.5, s * 0.46, s * 0.34, s * 0.10), vgradient(rgb("fff07a"), rgb("ffb000"), s * 0.36, s * 0.56)),
        (lambda x, y: min(sd_circle(x, y, s * 0.36, s * 0.40, s * 0.07), sd_circle(x, y, s * 0.56, s * 0.37, s * 0.07),
                          sd_circle(x, y, s * 0.66, s * 0.43, s * 0.06)), solid(rgb("ffd23f"))),
        (lambda x, y: sd_round_box(x, y, s * 0.12, s * 0.48, s * 0.88, s * 0.88, 8), solid(rgb("6b3f14"))),
        (lambda x, y: sd_round_box(x, y, s * 0.15, s * 0.51, s * 0.85, s * 0.85, 6), vgradient(rgb("c8864a"), rgb("8a5224"), s * 0.5, s * 0.86)),
        (lambda x, y: min(sd_round_box(x, y, s * 0.12, s * 0.60, s * 0.88, s * 0.66, 2),
                          sd_round_box(x, y, s * 0.28, s * 0.48, s * 0.34, s * 0.88, 2),
                          sd_round_box(x, y, s * 0.66, s * 0.48, s * 0.72, s * 0.88, 2)), solid(rgb("f5a000"))),
        (lambda x, y: sd_round_box(x, y, s * 0.43, s * 0.56, s * 0.57, s * 0.72, 4), solid(rgb("ffd23f"))),
        (lambda x, y: sd_circle(x, y, s * 0.5, s * 0.62, s * 0.025), solid(rgb("5a3a00"))),
    ])


def coins(count, size=128):
    """Coin icons of growing value for the reward panel: a few stacked coins, a pile, a sack."""
    s = size
    c = s / 2
    layers = []
    if count == "sack":
        layers.append((lambda x, y: min(sd_ellipse(x, y, c, s * 0.64, s * 0.36, s * 0.30),
                                        sd_polygon(x, y, [(c - 14, s * 0.34), (c + 14, s * 0.34), (c + 26, s * 0.16), (c - 26, s * 0.16)])),
                       solid(rgb("7a4a1c"))))
        layers.append((lambda x, y: sd_ellipse(x, y, c, s * 0.64, s * 0.32, s * 0.26), vgradient(rgb("d9a062"), rgb("a8703c"), s * 0.38, s * 0.9)))
        layers.append((lambda x, y: sd_round_box(x, y, c - 20, s * 0.30, c + 20, s * 0.37, 3), solid(rgb("5a3414"))))
        layers.append((lambda x, y: sd_circle(x, y, c, s * 0.66, s * 0.15), solid(rgb("b86e00"))))
        layers.append((lambda x, y: sd_circle(x, y, c, s * 0.66, s * 0.12), vgradient(rgb("ffe25a"), rgb("f5a000"), s * 0.5, s * 0.8)))
        layers.append((lambda x, y: sd_round_box(x, y, c - 3.5, s * 0.58, c + 3.5, s * 0.74, 2), solid(rgb("e09200"))))
        return render(s, s, layers)
    places = [(c - 24, s * 0.70), (c + 24, s * 0.70), (c, s * 0.50)] if count == 3 else \
        [(c - 36, s * 0.76), (c, s * 0.76), (c + 36, s * 0.76), (c - 18, s * 0.58), (c + 18, s * 0.58), (c, s * 0.40)]
    r = s * 0.2
    for px, py in places:
        layers.append((lambda x, y, px=px, py=py: sd_circle(x, y, px, py, r), solid(rgb("b86e00"))))
        layers.append((lambda x, y, px=px, py=py: sd_circle(x, y, px, py, r - 4), vgradient(rgb("ffe25a"), rgb("f5a000"), py - r, py + r)))
        layers.append((lambda x, y, px=px, py=py: sd_round_box(x, y, px - 4, py - r * 0.55, px + 4, py + r * 0.55, 3), solid(rgb("e09200"))))
    return render(s, s, layers)


def glow_tint(colour, size=128):
    c = size / 2
    out = bytearray(size * size * 4)
    r, g, b, _ = rgb(colour)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - c, y + 0.5 - c) / c
            a = max(0.0, 1 - d) ** 1.8
            i = (y * size + x) * 4
            out[i:i + 4] = bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))
    return out


def star_big(size=128):
    c = size / 2
    outer, inner = size * 0.48, size * 0.21
    pts = star_points(c, c + size * 0.03, outer, inner)
    ipts = star_points(c, c + size * 0.03, outer - 9, inner - 4)
    return render(size, size, [
        (lambda x, y: sd_polygon(x, y, pts) - 1.5, solid(rgb("b86e00"))),
        (lambda x, y: sd_polygon(x, y, ipts), vgradient(rgb("fff6a0"), rgb("ffb300"), c - outer, c + outer)),
        (lambda x, y: sd_polygon(x, y, star_points(c - 8, c - 6, outer * 0.36, inner * 0.34)), solid((1, 1, 1, 0.45))),
    ])


SPRITES = {
    # name: (function, (width, height))
    "face_1": (lambda: avatar(("7fd0ff", "2a86e0"), "f2c29b", "2f6b2a", "3fae2a", "hood"), (FACE_W, FACE_H)),
    "face_2": (lambda: avatar(("ffd0a8", "f08a1c"), "f6d3b5", "c0501e", "8e44ad", "ponytail"), (FACE_W, FACE_H)),
    "face_3": (lambda: avatar(("b8f0a0", "3fae2a"), "8d5a3b", "1b1b1b", "2a86e0", "headband"), (FACE_W, FACE_H)),
    "face_4": (lambda: avatar(("ffc9d6", "e84a6c"), "f2c29b", "e9c25a", "e84a3c", "cap"), (FACE_W, FACE_H)),
    "face_add": (face_add, (FACE_W, FACE_H)),
    "frame_white": (lambda: frame(("ffffff", "dfe8f0"), "1b2836"), (96, 96)),
    "frame_gold": (lambda: frame(("fff07a", "f5a000"), "8a5200"), (96, 96)),
    "pill": (pill, (96, 64)),
    "shade_top": (lambda: bar_shade(top_dark=True), (16, 128)),
    "shade_bottom": (lambda: bar_shade(top_dark=False), (16, 128)),
    "switch_on": (lambda: switch(True), (128, 64)),
    "switch_off": (lambda: switch(False), (128, 64)),
    "icon_settings": (icon_settings, (128, 128)),
    "icon_music": (icon_music, (128, 128)),
    "icon_sound": (icon_sound, (128, 128)),
    "icon_steady": (icon_steady, (128, 128)),
    "icon_map": (icon_map, (128, 128)),
    "stamp_taken": (stamp_taken, (128, 128)),
    "chest": (chest, (160, 160)),
    "coins_few": (lambda: coins(3), (128, 128)),
    "coins_pile": (lambda: coins(6), (128, 128)),
    "coins_sack": (lambda: coins("sack"), (128, 128)),
    "glow_gold": (lambda: glow_tint("ffd23f"), (128, 128)),
    "glow_blue": (lambda: glow_tint("63c2ff"), (128, 128)),
    "glow_green": (lambda: glow_tint("7be05a"), (128, 128)),
    "star_big": (star_big, (128, 128)),
}


def main():
    ms.write_sprites(SPRITES, only=set(sys.argv[2:]), samples=3)


if __name__ == "__main__":
    main()
