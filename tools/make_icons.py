#!/usr/bin/env python3
"""Draws the icons of the equipment and of the target kinds from the models the game shows, and
writes them as PNG sprites:

- assets/sprites/icons/<equipmentMeshName>.png, 160 x 160, one per catalogue item
  (assets/data/equipment.json), from its model template (assets/prefabs/shooting/, written by
  tools/make_shooting_assets.py): bows and arrows from the side and laid along the diagonal,
  scopes from the front, a little turned;
- assets/sprites/icons/targets/<Target_n>.png, 96 x 96, one per target template
  (assets/prefabs/Target_*.json, tools/targets/make_target_prefabs.py), seen from the shooter's
  side, and the two kinds the duel panel shows for animals, "Target_Big" and "Target_Small" (a ring
  board filling the icon, and the same board smaller).

The models are read from the repository's assets folder and their meshes are built here as the
engine builds them from their primitive descriptions (src/engine/render/MeshBuilder.cpp), then lit
like the game's sun over its ambient light and drawn with a depth buffer at twice the size, reduced
to the icon and given a thin dark outline. Plain Python, no clock, no randomness: the same models
give the same pictures.

    tools/make_icons.py [assets folder]
"""
import json
import math
import multiprocessing
import os
import sys

from asset_files import REPOSITORY, assets_folder, write_png

SOURCE = os.path.join(REPOSITORY, "assets")
EQUIPMENT_SIZE = 160
TARGET_SIZE = 96
SUPERSAMPLE = 2
MARGIN = 0.07  # of the icon's side, on each edge
AMBIENT = (0x73 / 255.0, 0x73 / 255.0, 0x7f / 255.0)  # the game scene's ambient light
SUN = (1.0, 0xf6 / 255.0, 0xe8 / 255.0)                 # the world's sun
TO_LIGHT = (-0.45, 0.7, -0.55)                          # in view space (+Z away from the viewer)
OUTLINE = (0x1b, 0x28, 0x36)


# ---- small vector and matrix helpers ----------------------------------------------------------

def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, k):
    return (a[0] * k, a[1] * k, a[2] * k)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 0.0, 0.0)


def norm2(a):
    n = math.hypot(a[0], a[1])
    return (a[0] / n, a[1] / n) if n > 0 else (0.0, 1.0)


def matmul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(4)) for j in range(4)] for i in range(4)]


def identity():
    return [[1.0 if i == j else 0.0 for j in range(4)] for i in range(4)]


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0, 0], [0, c, -s, 0], [0, s, c, 0], [0, 0, 0, 1]]


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s, 0], [0, 1, 0, 0], [-s, 0, c, 0], [0, 0, 0, 1]]


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, -s, 0, 0], [s, c, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]]


def euler(e):
    """The engine's order: Z, then X, then Y (q = qY * qX * qZ)."""
    return matmul(rot_y(e[1]), matmul(rot_x(e[0]), rot_z(e[2])))


def local_matrix(transform):
    p = transform.get("localPosition", [0, 0, 0])
    e = transform.get("localEulerAngles", [0, 0, 0])
    s = transform.get("localScale", [1, 1, 1])
    m = euler(e)
    m = matmul(m, [[s[0], 0, 0, 0], [0, s[1], 0, 0], [0, 0, s[2], 0], [0, 0, 0, 1]])
    m[0][3], m[1][3], m[2][3] = p[0], p[1], p[2]
    return m


def apply(m, p):
    return (m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2] + m[0][3],
            m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2] + m[1][3],
            m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2] + m[2][3])


def apply_normal(m, n):
    """Normals go through the inverse transpose of the upper 3 x 3."""
    a = [[m[i][j] for j in range(3)] for i in range(3)]
    det = (a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
           + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]))
    if abs(det) < 1e-12:
        return n
    cof = [[(a[(i + 1) % 3][(j + 1) % 3] * a[(i + 2) % 3][(j + 2) % 3]
             - a[(i + 1) % 3][(j + 2) % 3] * a[(i + 2) % 3][(j + 1) % 3]) for j in range(3)] for i in range(3)]
    # The cofactor matrix is det x the inverse transpose; the scale of det does not matter after
    # normalising, its sign does.
    k = 1.0 if det > 0 else -1.0
    return norm((k * (cof[0][0] * n[0] + cof[0][1] * n[1] + cof[0][2] * n[2]),
                 k * (cof[1][0] * n[0] + cof[1][1] * n[1] + cof[1][2] * n[2]),
                 k * (cof[2][0] * n[0] + cof[2][1] * n[1] + cof[2][2] * n[2])))


# ---- meshes, as the engine builds them ----------------------------------------------------------

SMOOTH_COS = math.cos(math.radians(40.0))
ALWAYS_SMOOTH = -2.0


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.triangles = [], [], []

    def vertex(self, p, n):
        self.positions.append(p)
        self.normals.append(n)
        return len(self.positions) - 1


def segment_normal(a, b):
    d = (b[0] - a[0], b[1] - a[1])
    n = math.hypot(d[0], d[1])
    return (d[1] / n, -d[0] / n) if n > 0 else (0.0, 1.0)


def strips(pts, closed, smooth_cos):
    """An outline split into smooth runs of (point, normal)."""
    dedup = []
    for p in pts:
        if not dedup or tuple(p) != dedup[-1]:
            dedup.append(tuple(p))
    pts = dedup
    if closed and len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    if len(pts) < 2:
        return []
    n = len(pts)
    wraps = False
    if closed:
        def seg(i):
            return segment_normal(pts[i % n], pts[(i + 1) % n])
        start = n
        for j in range(n):
            if dot2(seg((j + n - 1) % n), seg(j)) < smooth_cos:
                start = j
                break
        if start == n:
            wraps, start = True, 0
        pts = pts[start:] + pts[:start]
        pts.append(pts[0])
    count = len(pts)

    def normal_of(s):
        return segment_normal(pts[s], pts[s + 1])
    out, current = [], []
    first = norm2(add2(normal_of(0), normal_of(count - 2))) if wraps else normal_of(0)
    current.append((pts[0], first))
    for i in range(1, count - 1):
        before, after = normal_of(i - 1), normal_of(i)
        if dot2(before, after) >= smooth_cos:
            s = add2(before, after)
            current.append((pts[i], norm2(s) if math.hypot(*s) > 1e-6 else after))
        else:
            current.append((pts[i], before))
            out.append(current)
            current = [(pts[i], after)]
    last = first if wraps else normal_of(count - 2)
    current.append((pts[count - 1], last))
    out.append(current)
    fixed = []
    for s in out:
        s = list(s)
        if len(s) > 2:
            for k in (0, len(s) - 1):
                p, nn = s[k]
                if abs(p[0]) < 1e-6 and abs(nn[1]) > 1e-6:
                    s[k] = (p, (0.0, 1.0 if nn[1] > 0 else -1.0))
        fixed.append(s)
    return fixed


def dot2(a, b):
    return a[0] * b[0] + a[1] * b[1]


def add2(a, b):
    return (a[0] + b[0], a[1] + b[1])


def revolve_strips(m, runs, segments, sweep):
    step = sweep / segments
    for run in runs:
        base = len(m.positions)
        cols = segments + 1
        for (p, n) in run:
            for j in range(segments + 1):
                a = step * j
                c, s = math.cos(a), math.sin(a)
                m.vertex((p[0] * c, p[1], p[0] * s), norm((n[0] * c, n[1], n[0] * s)))
        for i in range(len(run) - 1):
            pole_below, pole_above = abs(run[i][0][0]) < 1e-6, abs(run[i + 1][0][0]) < 1e-6
            if pole_below and pole_above:
                continue
            for j in range(segments):
                a = base + i * cols + j
                c, b = a + 1, a + cols
                d = b + 1
                if not pole_below:
                    m.triangles.append((a, b, c))
                if not pole_above:
                    m.triangles.append((b, d, c))


def revolve(profile, segments, closed, sweep_deg, smooth_cos):
    m = Mesh()
    pts = [(max(p[0], 0.0), p[1]) for p in profile]
    if len(pts) < 2:
        return m
    sweep = math.radians(min(max(sweep_deg, 1.0), 360.0))
    revolve_strips(m, strips(pts, closed, smooth_cos), max(segments, 3), sweep)
    return m


def face(m, center, right, up):
    n = norm(cross(up, right))
    corners = [add(add(center, mul(right, 2 * u - 1)), mul(up, 2 * v - 1)) for v in (0, 1) for u in (0, 1)]
    base = len(m.positions)
    for c in corners:
        m.vertex(c, n)
    m.triangles.append((base, base + 2, base + 1))
    m.triangles.append((base + 1, base + 2, base + 3))


def box(size):
    m = Mesh()
    hx, hy, hz = abs(size[0]) / 2, abs(size[1]) / 2, abs(size[2]) / 2
    X, Y, Z = (hx, 0, 0), (0, hy, 0), (0, 0, hz)
    neg = lambda v: mul(v, -1)  # noqa: E731
    face(m, neg(Z), X, Y)
    face(m, Z, neg(X), Y)
    face(m, X, Z, Y)
    face(m, neg(X), neg(Z), Y)
    face(m, Y, X, Z)
    face(m, neg(Y), X, neg(Z))
    return m


def positive(v, fallback):
    return v if v > 0 else fallback


def sphere(radius, segments, rings):
    radius, rings = positive(radius, 0.5), max(rings, 2)
    profile = []
    for i in range(rings + 1):
        phi = -math.pi / 2 + math.pi * i / rings
        profile.append((0.0 if i in (0, rings) else radius * math.cos(phi), radius * math.sin(phi)))
    return revolve(profile, segments, False, 360.0, ALWAYS_SMOOTH)


def lathe(profile, segments, closed=False, sweep=360.0):
    return revolve(profile, segments, closed, sweep, SMOOTH_COS)


def cylinder(radius, height, segments):
    radius, h = positive(radius, 0.5), positive(height, 2.0) / 2
    return lathe([(0, -h), (radius, -h), (radius, h), (0, h)], segments)


def cone(radius, height, segments, top):
    radius, h = positive(radius, 0.5), positive(height, 1.0) / 2
    if top > 0:
        return lathe([(0, -h), (radius, -h), (top, h), (0, h)], segments)
    return lathe([(0, -h), (radius, -h), (0, h)], segments)


def capsule(radius, height, segments, rings):
    radius, rings = positive(radius, 0.5), max(rings, 2)
    half = max(positive(height, 2.0), 2 * radius) / 2 - radius
    profile = []
    for i in range(rings + 1):
        phi = -math.pi / 2 + (math.pi / 2) * i / rings
        profile.append((0.0 if i == 0 else radius * math.cos(phi), -half + radius * math.sin(phi)))
    for i in range(rings + 1):
        phi = (math.pi / 2) * i / rings
        profile.append((0.0 if i == rings else radius * math.cos(phi), half + radius * math.sin(phi)))
    return revolve(profile, segments, False, 360.0, ALWAYS_SMOOTH)


def torus(radius, tube, segments, tube_segments):
    radius = positive(radius, 0.5)
    tube = min(positive(tube, 0.15), radius)
    tube_segments = max(tube_segments, 3)
    profile = [(radius + tube * math.cos(2 * math.pi * i / tube_segments), tube * math.sin(2 * math.pi * i / tube_segments))
               for i in range(tube_segments)]
    return revolve(profile, segments, True, 360.0, ALWAYS_SMOOTH)


def annulus(outer, inner, segments, double_sided):
    outer = positive(outer, 0.5)
    inner = min(max(inner, 0.0), outer * 0.999)
    segments = max(segments, 3)
    m = Mesh()
    revolve_strips(m, strips([(outer, 0), (inner, 0)], False, SMOOTH_COS), segments, 2 * math.pi)
    if double_sided:
        revolve_strips(m, strips([(inner, 0), (outer, 0)], False, SMOOTH_COS), segments, 2 * math.pi)
    return m


def signed_area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def triangulate(poly):
    def inside(p, a, b, c):
        def side(o, u, w):
            return (u[0] - o[0]) * (w[1] - o[1]) - (u[1] - o[1]) * (w[0] - o[0])
        return side(a, b, p) >= 0 and side(b, c, p) >= 0 and side(c, a, p) >= 0
    out, left, guard = [], list(range(len(poly))), 0
    while len(left) > 3 and guard < len(poly) * len(poly):
        guard += 1
        clipped = False
        for i in range(len(left)):
            ia, ib, ic = left[(i - 1) % len(left)], left[i], left[(i + 1) % len(left)]
            a, b, c = poly[ia], poly[ib], poly[ic]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 0:
                continue
            if any(k not in (ia, ib, ic) and inside(poly[k], a, b, c) for k in left):
                continue
            out.append((ia, ib, ic))
            del left[i]
            clipped = True
            break
        if not clipped:
            break
    for i in range(1, len(left) - 1):
        out.append((left[0], left[i], left[i + 1]))
    return out


def extrude(section_in, path_in, capped, closed_path, smooth):
    m = Mesh()
    section = []
    for p in section_in:
        if not section or tuple(p) != section[-1]:
            section.append(tuple(p))
    if len(section) > 1 and section[0] == section[-1]:
        section.pop()
    path = []
    for p in path_in:
        if not path or tuple(p) != path[-1]:
            path.append(tuple(p))
    if closed_path and len(path) > 2 and path[0] == path[-1]:
        path.pop()
    if len(section) < 3 or len(path) < 2 or abs(signed_area(section)) < 1e-9:
        return m
    if signed_area(section) < 0:
        section.reverse()
    if closed_path and len(path) < 3:
        closed_path = False
    n = len(path)
    T, N, B = [None] * n, [None] * n, [None] * n
    for k in range(n):
        has_prev, has_next = closed_path or k > 0, closed_path or k + 1 < n
        t = (0.0, 0.0, 0.0)
        if has_next:
            t = add(t, norm(sub(path[(k + 1) % n], path[k])))
        if has_prev:
            t = add(t, norm(sub(path[k], path[(k + n - 1) % n])))
        T[k] = norm(t) if math.sqrt(dot(t, t)) > 1e-6 else norm(sub(path[min(k + 1, n - 1)], path[k - 1 if k > 0 else 0]))
    up = (0.0, 1.0, 0.0) if abs(T[0][1]) < 0.99 else (0.0, 0.0, -1.0)
    N[0] = norm(sub(up, mul(T[0], dot(up, T[0]))))
    for k in range(1, n):
        carried = sub(N[k - 1], mul(T[k], dot(N[k - 1], T[k])))
        N[k] = norm(carried) if math.sqrt(dot(carried, carried)) > 1e-6 else N[k - 1]
    for k in range(n):
        B[k] = cross(N[k], T[k])
    rings = n + 1 if closed_path else n
    for run in strips(section, True, -2.0 if smooth else 2.0):
        base = len(m.positions)
        for (p, nn) in run:
            for k in range(rings):
                f = k % n
                m.vertex(add(path[f], add(mul(B[f], p[0]), mul(N[f], p[1]))),
                         norm(add(mul(B[f], nn[0]), mul(N[f], nn[1]))))
        cols = rings
        for i in range(len(run) - 1):
            for k in range(cols - 1):
                a = base + i * cols + k
                c, b = a + 1, a + cols
                d = b + 1
                m.triangles.append((a, b, c))
                m.triangles.append((b, d, c))
    if capped and not closed_path:
        tris = triangulate(section)
        for end in (0, 1):
            f = 0 if end == 0 else n - 1
            normal = mul(T[f], -1) if end == 0 else T[f]
            base = len(m.positions)
            for p in section:
                m.vertex(add(path[f], add(mul(B[f], p[0]), mul(N[f], p[1]))), normal)
            for (i, j, k) in tris:
                m.triangles.append((base + i, base + j, base + k) if end == 1 else (base + i, base + k, base + j))
    return m


def build(shape):
    g = shape.get
    kind = g("type", "")
    size = g("size", [1, 1, 1])
    radius, segments, rings = g("radius", 0.5), g("segments", 24), g("rings", 16)
    if kind in ("box", "cube"):
        return box(size)
    if kind == "sphere":
        return sphere(radius, segments, rings)
    if kind == "cylinder":
        return cylinder(radius, g("height", 2.0), segments)
    if kind == "cone":
        return cone(radius, g("height", 2.0), segments, g("topRadius", 0.0))
    if kind == "capsule":
        return capsule(radius, g("height", 2.0), segments, rings)
    if kind == "torus":
        return torus(radius, g("tubeRadius", 0.15), segments, rings)
    if kind == "disc":
        return annulus(radius, 0.0, segments, g("doubleSided", False))
    if kind == "annulus":
        return annulus(radius, g("innerRadius", 0.25), segments, g("doubleSided", False))
    if kind == "plane":
        m = Mesh()
        face(m, (0, 0, 0), (abs(size[0]) / 2, 0, 0), (0, 0, abs(size[2]) / 2))
        return m
    if kind == "quad":
        m = Mesh()
        face(m, (0, 0, 0), (abs(size[0]) / 2, 0, 0), (0, abs(size[1]) / 2, 0))
        return m
    if kind == "lathe":
        return lathe(g("profile", []), segments, g("closedProfile", False), g("sweep", 360.0))
    if kind == "extrusion":
        return extrude(g("section", []), g("path", []), g("capped", True), g("closedPath", False), g("smooth", False))
    raise ValueError("unknown mesh shape '%s'" % kind)


def colour(value):
    if isinstance(value, str):
        h = value.lstrip("#")
        rgb = [int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]
        return tuple(rgb)
    return tuple(float(c) for c in value[:3])


# ---- a template's lit triangles -------------------------------------------------------------------

def triangles(template, root_matrix):
    """Every drawn triangle of the template's active objects, in world space: (a, b, c, na, nb, nc, rgb)."""
    out = []

    def walk(obj, parent):
        if obj.get("active", True) is False:
            return
        m = matmul(parent, local_matrix(obj.get("transform", {})))
        shape, drawn = None, False
        for comp in obj.get("components", []):
            if comp.get("type") == "MeshFilter":
                shape = comp.get("shape")
            elif comp.get("type") == "MeshRenderer":
                drawn = comp.get("enabled", True)
        if shape and drawn:
            mesh = build(shape)
            rgb = colour(shape.get("color", "#ffffff"))
            pos = [apply(m, p) for p in mesh.positions]
            nor = [apply_normal(m, n) for n in mesh.normals]
            for (i, j, k) in mesh.triangles:
                out.append((pos[i], pos[j], pos[k], nor[i], nor[j], nor[k], rgb))
        for child in obj.get("children", []):
            walk(child, m)

    walk(template, root_matrix)
    return out


def shade(n, rgb):
    d = max(0.0, dot(n, TO_LIGHT_N))
    return tuple(min(1.0, rgb[c] * (AMBIENT[c] + SUN[c] * d)) for c in range(3))


TO_LIGHT_N = norm(TO_LIGHT)


# ---- drawing ---------------------------------------------------------------------------------------

def render(tris, view, size, scale_in_frame=1.0):
    """An RGBA picture of `size` x `size`: the triangles seen along the view's +Z (orthographic),
    fitted into the picture with a margin, with a dark outline."""
    full = size * SUPERSAMPLE
    # To view space.
    vt = []
    for (a, b, c, na, nb, nc, rgb) in tris:
        pa, pb, pc = apply(view, a), apply(view, b), apply(view, c)
        nva, nvb, nvc = apply_normal(view, na), apply_normal(view, nb), apply_normal(view, nc)
        g = cross(sub(pb, pa), sub(pc, pa))
        avg = add(add(nva, nvb), nvc)
        if dot(g, avg) < 0:
            g = mul(g, -1)
        if g[2] >= 0:  # faces away from the viewer (who looks along +Z): culled, as the engine does
            continue
        vt.append((pa, pb, pc, shade(nva, rgb), shade(nvb, rgb), shade(nvc, rgb)))
    if not vt:
        raise ValueError("nothing to draw")
    xs = [p[0] for t in vt for p in t[:3]]
    ys = [p[1] for t in vt for p in t[:3]]
    cx, cy = (min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2
    extent = max(max(xs) - min(xs), max(ys) - min(ys))
    k = full * (1 - 2 * MARGIN) / extent * scale_in_frame

    depth = [float("inf")] * (full * full)
    color = [None] * (full * full)
    for (pa, pb, pc, ca, cb, cc) in vt:
        # Pixel space, y down.
        ax, ay = full / 2 + (pa[0] - cx) * k, full / 2 - (pa[1] - cy) * k
        bx, by = full / 2 + (pb[0] - cx) * k, full / 2 - (pb[1] - cy) * k
        qx, qy = full / 2 + (pc[0] - cx) * k, full / 2 - (pc[1] - cy) * k
        area = (bx - ax) * (qy - ay) - (by - ay) * (qx - ax)
        if abs(area) < 1e-9:
            continue
        x0, x1 = max(0, int(math.floor(min(ax, bx, qx)))), min(full - 1, int(math.ceil(max(ax, bx, qx))))
        y0, y1 = max(0, int(math.floor(min(ay, by, qy)))), min(full - 1, int(math.ceil(max(ay, by, qy))))
        inv = 1.0 / area
        za, zb, zc = pa[2], pb[2], pc[2]
        for y in range(y0, y1 + 1):
            py = y + 0.5
            # Barycentric weights along the row: w = w0 + dx * x.
            wb0 = ((0.5 - ax) * (qy - ay) - (py - ay) * (qx - ax)) * inv
            wc0 = ((bx - ax) * (py - ay) - (by - ay) * (0.5 - ax)) * inv
            dwb = (qy - ay) * inv
            dwc = -(by - ay) * inv
            # The span where both weights and their sum stay within [0, 1].
            lo, hi = x0, x1
            for (w0, dw) in ((wb0, dwb), (wc0, dwc), (1 - wb0 - wc0, -dwb - dwc)):
                if abs(dw) < 1e-12:
                    if w0 < -1e-9:
                        lo, hi = 1, 0
                    continue
                edge = -w0 / dw
                if dw > 0:
                    lo = max(lo, int(math.ceil(edge - 1e-9)))
                else:
                    hi = min(hi, int(math.floor(edge + 1e-9)))
            if lo > hi:
                continue
            row = y * full
            for x in range(lo, hi + 1):
                wb = wb0 + dwb * x
                wc = wc0 + dwc * x
                wa = 1 - wb - wc
                z = wa * za + wb * zb + wc * zc
                i = row + x
                if z < depth[i]:
                    depth[i] = z
                    color[i] = (wa * ca[0] + wb * cb[0] + wc * cc[0], wa * ca[1] + wb * cb[1] + wc * cc[1],
                                wa * ca[2] + wb * cb[2] + wc * cc[2])
    return reduce(color, full, size)


def reduce(color, full, size):
    s = SUPERSAMPLE
    cover = [0.0] * (size * size)
    rgb = [(0.0, 0.0, 0.0)] * (size * size)
    for y in range(size):
        for x in range(size):
            r = g = b = 0.0
            n = 0
            for dy in range(s):
                row = (y * s + dy) * full + x * s
                for dx in range(s):
                    c = color[row + dx]
                    if c is not None:
                        r += c[0]
                        g += c[1]
                        b += c[2]
                        n += 1
            if n:
                cover[y * size + x] = n / float(s * s)
                rgb[y * size + x] = (r / n, g / n, b / n)
    # A thin outline: the coverage spread by one pixel, under the picture.
    out = bytearray(size * size * 4)
    for y in range(size):
        for x in range(size):
            i = y * size + x
            spread = 0.0
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    xx, yy = x + dx, y + dy
                    if 0 <= xx < size and 0 <= yy < size:
                        spread = max(spread, cover[yy * size + xx])
            a = cover[i]
            edge = spread * 0.85
            alpha = a + edge * (1 - a)
            if alpha <= 0:
                continue
            mix = [(rgb[i][c] * 255.0 * a + OUTLINE[c] * edge * (1 - a)) / alpha for c in range(3)]
            out[i * 4:i * 4 + 4] = bytes([int(round(min(255.0, v))) for v in mix] + [int(round(alpha * 255))])
    return bytes(out)


# ---- what is drawn ----------------------------------------------------------------------------------

def load(relative):
    with open(os.path.join(SOURCE, relative), encoding="utf-8") as f:
        return json.load(f)


def view_for(kind):
    """World to view: the view looks along +Z."""
    if kind == 1:    # bows: from the left side (the limbs' curve shows), laid along the diagonal
        return matmul(rot_z(-45), rot_y(90))
    if kind == 2:    # arrows: from the side, the point toward the upper right
        return matmul(rot_z(45), rot_y(90))
    return matmul(rot_x(-12), rot_y(-28))  # scopes: from the front, a little turned


TARGET_VIEW = matmul(rot_x(8), rot_y(-22))


def equipment_jobs():
    jobs = []
    for record in load("data/equipment.json")["equipment"]:
        mesh = record["equipmentMeshName"]
        jobs.append(("icons/%s.png" % mesh, "prefabs/shooting/%s.json" % mesh, record["equipmentType"],
                     EQUIPMENT_SIZE, 1.0))
    return jobs


def target_jobs():
    names = sorted((f[:-5] for f in os.listdir(os.path.join(SOURCE, "prefabs"))
                    if f.startswith("Target_") and f.endswith(".json")), key=lambda n: int(n.split("_")[1]))
    jobs = [("icons/targets/%s.png" % n, "prefabs/%s.json" % n, "target", TARGET_SIZE, 1.0) for n in names]
    jobs.append(("icons/targets/Target_Big.png", "prefabs/Target_6.json", "target", TARGET_SIZE, 1.0))
    jobs.append(("icons/targets/Target_Small.png", "prefabs/Target_6.json", "target", TARGET_SIZE, 0.62))
    return jobs


def draw(job):
    out, source, kind, size, scale = job
    template = load(source)
    view = TARGET_VIEW if kind == "target" else view_for(kind)
    pixels = render(triangles(template, identity()), view, size, scale)
    return out, size, pixels


def main():
    folder = os.path.join(assets_folder(), "sprites")
    jobs = equipment_jobs() + target_jobs()
    workers = max(1, min(4, os.cpu_count() or 1))
    if workers > 1:
        with multiprocessing.Pool(workers) as pool:
            results = pool.map(draw, jobs)
    else:
        results = [draw(j) for j in jobs]
    for out, size, pixels in results:
        write_png(os.path.join(folder, out), size, size, pixels)
        print(os.path.join("sprites", out))


if __name__ == "__main__":
    sys.exit(main())
