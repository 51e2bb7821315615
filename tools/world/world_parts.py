"""The building blocks every world map is made of: scene objects and mesh primitives in the form
template files write them, the trees (templates at a fifth of their grown size; the `Tree` component
scales each copy) and the pieces several maps share (ground, lanes, fences, houses, rocks, hills,
mountains, clouds). Colours are vertex colours; the material names are the shared world materials.
"""
import math

GROUND = "World_Ground"    # the tintable diffuse "Mobile/DiffuseX": grounds, water, flat paint
DIFFUSE = "World_Diffuse"  # plain "Mobile/Diffuse", switched to the tintable shader by the world tint
GLOW = "World_Glow"        # additive: lamps, windows, fire; stays bright at night


def r4(v):
    return round(v, 4)


# ---- scene-file building blocks ----------------------------------------------------------------

def obj(name, pos=None, rot=None, scale=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    t = {}
    if pos is not None:
        t["localPosition"] = [r4(v) for v in pos]
    if rot is not None:
        t["localEulerAngles"] = [r4(v) for v in rot]
    if scale is not None:
        t["localScale"] = [r4(v) for v in scale] if isinstance(scale, (list, tuple)) else [r4(scale)] * 3
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def group(name, children, pos=None, rot=None, scale=None):
    return obj(name, pos, rot, scale, children=children)


def mesh(name, shape, pos=None, rot=None, scale=None, material=DIFFUSE):
    return obj(name, pos, rot, scale, components=[
        {"type": "MeshFilter", "shape": shape}, {"type": "MeshRenderer", "materials": [material]}])


def box(color, size):
    return {"type": "box", "size": [r4(v) for v in size], "color": color}


def cyl(color, radius, height, segments=12):
    return {"type": "cylinder", "radius": r4(radius), "height": r4(height), "segments": segments, "color": color}


def cone(color, radius, height, segments=12, top=0.0):
    s = {"type": "cone", "radius": r4(radius), "height": r4(height), "segments": segments, "color": color}
    if top:
        s["topRadius"] = r4(top)
    return s


def sphere(color, radius, segments=12, rings=8):
    return {"type": "sphere", "radius": r4(radius), "segments": segments, "rings": rings, "color": color}


def plane(color, sx, sz, subdivisions=1):
    return {"type": "plane", "size": [r4(sx), 1, r4(sz)], "subdivisions": subdivisions, "color": color}


def disc(color, radius, segments=32):
    return {"type": "disc", "radius": r4(radius), "segments": segments, "color": color}


def quad(color, sx, sy):
    return {"type": "quad", "size": [r4(sx), r4(sy), 1], "color": color}


def lathe(color, profile, segments=16):
    return {"type": "lathe", "profile": [[r4(a), r4(b)] for a, b in profile], "segments": segments, "color": color}


def extrusion(color, section, path, smooth=False):
    s = {"type": "extrusion", "section": [[r4(a), r4(b)] for a, b in section],
         "path": [[r4(a), r4(b), r4(c)] for a, b, c in path], "color": color}
    if smooth:
        s["smooth"] = True
    return s


def prism(color, width, height, depth):
    """A gable roof: a triangle of `width` x `height` run `depth` along z, base at y 0."""
    return extrusion(color, [(-width / 2, 0), (width / 2, 0), (0, height)], [(0, 0, -depth / 2), (0, 0, depth / 2)])


def side_profile(color, outline, x0, x1):
    """A solid seen from the side: `outline` is its (z, y) outline, run across from x0 to x1."""
    # Along a path heading +X the section's x is -Z.
    return extrusion(color, [(-z, y) for z, y in outline], [(x0, 0, 0), (x1, 0, 0)])


def front_profile(color, outline, z0, z1):
    """A solid seen from the front: `outline` is its (x, y) outline, run back from z0 to z1."""
    return extrusion(color, outline, [(0, 0, z0), (0, 0, z1)])


def crenellated(u0, u1, height, merlon=1.6, tooth=2.2, gap=1.4):
    """The outline (u, y) of a wall from u0 to u1, `height` high, crowned by merlons `merlon` high,
    `tooth` wide and `gap` apart; merlons stand at both ends."""
    length = u1 - u0
    count = max(2, int((length + gap) // (tooth + gap)))
    step = (length - tooth) / (count - 1)
    top = height + merlon
    outline = [(u0, 0), (u1, 0)]
    for i in range(count - 1, -1, -1):
        a = u0 + i * step
        outline += [(a + tooth, top), (a, top)]
        if i > 0:
            outline += [(a, height), (u0 + (i - 1) * step + tooth, height)]
    return outline


def sag(p0, p1, drop, points=9):
    """Points of a rope hanging from p0 to p1, `drop` below the straight line at the middle."""
    out = []
    for k in range(points):
        t = k / (points - 1)
        out.append(tuple(p0[i] + (p1[i] - p0[i]) * t for i in range(3)))
        out[-1] = (out[-1][0], out[-1][1] - drop * 4 * t * (1 - t), out[-1][2])
    return out


def round_section(radius, sides=6):
    return [(radius * math.cos(2 * math.pi * k / sides), radius * math.sin(2 * math.pi * k / sides))
            for k in range(sides)]


def rope(name, color, p0, p1, drop, radius=0.06, points=9):
    return mesh(name, extrusion(color, round_section(radius), sag(p0, p1, drop, points), smooth=True))


# ---- trees: templates at a fifth of their grown size; the Tree component scales each copy ------

def tree_node(kind, name="Tree", pos=(0, 0, 0), yaw=0.0):
    parts = TREES[kind]()
    return obj(name, pos, [0, yaw, 0], components=[{"type": "Tree"}], children=parts)


def pine(green="#2f6b3a", tip=None):
    parts = [mesh("Trunk", cyl("#6b4a2e", 0.06, 0.4, 8), [0, 0.2, 0])]
    for i, (r, h, y) in enumerate(((0.38, 0.55, 0.55), (0.3, 0.5, 0.8), (0.2, 0.42, 1.05))):
        color = tip if tip and i == 2 else green
        parts.append(mesh("Crown%d" % i, cone(color, r, h, 10), [0, y, 0]))
    return parts


def oak():
    return [mesh("Trunk", cyl("#74512f", 0.07, 0.5, 8), [0, 0.25, 0]),
            mesh("Crown0", sphere("#3f7f35", 0.36, 10, 7), [0, 0.78, 0], scale=[1, 0.85, 1]),
            mesh("Crown1", sphere("#4b8c3c", 0.25, 10, 7), [0.16, 0.98, 0.05])]


def birch():
    return [mesh("Trunk", cyl("#e9e6dc", 0.05, 0.7, 8), [0, 0.35, 0]),
            mesh("Crown0", sphere("#7fae4a", 0.27, 10, 7), [0, 0.85, 0], scale=[1, 1.3, 1])]


def dead_tree():
    return [mesh("Trunk", cone("#3b3330", 0.07, 0.9, 8, top=0.03), [0, 0.45, 0]),
            mesh("Branch0", cyl("#3b3330", 0.025, 0.4, 6), [0.12, 0.7, 0], [0, 0, -45]),
            mesh("Branch1", cyl("#3b3330", 0.02, 0.32, 6), [-0.1, 0.8, 0.02], [0, 0, 40]),
            mesh("Branch2", cyl("#3b3330", 0.018, 0.25, 6), [0.02, 0.88, -0.08], [35, 0, 0])]


def cactus():
    green = "#4f8a3c"
    return [mesh("Column", {"type": "capsule", "radius": 0.07, "height": 0.6, "segments": 10, "rings": 4,
                             "color": green}, [0, 0.3, 0]),
            mesh("ArmL", {"type": "capsule", "radius": 0.045, "height": 0.22, "segments": 8, "rings": 3,
                          "color": green}, [-0.11, 0.36, 0]),
            mesh("ArmR", {"type": "capsule", "radius": 0.045, "height": 0.26, "segments": 8, "rings": 3,
                          "color": green}, [0.11, 0.42, 0])]


def palm():
    """A leaning trunk, a crown of drooping fronds and coconuts; it reaches 0.85 from its foot."""
    trunk = [(0, 0, 0), (0.02, 0.45, 0), (0.08, 0.9, 0), (0.17, 1.3, 0), (0.28, 1.62, 0)]
    parts = [mesh("Trunk", extrusion("#8c6c48", round_section(0.045, 7), trunk, smooth=True))]
    top = trunk[-1]
    for i in range(6):
        yaw = i * 60 + 15
        droop = 22 + (i % 3) * 9
        length = 0.6
        # The flattened cone points out from the crown and down by `droop` degrees.
        tip = [math.cos(math.radians(droop)) * length / 2, -math.sin(math.radians(droop)) * length / 2]
        parts.append(group("Frond%d" % i, [
            mesh("Leaf", cone("#4f9a3a" if i % 2 else "#66ad45", 0.11, length, 4), [tip[0], tip[1], 0],
                 [0, 0, -(90 + droop)], [0.18, 1, 1])], top, [0, yaw, 0]))
    parts.append(mesh("Coconuts", sphere("#6b4a2a", 0.05, 8, 6), [top[0], top[1] - 0.05, 0], scale=[1.6, 1, 1.6]))
    return parts


def cypress():
    return [mesh("Trunk", cyl("#5e4630", 0.04, 0.3, 6), [0, 0.15, 0]),
            mesh("Crown", lathe("#2f5b35", [(0, 0.12), (0.15, 0.3), (0.19, 0.7), (0.15, 1.15), (0.07, 1.5),
                                             (0, 1.68)], 10))]


TREES = {
    "Pine": pine,
    "SnowPine": lambda: pine("#2d5e44", "#f4f8fb"),
    "Oak": oak,
    "Birch": birch,
    "Dead": dead_tree,
    "Cactus": cactus,
    "Palm": palm,
    "Cypress": cypress,
}


def scatter_trees(rng, kinds, count, xs, zs, keep_clear=12.0, name="Trees"):
    """`count` trees of the given kinds in the x ranges `xs` (list of (lo, hi)) and depths `zs`."""
    trees = []
    while len(trees) < count:
        lo, hi = xs[rng.randrange(len(xs))]
        x, z = rng.uniform(lo, hi), rng.uniform(*zs)
        if abs(x) < keep_clear and z < 135:
            continue
        kind = kinds[rng.randrange(len(kinds))]
        trees.append(tree_node(kind, "Tree%d" % len(trees), (x, 0, z), rng.uniform(0, 360)))
    return group(name, trees)


# ---- shared pieces -----------------------------------------------------------------------------

def ground(color, size=900):
    return mesh("Ground", plane(color, size, size, 4), [0, 0, size / 2 - 60], material=GROUND)


def lane(color, width=13.0, length=150.0, y=0.015):
    return mesh("Lane", plane(color, width, length), [0, y, length / 2 + 4], material=GROUND)


def lane_lines(color="#f2efe6", half=6.5, length=150.0):
    return group("LaneLines", [
        mesh("Left", box(color, [0.15, 0.02, length]), [-half, 0.03, length / 2 + 4]),
        mesh("Right", box(color, [0.15, 0.02, length]), [half, 0.03, length / 2 + 4]),
        mesh("Shooting", box(color, [2 * half, 0.02, 0.2]), [0, 0.03, 6])])


def fence(x, z0, z1, color="#8a6440", step=12.0, name="Fence"):
    length = z1 - z0
    parts = [mesh("RailLow", box(color, [0.1, 0.12, length]), [x, 0.5, z0 + length / 2]),
             mesh("RailHigh", box(color, [0.1, 0.12, length]), [x, 1.05, z0 + length / 2])]
    z, i = z0, 0
    while z <= z1 + 1e-6:
        parts.append(mesh("Post%d" % i, box(color, [0.18, 1.4, 0.18]), [x, 0.7, z]))
        z += step
        i += 1
    return group(name, parts)


def house(name, pos, yaw, size, wall, roof, glow=False):
    w, h, d = size
    windows = []
    for i, wx in enumerate((-w * 0.28, w * 0.28)):
        if glow:
            windows.append(mesh("Window%d" % i, quad("#ffcf6a", w * 0.18, h * 0.22), [wx, h * 0.58, -d / 2 - 0.03],
                                material=GLOW))
        else:
            windows.append(mesh("Window%d" % i, box("#3c4a5c", [w * 0.18, h * 0.22, 0.06]), [wx, h * 0.58, -d / 2]))
    return group(name, [
        mesh("Walls", box(wall, [w, h, d]), [0, h / 2, 0]),
        mesh("Roof", prism(roof, w * 1.15, h * 0.55, d * 1.08), [0, h, 0], [0, 90, 0] if d > w else None),
        mesh("Door", box("#5b3a24", [w * 0.16, h * 0.42, 0.08]), [0, h * 0.21, -d / 2])] + windows, pos, [0, yaw, 0])


def rock(name, pos, size, color="#8b8b86", yaw=0.0):
    return mesh(name, sphere(color, 0.5, 8, 6), [pos[0], size[1] * 0.3, pos[2]], [0, yaw, 0], list(size))


def hill(name, x, z, radius, height, color):
    return mesh(name, sphere(color, 1.0, 20, 10), [x, 0, z], scale=[radius, height, radius * 0.8])


def mountain(name, x, z, radius, height, color, cap=None):
    parts = [mesh("Body", cone(color, radius, height, 10), [0, height / 2, 0])]
    if cap:
        # A little wider than the body where it sits, so that the two never draw in the same place.
        parts.append(mesh("Cap", cone(cap, radius * 0.4, height * 0.36, 10), [0, height * 0.82 + 0.2, 0]))
    return group(name, parts, [x, 0, z])


def cloud(name, x, y, z, s):
    return group(name, [
        mesh("Puff0", sphere("#ffffff", 1.0, 12, 8), [0, 0, 0], scale=[s * 1.6, s * 0.6, s]),
        mesh("Puff1", sphere("#f4f7fb", 1.0, 12, 8), [s * 1.1, s * 0.15, 0], scale=[s, s * 0.55, s * 0.8]),
        mesh("Puff2", sphere("#eef2f8", 1.0, 12, 8), [-s * 1.2, -s * 0.05, s * 0.2], scale=[s * 0.9, s * 0.45, s * 0.7])],
        [x, y, z])
