#!/usr/bin/env python3
"""Draws the UI's first set of sprites into assets/sprites (PNG, RGBA), with sidecar JSON files
holding the 9-slice borders of panels and buttons. Python standard library only: shapes are
signed-distance tests, supersampled 4 x 4 per pixel for smooth edges.

    tools/make_sprites.py [assets folder]
"""
import math
import os

from asset_files import assets_folder, write_json, write_png

SS = 4  # samples per pixel along each axis


# ---- PNG ---------------------------------------------------------------------------------------

# ---- shapes: signed distances (negative inside), in pixels, y down ------------------------------

def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_round_box(px, py, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(px - cx) - hx, abs(py - cy) - hy
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - r


def sd_polygon(px, py, pts):
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        wx, wy = px - ax, py - ay
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(wx - ex * t, wy - ey * t))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


def sd_segment(px, py, ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    wx, wy = px - ax, py - ay
    t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
    return math.hypot(wx - ex * t, wy - ey * t) - r


# ---- drawing -----------------------------------------------------------------------------------

def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def render(width, height, layers):
    """layers: list of (sdf(x, y), colour(x, y) -> (r, g, b, a) in 0..1), painted in order."""
    out = bytearray(width * height * 4)
    offsets = [(i + 0.5) / SS for i in range(SS)]
    for y in range(height):
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]  # premultiplied
            for oy in offsets:
                for ox in offsets:
                    sx, sy = x + ox, y + oy
                    r = g = b = a = 0.0
                    for sdf, colour in layers:
                        if sdf(sx, sy) > 0:
                            continue
                        cr, cg, cb, ca = colour(sx, sy)
                        r = cr * ca + r * (1 - ca)
                        g = cg * ca + g * (1 - ca)
                        b = cb * ca + b * (1 - ca)
                        a = ca + a * (1 - ca)
                    acc[0] += r
                    acc[1] += g
                    acc[2] += b
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            i = (y * width + x) * 4
            if a > 0:
                out[i] = round(min(1.0, acc[0] / n / a) * 255)
                out[i + 1] = round(min(1.0, acc[1] / n / a) * 255)
                out[i + 2] = round(min(1.0, acc[2] / n / a) * 255)
            out[i + 3] = round(a * 255)
    return out


def solid(c):
    return lambda x, y: c


def vgradient(top, bottom, y0, y1):
    return lambda x, y: mix(top, bottom, max(0.0, min(1.0, (y - y0) / (y1 - y0))))


def rgb(hexcode, a=1.0):
    return (int(hexcode[0:2], 16) / 255, int(hexcode[2:4], 16) / 255, int(hexcode[4:6], 16) / 255, a)


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for k in range(2 * n):
        ang = -math.pi / 2 + k * math.pi / n
        r = outer if k % 2 == 0 else inner
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


# ---- the sprites -------------------------------------------------------------------------------

def panel(size=96, radius=24, border=4):
    s = size
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, 0.5, 0.5, s - 0.5, s - 0.5, radius), solid(rgb("c9d3df"))),
        (lambda x, y: sd_round_box(x, y, border, border, s - border, s - border, radius - border),
         vgradient(rgb("ffffff"), rgb("eef2f7"), border, s - border)),
    ]), [radius + 4] * 4


def panel_dark(size=96, radius=24, border=3):
    s = size
    return render(s, s, [
        (lambda x, y: sd_round_box(x, y, 0.5, 0.5, s - 0.5, s - 0.5, radius), solid(rgb("0b1620", 0.92))),
        (lambda x, y: sd_round_box(x, y, border, border, s - border, s - border, radius - border),
         vgradient(rgb("2c3e50", 0.92), rgb("1b2836", 0.92), border, s - border)),
    ]), [radius + 4] * 4


def button(top, bottom, edge, w=96, h=96, radius=22):
    lip = 8  # the darker lower edge that makes it look pressable
    return render(w, h, [
        (lambda x, y: sd_round_box(x, y, 0.5, 0.5, w - 0.5, h - 0.5, radius), solid(edge)),
        (lambda x, y: sd_round_box(x, y, 3, 3, w - 3, h - lip, radius - 3), vgradient(top, bottom, 3, h - lip)),
        (lambda x, y: sd_round_box(x, y, 10, 7, w - 10, h * 0.42, (radius - 8)), solid((1, 1, 1, 0.18))),
    ]), [radius + 4, radius + lip, radius + 4, radius + 4]


def circle(size=128):
    c = size / 2
    return render(size, size, [(lambda x, y: sd_circle(x, y, c, c, c - 1), solid((1, 1, 1, 1)))])


def white():
    return bytes([255] * (4 * 4 * 4))


def star(filled, size=128):
    c = size / 2
    outer, inner = size * 0.48, size * 0.21
    pts = star_points(c, c + size * 0.03, outer, inner)
    ipts = star_points(c, c + size * 0.03, outer - 9, inner - 4)
    if filled:
        return render(size, size, [
            (lambda x, y: sd_polygon(x, y, pts) - 1.5, solid(rgb("b86e00"))),
            (lambda x, y: sd_polygon(x, y, ipts), vgradient(rgb("ffe766"), rgb("ffb300"), c - outer, c + outer)),
        ])
    return render(size, size, [
        (lambda x, y: sd_polygon(x, y, pts) - 1.5, solid(rgb("5c6670"))),
        (lambda x, y: sd_polygon(x, y, ipts), solid(rgb("aab4be"))),
    ])


def coin(size=128):
    c = size / 2
    r = c - 2
    return render(size, size, [
        (lambda x, y: sd_circle(x, y, c, c, r), solid(rgb("b86e00"))),
        (lambda x, y: sd_circle(x, y, c, c, r - 6), vgradient(rgb("ffe25a"), rgb("f5a000"), c - r, c + r)),
        (lambda x, y: abs(sd_circle(x, y, c, c, r - 18)) - 2.5, solid(rgb("d98b00"))),
        (lambda x, y: sd_round_box(x, y, c - 9, c - 30, c + 9, c + 30, 6), solid(rgb("e09200"))),
        (lambda x, y: sd_round_box(x, y, c - 5, c - 26, c + 5, c + 26, 4), solid(rgb("ffd23f"))),
        (lambda x, y: sd_circle(x, y, c - r * 0.45, c - r * 0.45, r * 0.16), solid((1, 1, 1, 0.45))),
    ])


def diamond(size=128):
    c = size / 2
    top, mid, bot = size * 0.16, size * 0.38, size * 0.90
    left, right = size * 0.06, size * 0.94
    outline = [(size * 0.28, top), (size * 0.72, top), (right, mid), (c, bot), (left, mid)]
    crown = [(size * 0.28, top), (size * 0.72, top), (right, mid), (left, mid)]
    table = [(size * 0.38, top), (size * 0.62, top), (size * 0.70, mid), (size * 0.30, mid)]
    left_face = [(left, mid), (size * 0.30, mid), (c, bot)]
    right_face = [(size * 0.70, mid), (right, mid), (c, bot)]
    return render(size, size, [
        (lambda x, y: sd_polygon(x, y, outline) - 2.5, solid(rgb("0d4f8b"))),
        (lambda x, y: sd_polygon(x, y, outline), solid(rgb("36a3ff"))),
        (lambda x, y: sd_polygon(x, y, crown), solid(rgb("7fd0ff"))),
        (lambda x, y: sd_polygon(x, y, table), solid(rgb("c8eeff"))),
        (lambda x, y: sd_polygon(x, y, left_face), solid(rgb("5ab9ff"))),
        (lambda x, y: sd_polygon(x, y, right_face), solid(rgb("1f7fd6"))),
    ])


def energy(size=128):
    s = size
    bolt = [(s * 0.60, s * 0.04), (s * 0.18, s * 0.56), (s * 0.46, s * 0.56), (s * 0.36, s * 0.96),
            (s * 0.82, s * 0.40), (s * 0.53, s * 0.40)]
    inner = [(s * 0.57, s * 0.13), (s * 0.27, s * 0.51), (s * 0.52, s * 0.51), (s * 0.44, s * 0.84),
             (s * 0.73, s * 0.45), (s * 0.47, s * 0.45)]
    return render(s, s, [
        (lambda x, y: sd_polygon(x, y, bolt) - 1.5, solid(rgb("b35c00"))),
        (lambda x, y: sd_polygon(x, y, bolt) + 3, vgradient(rgb("fff27a"), rgb("ff9d00"), 0, s)),
        (lambda x, y: sd_polygon(x, y, inner) + 4, solid((1, 1, 1, 0.35))),
    ])


def arrow(size=128):
    s = size
    pts = [(s * 0.08, s * 0.38), (s * 0.55, s * 0.38), (s * 0.55, s * 0.14), (s * 0.94, s * 0.50),
           (s * 0.55, s * 0.86), (s * 0.55, s * 0.62), (s * 0.08, s * 0.62)]
    return render(s, s, [(lambda x, y: sd_polygon(x, y, pts) - 2, solid((1, 1, 1, 1)))])


def clock(size=128):
    c = size / 2
    r = c - 3
    return render(size, size, [
        (lambda x, y: sd_circle(x, y, c, c, r), solid(rgb("1f5f99"))),
        (lambda x, y: sd_circle(x, y, c, c, r - 8), solid(rgb("ffffff"))),
        (lambda x, y: min(sd_segment(x, y, c, c - r + 14, c, c - r + 22, 2.5),
                          sd_segment(x, y, c, c + r - 22, c, c + r - 14, 2.5),
                          sd_segment(x, y, c - r + 14, c, c - r + 22, c, 2.5),
                          sd_segment(x, y, c + r - 22, c, c + r - 14, c, 2.5)), solid(rgb("6a7b8c"))),
        (lambda x, y: sd_segment(x, y, c, c, c, c - r * 0.62, 5), solid(rgb("24313d"))),
        (lambda x, y: sd_segment(x, y, c, c, c + r * 0.45, c, 5), solid(rgb("24313d"))),
        (lambda x, y: sd_circle(x, y, c, c, 7), solid(rgb("e8453c"))),
    ])


def padlock(size=128):
    s = size
    return render(s, s, [
        (lambda x, y: abs(sd_round_box(x, y, s * 0.27, s * 0.08, s * 0.73, s * 0.62, s * 0.23)) - s * 0.06,
         solid(rgb("8c99a6"))),
        (lambda x, y: sd_round_box(x, y, s * 0.14, s * 0.42, s * 0.86, s * 0.96, 12), solid(rgb("a36a00"))),
        (lambda x, y: sd_round_box(x, y, s * 0.17, s * 0.45, s * 0.83, s * 0.93, 9),
         vgradient(rgb("ffd54a"), rgb("f0a800"), s * 0.45, s * 0.93)),
        (lambda x, y: min(sd_circle(x, y, s * 0.5, s * 0.62, s * 0.07),
                          sd_round_box(x, y, s * 0.47, s * 0.62, s * 0.53, s * 0.80, 3)), solid(rgb("5a3a00"))),
    ])


SPRITES = {
    # name: (function, 9-slice?)
    "white": (lambda: (white(), None), (4, 4)),
    "circle": (lambda: (circle(), None), (128, 128)),
    "panel": (panel, (96, 96)),
    "panel_dark": (panel_dark, (96, 96)),
    "button_green": (lambda: button(rgb("7be05a"), rgb("3fae2a"), rgb("24751a")), (96, 96)),
    "button_blue": (lambda: button(rgb("63c2ff"), rgb("2a86e0"), rgb("1a4f8f")), (96, 96)),
    "button_orange": (lambda: button(rgb("ffc14d"), rgb("f08a1c"), rgb("a3520a")), (96, 96)),
    "button_red": (lambda: button(rgb("ff7a6b"), rgb("e0402e"), rgb("8f2319")), (96, 96)),
    "button_grey": (lambda: button(rgb("d5dbe1"), rgb("a7b1bb"), rgb("6b7681")), (96, 96)),
    "star_filled": (lambda: (star(True), None), (128, 128)),
    "star_empty": (lambda: (star(False), None), (128, 128)),
    "coin": (lambda: (coin(), None), (128, 128)),
    "diamond": (lambda: (diamond(), None), (128, 128)),
    "energy": (lambda: (energy(), None), (128, 128)),
    "arrow": (lambda: (arrow(), None), (128, 128)),
    "clock": (lambda: (clock(), None), (128, 128)),
    "padlock": (lambda: (padlock(), None), (128, 128)),
}


def write_sprites(sprites, only=(), samples=None):
    """Writes each sprite of `sprites` ({name: (make, (w, h))}) into the assets' sprites folder, with
    a `<name>.json` beside it holding the nine-slice border when `make` returns (pixels, border)
    (a side file left from before is removed when it returns no border). `only` picks some names;
    `samples` sets the samples per pixel along each axis for the run."""
    global SS
    if samples:
        SS = samples
    out_dir = os.path.join(assets_folder(), "sprites")
    for name, (make, (w, h)) in sprites.items():
        if only and name not in only:
            continue
        result = make()
        pixels, border = result if isinstance(result, tuple) else (result, None)
        assert len(pixels) == w * h * 4, name
        write_png(os.path.join(out_dir, name + ".png"), w, h, pixels)
        side = os.path.join(out_dir, name + ".json")
        if border:
            write_json(side, {"border": border})
        elif os.path.exists(side):
            os.remove(side)
        print(name)


def main():
    write_sprites(SPRITES)


if __name__ == "__main__":
    main()
