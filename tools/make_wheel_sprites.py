#!/usr/bin/env python3
"""Draws the luck wheel's sprites and the bow icon into assets/sprites: the wheel's face with its six
prize sectors (sector a centred a x 60 degrees counter-clockwise from the top, the pointer's place),
the golden rim with its bulbs, the pointer, the hub, the light that frames a won sector, and the bow
icon of the bow prize and the gift panels. One sample per pixel with the edge smoothed over a pixel,
so the tool runs in seconds.

    tools/make_wheel_sprites.py [assets folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from asset_files import assets_folder, write_png  # noqa: E402
from make_sprites import mix, rgb, sd_circle, sd_polygon, sd_segment, star_points  # noqa: E402

# The sector colours, by prize: bow, 1 diamond, 2000 coins, arrow, 2 diamonds, 500 coins.
SECTORS = ["8e44ec", "2e9bf0", "ff9f1c", "3fbf4a", "ef4f9a", "17b8a6"]


def clamp01(v):
    return max(0.0, min(1.0, v))


def cover(d):
    """The share of a pixel inside a shape whose signed distance at the pixel's centre is d."""
    return clamp01(0.5 - d)


def over(dst, src):
    """src over dst, both (r, g, b, a) straight alpha."""
    sa = src[3]
    if sa <= 0:
        return dst
    da = dst[3] * (1 - sa)
    a = sa + da
    return tuple((src[i] * sa + dst[i] * da) / a for i in range(3)) + (a,)


def paint(w, h, pixel):
    """pixel(x, y) -> (r, g, b, a) at the pixel's centre, x right and y down from the top left."""
    out = bytearray(w * h * 4)
    i = 0
    for y in range(h):
        for x in range(w):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            if a > 0:
                out[i] = round(clamp01(r) * 255)
                out[i + 1] = round(clamp01(g) * 255)
                out[i + 2] = round(clamp01(b) * 255)
                out[i + 3] = round(clamp01(a) * 255)
            i += 4
    return out


def layered(w, h, layers):
    """layers: (sdf(x, y), colour(x, y)) painted in order with their edges smoothed."""
    def pixel(x, y):
        c = (0.0, 0.0, 0.0, 0.0)
        for sdf, colour in layers:
            k = cover(sdf(x, y))
            if k > 0:
                r, g, b, a = colour(x, y)
                c = over(c, (r, g, b, a * k))
        return c
    return paint(w, h, pixel)


def ccw_from_top(dx, dy_down):
    """Degrees counter-clockwise (as seen) from straight up, in [0, 360)."""
    return math.degrees(math.atan2(-dx, -dy_down)) % 360


# ---- the wheel -------------------------------------------------------------------------------------

def wheel_face(size=600):
    c = size / 2
    R = c - 1
    border = R * 0.045
    colours = [rgb(h) for h in SECTORS]
    white = (1, 1, 1, 1)
    gold, gold_dark = rgb("ffd23f"), rgb("b36b00")

    def pixel(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d > R + 1:
            return (0, 0, 0, 0)
        ang = ccw_from_top(dx, dy)
        sector = int(((ang + 30) % 360) // 60)
        base = colours[sector]
        v = d / R
        light = mix(base, white, 0.45)
        col = mix(light, base, clamp01(v ** 0.7))
        # A soft sheen across the top half of each sector's outer part.
        col = mix(col, white, 0.12 * clamp01(1 - abs(v - 0.78) / 0.12))
        # White separators along the sector edges.
        off = ((ang + 30) % 60) - 30                    # degrees from the sector's middle
        edge = (30 - abs(off)) * math.pi / 180 * d      # distance to the nearest edge ray
        k = cover(edge - 2.2) if d > R * 0.12 else 0.0
        col = over(col, (1, 1, 1, k))
        # The border ring: gold, with a dark line on each side.
        ring = abs(d - (R - border / 2)) - border / 2
        col = over(col, mix(gold, gold_dark, clamp01((d - (R - border)) / border))[:3] + (cover(ring),))
        col = over(col, gold_dark[:3] + (cover(abs(d - (R - border)) - 1.2),))
        return col[:3] + (col[3] * cover(d - R),)
    return paint(size, size, pixel)


def wheel_rim(size=680, face=300, bulbs=16):
    """The ring around the face; `face` is the face's radius in this sprite's pixels (the face is
    laid over the ring's inner part)."""
    c = size / 2
    R = c - 2
    ri = face - 16
    gold_hi, gold, gold_lo = rgb("fff1a8"), rgb("ffc93c"), rgb("c47a00")
    mid = (face + R) / 2
    bulb_r = (R - face) * 0.27

    def pixel(x, y):
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        if d < ri - 2 or d > R + 2:
            return (0, 0, 0, 0)
        t = clamp01((d - ri) / (R - ri))
        # Lit from the top: lighter on the upper half.
        shade = 0.5 - 0.5 * (dy / max(d, 1))
        col = mix(mix(gold_lo, gold, clamp01(1 - abs(t - 0.5) * 2)), gold_hi, 0.35 * shade)
        col = col[:3] + (cover(ri - d) * cover(d - R),)
        # Dark outlines on both edges.
        line = min(abs(d - ri), abs(d - R)) - 1.5
        col = over(col, rgb("7a4300")[:3] + (cover(line) * col[3],))
        # Bulbs: white and warm by turns, each with a glow.
        ang = ccw_from_top(dx, dy)
        step = 360 / bulbs
        k = round(ang / step) % bulbs
        ba = math.radians(k * step)
        bx, by = c - mid * math.sin(ba), c - mid * math.cos(ba)
        bd = math.hypot(x - bx, y - by)
        warm = k % 2 == 1
        bulb = rgb("fff6c8") if warm else (1, 1, 1, 1)
        col = over(col, (1, 0.95, 0.7, 0.7 * clamp01(1 - bd / (bulb_r * 2.4)) ** 2))
        col = over(col, mix(bulb, rgb("ffb300") if warm else rgb("bfe6ff"), clamp01(bd / bulb_r) ** 2)[:3]
                   + (cover(bd - bulb_r),))
        return col
    return paint(size, size, pixel)


def wheel_pointer(w=120, h=156):
    cx, cy, r = w / 2, 52, 42
    tip = (cx, h - 4)

    def shape(grow):
        return lambda x, y: min(sd_circle(x, y, cx, cy, r + grow),
                                sd_polygon(x, y, [(cx - r * 0.82 - grow, cy + 18), (cx + r * 0.82 + grow, cy + 18),
                                                  (tip[0], tip[1] + grow)]) - grow * 0.3)
    return layered(w, h, [
        (shape(3), lambda x, y: rgb("7a1a10")),
        (shape(0), lambda x, y: mix(rgb("ff6b57"), rgb("c92a1c"), clamp01((y - 10) / (h - 20)))),
        (lambda x, y: sd_circle(x, y, cx, cy, 17), lambda x, y: rgb("ffd23f")),
        (lambda x, y: sd_circle(x, y, cx - 6, cy - 7, 6), lambda x, y: (1, 1, 1, 0.7)),
    ])


def wheel_hub(size=180):
    c = size / 2
    star = star_points(c, c + 3, size * 0.26, size * 0.11)
    return layered(size, size, [
        (lambda x, y: sd_circle(x, y, c, c, c - 2), lambda x, y: rgb("8a5200")),
        (lambda x, y: sd_circle(x, y, c, c, c - 7),
         lambda x, y: mix(rgb("fff0a0"), rgb("e09a00"), clamp01((y - 8) / (size - 16)))),
        (lambda x, y: sd_circle(x, y, c, c, c * 0.7), lambda x, y: mix(rgb("ff6b57"), rgb("b3261a"), clamp01(y / size))),
        (lambda x, y: sd_polygon(x, y, star), lambda x, y: rgb("ffffff")),
    ])


def wheel_light(size=300):
    """A 60-degree wedge from the bottom middle (the wheel's centre) up to the rim."""
    cx, cy = size / 2, size
    R = size - 2

    def pixel(x, y):
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        ang = math.degrees(math.atan2(dx, -dy))  # from straight up, either way
        if d > R + 2 or abs(ang) > 32:
            return (0, 0, 0, 0)
        side = (30 - abs(ang)) * math.pi / 180 * d  # distance to the nearer edge ray
        inside = cover(-side) * cover(d - R)
        edge = max(cover(abs(side) - 4), cover(abs(d - R + 3) - 3)) * inside
        fill = 0.32 * clamp01((d - R * 0.18) / (R * 0.5)) * inside
        a = max(edge * 0.95, fill)
        return (1, 0.92, 0.5, a)
    return paint(size, size, pixel)


# ---- the bow icon ----------------------------------------------------------------------------------

def icon_bow(size=128):
    """A bow with an arrow on the string, drawn across the icon from bottom left to top right."""
    s = size
    c = s / 2
    cos45 = math.sqrt(0.5)

    def local(x, y):
        # The bow's frame: u along the arrow (towards the top right), v across it.
        dx, dy = x - c, y - c
        return (dx - dy) * cos45, (dx + dy) * cos45

    def arc(width):
        def sdf(x, y):
            u, v = local(x, y)
            # The limbs: an arc of a circle centred behind the grip, a little over 100 degrees.
            cu, R = -36.0, 62.0
            d = math.hypot(u - cu, v)
            ang = math.degrees(math.atan2(v, u - cu))
            if abs(ang) <= 58:
                return abs(d - R) - width
            end = math.radians(58 if ang > 0 else -58)
            ex, ey = cu + R * math.cos(end), R * math.sin(end)
            return math.hypot(u - ex, v - ey) - width
        return sdf

    tips = [(-36 + 62 * math.cos(math.radians(a)), 62 * math.sin(math.radians(a))) for a in (58, -58)]

    def string(x, y):
        u, v = local(x, y)
        return sd_segment(u, v, tips[0][0], tips[0][1], tips[1][0], tips[1][1], 1.4)

    def shaft(x, y):
        u, v = local(x, y)
        return sd_segment(u, v, -50, 0, 46, 0, 3.2)

    def head(x, y):
        u, v = local(x, y)
        return sd_polygon(u, v, [(62, 0), (40, -12), (44, 0), (40, 12)])

    def fletch(x, y):
        u, v = local(x, y)
        return min(sd_polygon(u, v, [(-56, 0), (-44, 0), (-32, -11), (-46, -13)]),
                   sd_polygon(u, v, [(-56, 0), (-44, 0), (-32, 11), (-46, 13)]))

    wood_dark, wood, wood_hi = rgb("5b3210"), rgb("b8732e"), rgb("e8a85a")
    return layered(s, s, [
        (arc(7.5), lambda x, y: wood_dark),
        (arc(5), lambda x, y: mix(wood_hi, wood, clamp01(y / s))),
        (string, lambda x, y: rgb("f4f0e6")),
        (lambda x, y: shaft(x, y) - 1.5, lambda x, y: rgb("2a1a0a")),
        (shaft, lambda x, y: rgb("e9d3a6")),
        (lambda x, y: head(x, y) - 1.5, lambda x, y: rgb("2a2f38")),
        (head, lambda x, y: rgb("c9d3dd")),
        (fletch, lambda x, y: rgb("e84a3c")),
    ])


SPRITES = {
    "wheel_face": (wheel_face, 600, 600),
    "wheel_rim": (wheel_rim, 680, 680),
    "wheel_pointer": (wheel_pointer, 120, 156),
    "wheel_hub": (wheel_hub, 180, 180),
    "wheel_light": (wheel_light, 300, 300),
    "icon_bow": (icon_bow, 128, 128),
}


def main():
    out_dir = os.path.join(assets_folder(), "sprites")
    for name, (make, w, h) in SPRITES.items():
        write_png(os.path.join(out_dir, name + ".png"), w, h, make())
        print(name)


if __name__ == "__main__":
    main()
