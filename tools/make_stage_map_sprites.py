#!/usr/bin/env python3
"""Draws the sprites of the stage map and the lesson (the map's backdrop, the area and stage tiles,
the top buttons' icons, the back arrow, the flag and the pointing hand) into assets/sprites, with
the drawing helpers of make_sprites.py (signed-distance shapes, supersampled). The bow gift's
button shows the bow icon of tools/make_wheel_sprites.py.

The tiles are drawn in white and greys so that an Image colour tints them (each area has its own
colour; open stages are gold, locked ones grey).

    tools/make_stage_map_sprites.py [assets folder [sprite names...]]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402

from make_sprites import (mix, render, rgb, sd_circle, sd_polygon, sd_round_box, sd_segment,  # noqa: E402
                          solid, star_points, vgradient)


# ---- backdrop and tiles ----------------------------------------------------------------------------

def map_backdrop(w=192, h=340):
    """A morning sky over three rows of rolling hills and a far range of mountains."""
    def hills(base, amp, freq, phase):
        return lambda x, y: (base + amp * math.sin(x / w * math.pi * freq + phase)
                             + amp * 0.35 * math.sin(x / w * math.pi * freq * 2.7 + phase * 1.7)) - y

    mountains = [(0, h * 0.50), (w * 0.12, h * 0.40), (w * 0.26, h * 0.47), (w * 0.42, h * 0.34),
                 (w * 0.58, h * 0.45), (w * 0.74, h * 0.37), (w * 0.9, h * 0.46), (w, h * 0.41), (w, h), (0, h)]
    return render(w, h, [
        (lambda x, y: -1, vgradient(rgb("4fa8e8"), rgb("cdeeff"), 0, h * 0.55)),
        (lambda x, y: sd_circle(x, y, w * 0.78, h * 0.13, 17), solid(rgb("fff6c8", 0.95))),
        (lambda x, y: sd_circle(x, y, w * 0.78, h * 0.13, 30), solid(rgb("fff6c8", 0.25))),
        (lambda x, y: sd_polygon(x, y, mountains), vgradient(rgb("9cb8d6"), rgb("c6d9ea"), h * 0.34, h * 0.6)),
        (lambda x, y: hills(h * 0.56, 9, 2.2, 0.4)(x, y), vgradient(rgb("8fd16a"), rgb("62b04a"), h * 0.5, h * 0.75)),
        (lambda x, y: hills(h * 0.68, 11, 1.6, 2.1)(x, y), vgradient(rgb("6cc04c"), rgb("3f9637"), h * 0.6, h * 0.9)),
        (lambda x, y: hills(h * 0.82, 10, 1.3, 4.0)(x, y), vgradient(rgb("4aa83d"), rgb("2d7a2b"), h * 0.75, h)),
    ])


def tile(size=128, radius=28):
    """A pale rounded tile with a darker lip below and a gloss above; tinted by the Image colour."""
    s = size
    lip = 10
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, 0.5, 0.5, s - 0.5, s - 0.5, radius), solid(rgb("8a8f96"))),
        (lambda x, y: sd_round_box(x, y, 4, 4, s - 4, s - lip, radius - 4), vgradient(rgb("ffffff"), rgb("d9dde2"), 4, s - lip)),
        (lambda x, y: sd_round_box(x, y, 12, 9, s - 12, s * 0.38, radius - 12), solid((1, 1, 1, 0.35))),
    ]), [radius + 6, radius + lip, radius + 6, radius + 6]


def round_button(size=128):
    """A round button face, white to grey with a lip, tinted by the Image colour."""
    c = size / 2
    r = c - 2
    return render(size, size, [
        (lambda x, y: sd_circle(x, y, c, c, r), solid(rgb("80868d"))),
        (lambda x, y: sd_circle(x, y, c, c - 3, r - 5), vgradient(rgb("ffffff"), rgb("d6dbe1"), c - r, c + r)),
        (lambda x, y: max(sd_circle(x, y, c, c - 3, r - 12), y - c * 0.9), solid((1, 1, 1, 0.28))),
    ])


# ---- icons -----------------------------------------------------------------------------------------

def icon_gift(size=128):
    s = size
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, s * 0.14, s * 0.42, s * 0.86, s * 0.92, 10), solid(rgb("8f2319"))),
        (lambda x, y: sd_round_box(x, y, s * 0.17, s * 0.45, s * 0.83, s * 0.89, 8),
         vgradient(rgb("ff7a6b"), rgb("d8382a"), s * 0.45, s * 0.89)),
        (lambda x, y: sd_round_box(x, y, s * 0.08, s * 0.30, s * 0.92, s * 0.48, 8), solid(rgb("8f2319"))),
        (lambda x, y: sd_round_box(x, y, s * 0.11, s * 0.32, s * 0.89, s * 0.46, 6), solid(rgb("ff8e7f"))),
        (lambda x, y: sd_round_box(x, y, s * 0.43, s * 0.30, s * 0.57, s * 0.92, 2), solid(rgb("ffd23f"))),
        (lambda x, y: min(abs(sd_circle(x, y, s * 0.38, s * 0.22, s * 0.1)) - s * 0.035,
                          abs(sd_circle(x, y, s * 0.62, s * 0.22, s * 0.1)) - s * 0.035), solid(rgb("ffd23f"))),
        (lambda x, y: sd_circle(x, y, s * 0.5, s * 0.3, s * 0.06), solid(rgb("f5a000"))),
    ])


def icon_wheel(size=128):
    c = size / 2
    r = c - 6
    colours = ["e84a3c", "ffd23f", "2b8fe0", "7be05a", "e84a3c", "ffd23f", "2b8fe0", "7be05a"]
    layers = [(lambda x, y: sd_circle(x, y, c, c, r + 4), solid(rgb("5a3414")))]
    for k, colour in enumerate(colours):
        a0 = k * math.pi / 4
        a1 = a0 + math.pi / 4

        def wedge(x, y, a0=a0, a1=a1):
            ang = math.atan2(y - c, x - c) % (2 * math.pi)
            inside = a0 <= ang < a1
            return sd_circle(x, y, c, c, r - 3) if inside else 1
        layers.append((wedge, solid(rgb(colour))))
    layers += [
        (lambda x, y: abs(sd_circle(x, y, c, c, r - 1)) - 2.5, solid(rgb("ffe9a8"))),
        (lambda x, y: sd_circle(x, y, c, c, 11), solid(rgb("5a3414"))),
        (lambda x, y: sd_circle(x, y, c, c, 7), solid(rgb("ffd23f"))),
        (lambda x, y: sd_polygon(x, y, [(c - 10, 2), (c + 10, 2), (c, 22)]), solid(rgb("ffffff"))),
    ]
    return render(size, size, layers)


def icon_supply(size=128):
    s = size
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, s * 0.1, s * 0.22, s * 0.9, s * 0.9, 8), solid(rgb("5a3414"))),
        (lambda x, y: sd_round_box(x, y, s * 0.14, s * 0.26, s * 0.86, s * 0.86, 6),
         vgradient(rgb("d9a05b"), rgb("a8692e"), s * 0.26, s * 0.86)),
        (lambda x, y: min(sd_segment(x, y, s * 0.16, s * 0.28, s * 0.84, s * 0.84, 4),
                          sd_segment(x, y, s * 0.84, s * 0.28, s * 0.16, s * 0.84, 4)), solid(rgb("7a4a1c"))),
        (lambda x, y: sd_round_box(x, y, s * 0.06, s * 0.16, s * 0.94, s * 0.34, 6), solid(rgb("5a3414"))),
        (lambda x, y: sd_round_box(x, y, s * 0.1, s * 0.19, s * 0.9, s * 0.31, 4), solid(rgb("e8b470"))),
        (lambda x, y: sd_circle(x, y, s * 0.5, s * 0.56, s * 0.12), solid(rgb("ffd23f"))),
        (lambda x, y: sd_polygon(x, y, star_points(s * 0.5, s * 0.565, s * 0.09, s * 0.04)), solid(rgb("f5a000"))),
    ])


def icon_back(size=96):
    s = size
    c = s / 2
    head = [(s * 0.2, c), (s * 0.52, s * 0.2), (s * 0.52, s * 0.38), (s * 0.82, s * 0.38), (s * 0.82, s * 0.62),
            (s * 0.52, s * 0.62), (s * 0.52, s * 0.8)]
    return render(s, s, [
        (lambda x, y: sd_polygon(x, y, head) - 3, solid(rgb("1a4f8f"))),
        (lambda x, y: sd_polygon(x, y, head), solid(rgb("ffffff"))),
    ])


def icon_flag(size=96):
    s = size
    cloth = [(s * 0.3, s * 0.12), (s * 0.86, s * 0.24), (s * 0.3, s * 0.5)]
    return render(s, s, [
        (lambda x, y: sd_segment(x, y, s * 0.3, s * 0.1, s * 0.3, s * 0.9, 4), solid(rgb("4a2a10"))),
        (lambda x, y: sd_polygon(x, y, cloth) - 2, solid(rgb("8f2319"))),
        (lambda x, y: sd_polygon(x, y, cloth), vgradient(rgb("ff7a6b"), rgb("e0402e"), s * 0.12, s * 0.5)),
        (lambda x, y: sd_round_box(x, y, s * 0.14, s * 0.84, s * 0.5, s * 0.94, 4), solid(rgb("4a2a10"))),
    ])


def icon_hand(size=128):
    """A pointing hand pressing down, for the lesson's press hint."""
    s = size
    finger = (s * 0.42, s * 0.08, s * 0.56, s * 0.6)
    return render(s, s, [
        (lambda x, y: abs(sd_circle(x, y, s * 0.49, s * 0.14, s * 0.12)) - 2.5, solid((1, 1, 1, 0.8))),
        (lambda x, y: sd_round_box(x, y, *finger, s * 0.07) - 3, solid(rgb("6b3f1d"))),
        (lambda x, y: sd_round_box(x, y, s * 0.3, s * 0.42, s * 0.82, s * 0.92, s * 0.14) - 3, solid(rgb("6b3f1d"))),
        (lambda x, y: sd_round_box(x, y, *finger, s * 0.07), solid(rgb("ffd9b5"))),
        (lambda x, y: sd_round_box(x, y, s * 0.3, s * 0.42, s * 0.82, s * 0.92, s * 0.14), solid(rgb("ffd9b5"))),
        (lambda x, y: min(sd_segment(x, y, s * 0.6, s * 0.5, s * 0.6, s * 0.62, 2),
                          sd_segment(x, y, s * 0.7, s * 0.52, s * 0.7, s * 0.64, 2)), solid(rgb("d9a27a"))),
        (lambda x, y: sd_round_box(x, y, s * 0.44, s * 0.1, s * 0.54, s * 0.2, 4), solid(rgb("fff0e0"))),
    ])


SPRITES = {
    # name: (function, (width, height))
    "map_backdrop": (lambda: map_backdrop(), (192, 340)),
    "tile": (tile, (128, 128)),
    "round_button": (lambda: round_button(), (128, 128)),
    "icon_gift": (lambda: icon_gift(), (128, 128)),
    "icon_wheel": (lambda: icon_wheel(), (128, 128)),
    "icon_supply": (lambda: icon_supply(), (128, 128)),
    "icon_back": (lambda: icon_back(), (96, 96)),
    "icon_flag": (lambda: icon_flag(), (96, 96)),
    "icon_hand": (lambda: icon_hand(), (128, 128)),
}


def main():
    ms.write_sprites(SPRITES, only=set(sys.argv[2:]), samples=3)


if __name__ == "__main__":
    main()
