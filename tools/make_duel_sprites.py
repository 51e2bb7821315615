#!/usr/bin/env python3
"""Draws the duel's sprites into assets/sprites with the drawing helpers of make_sprites.py and the
avatar of make_menu_sprites.py: the AI archer's portrait (face_ai, the size of the avatars) and the
crossed arrows of the main menu's Duel button (icon_duel).

    tools/make_duel_sprites.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_sprites as ms  # noqa: E402

from make_menu_sprites import FACE_H, FACE_W, avatar  # noqa: E402
from make_sprites import render, rgb, sd_polygon, sd_segment, solid  # noqa: E402


def face_ai():
    """The rival: a hooded archer in plum on a red background."""
    return avatar(("ff8a7a", "b3261e"), "e0b088", "3b2447", "5b2c6f", "hood")


def icon_duel(size=128):
    """Two arrows crossed, heads up."""
    s = size
    layers = []
    for (ax, ay), (bx, by) in (((s * 0.18, s * 0.86), (s * 0.78, s * 0.22)),
                               ((s * 0.82, s * 0.86), (s * 0.22, s * 0.22))):
        dx, dy = bx - ax, by - ay
        length = (dx * dx + dy * dy) ** 0.5
        ux, uy = dx / length, dy / length   # along the arrow, toward the head
        nx, ny = -uy, ux                    # across it
        head = [(bx + ux * s * 0.12, by + uy * s * 0.12), (bx + nx * s * 0.08, by + ny * s * 0.08),
                (bx - nx * s * 0.08, by - ny * s * 0.08)]
        fletch = [(ax + ux * s * 0.16 + nx * s * 0.07, ay + uy * s * 0.16 + ny * s * 0.07),
                  (ax + nx * s * 0.07, ay + ny * s * 0.07), (ax - nx * s * 0.07, ay - ny * s * 0.07),
                  (ax + ux * s * 0.16 - nx * s * 0.07, ay + uy * s * 0.16 - ny * s * 0.07),
                  (ax + ux * s * 0.22, ay + uy * s * 0.22)]
        edge = rgb("3a1a0a")
        layers.append((lambda x, y, a=(ax, ay), b=(bx, by): sd_segment(x, y, a[0], a[1], b[0], b[1], 7.5), solid(edge)))
        layers.append((lambda x, y, p=head: sd_polygon(x, y, p) - 3, solid(edge)))
        layers.append((lambda x, y, p=fletch: sd_polygon(x, y, p) - 3, solid(edge)))
        layers.append((lambda x, y, a=(ax, ay), b=(bx, by): sd_segment(x, y, a[0], a[1], b[0], b[1], 4.5),
                       solid(rgb("f2c46d"))))
        layers.append((lambda x, y, p=head: sd_polygon(x, y, p), solid(rgb("e9eef2"))))
        layers.append((lambda x, y, p=fletch: sd_polygon(x, y, p), solid(rgb("e84a3c"))))
    return render(s, s, layers)


SPRITES = {
    "face_ai": (face_ai, (FACE_W, FACE_H)),
    "icon_duel": (icon_duel, (128, 128)),
}


def main():
    ms.write_sprites(SPRITES, samples=3)


if __name__ == "__main__":
    main()
