#!/usr/bin/env python3
"""Draws the sprites of the challenge map into assets/sprites, with the drawing helpers of
make_sprites.py: the ground the long map is tiled with (light greys, so that the map's tint colours
it), the six looks of a mission button (next, cleared and not yet open; round for a normal mission,
a six-sided badge for a hard one) and the player's face marker.

    tools/make_challenge_map_sprites.py [assets folder [sprite names...]]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402

from make_sprites import mix, render, rgb, sd_circle, sd_polygon, sd_segment, solid, vgradient  # noqa: E402

GROUND = 128


def wrapped(d, period=GROUND):
    d = abs(d) % period
    return min(d, period - d)


def ground():
    """A seamless tile of pale meadow: soft patches, tufts and a few flowers, all in greys."""
    s = GROUND
    tau = 2 * math.pi

    def base(x, y):
        v = (0.9 + 0.035 * math.sin(tau * x / s * 2 + 0.6) * math.cos(tau * y / s * 3)
             + 0.025 * math.sin(tau * (x + y) / s * 3 + 1.3))
        return (v, v, v, 1.0)

    def dot(cx, cy, r):
        return lambda x, y: math.hypot(wrapped(x - cx), wrapped(y - cy)) - r

    def tuft(cx, cy):
        def sdf(x, y):
            dx, dy = wrapped(x - cx), wrapped(y - cy)
            sx = 1 if (x - cx) % s < s / 2 else -1
            px, py = dx * sx, (y - cy) % s if (y - cy) % s < s / 2 else (y - cy) % s - s
            return min(sd_segment(px, py, 0, 0, -5, -9, 1.2), sd_segment(px, py, 0, 0, 0, -11, 1.2),
                       sd_segment(px, py, 0, 0, 5, -9, 1.2))
        return sdf

    layers = [(lambda x, y: -1, base)]
    for cx, cy in ((22, 30), (84, 18), (60, 76), (110, 100), (14, 108)):
        layers.append((tuft(cx, cy), solid((0.74, 0.74, 0.74, 1))))
    for cx, cy, r in ((44, 54, 3.2), (100, 58, 2.6), (30, 88, 2.4), (78, 118, 3.0)):
        layers.append((dot(cx, cy, r + 2.2), solid((1, 1, 1, 0.9))))
        layers.append((dot(cx, cy, r * 0.55), solid((0.8, 0.8, 0.8, 1))))
    return render(s, s, layers)


def hexagon(cx, cy, r):
    return [(cx + r * math.cos(math.pi / 6 + k * math.pi / 3), cy + r * math.sin(math.pi / 6 + k * math.pi / 3))
            for k in range(6)]


def badge(size, hard, rim, top, bottom, ring=None):
    """A mission button: a coloured face with a rim and a gloss; round, or six-sided when hard."""
    c = size / 2
    if hard:
        outer, inner = hexagon(c, c, c - 1), hexagon(c, c, c - 7)
        shape = lambda pts: (lambda x, y: sd_polygon(x, y, pts))  # noqa: E731
        rim_sdf, face_sdf = shape(outer), shape(inner)
    else:
        rim_sdf = lambda x, y: sd_circle(x, y, c, c, c - 1)  # noqa: E731
        face_sdf = lambda x, y: sd_circle(x, y, c, c, c - 7)  # noqa: E731
    layers = [(rim_sdf, solid(rgb(rim))), (face_sdf, vgradient(rgb(top), rgb(bottom), 6, size - 6))]
    if ring:
        layers.append((lambda x, y: abs(face_sdf(x, y) + 5) - 1.6, solid(rgb(ring, 0.9))))
    layers.append((lambda x, y: sd_circle(x, y, c, c * 0.62, c * 0.55) if y < c * 0.8 else 1,
                   solid((1, 1, 1, 0.22))))
    return render(size, size, layers)


def face(w=104, h=124):
    """The player's marker: a round smiling face in a white pin that points down at the mission."""
    cx, cy, r = w / 2, w / 2, w / 2 - 3
    tail = [(cx - 20, cy + r - 10), (cx + 20, cy + r - 10), (cx, h - 2)]
    skin = rgb("ffd2a6")
    return render(w, h, [
        (lambda x, y: min(sd_circle(x, y, cx, cy, r), sd_polygon(x, y, tail)), solid(rgb("3a2a1e"))),
        (lambda x, y: min(sd_circle(x, y, cx, cy, r - 4), sd_polygon(x, y, tail) + 4), solid(rgb("ffffff"))),
        (lambda x, y: sd_circle(x, y, cx, cy, r - 11), vgradient(skin, rgb("f0a874"), cy - r, cy + r)),
        (lambda x, y: sd_circle(x, y, cx, cy - r * 0.55, r * 0.62) if y < cy - r * 0.25 else 1, solid(rgb("6b3f1d"))),
        (lambda x, y: sd_circle(x, y, cx - 13, cy + 2, 4.5), solid(rgb("2b1d14"))),
        (lambda x, y: sd_circle(x, y, cx + 13, cy + 2, 4.5), solid(rgb("2b1d14"))),
        (lambda x, y: (abs(sd_circle(x, y, cx, cy + 6, 15)) - 2.2) if y > cy + 12 else 1, solid(rgb("a0402a"))),
        (lambda x, y: sd_circle(x, y, cx - 24, cy + 14, 6), solid(mix(skin, rgb("ff7b7b"), 0.6)[:3] + (0.7,))),
        (lambda x, y: sd_circle(x, y, cx + 24, cy + 14, 6), solid(mix(skin, rgb("ff7b7b"), 0.6)[:3] + (0.7,))),
    ])


SPRITES = {
    # name: (function, (width, height))
    "challenge_ground": (ground, (GROUND, GROUND)),
    "challenge_new_normal": (lambda: badge(112, False, "8a4b00", "ffe36b", "f5a000", ring="ffffff"), (112, 112)),
    "challenge_new_hard": (lambda: badge(124, True, "6e0d0d", "ff6b5a", "c0211a", ring="ffd23f"), (124, 124)),
    "challenge_pass_normal": (lambda: badge(100, False, "123a66", "6cc3ff", "2a78d6"), (100, 100)),
    "challenge_pass_hard": (lambda: badge(112, True, "4a0a10", "e8574a", "9c1b22"), (112, 112)),
    "challenge_lock_normal": (lambda: badge(88, False, "4a525c", "c9d0d8", "8c96a3"), (88, 88)),
    "challenge_lock_hard": (lambda: badge(100, True, "4a525c", "d8c2c2", "9a8686"), (100, 100)),
    "challenge_face": (face, (104, 124)),
}


def main():
    ms.write_sprites(SPRITES, only=set(sys.argv[2:]), samples=3)


if __name__ == "__main__":
    main()
