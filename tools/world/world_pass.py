"""World map 8, the mountain pass: a rocky path up an alpine meadow between jagged grey cliffs, with
pines at their feet and on their ledges, a waterfall, prayer flags and cairns; a rope bridge hangs
between the cliff tops beyond the range, and snowy peaks close the view. The stone lanterns along
the path, the refuge's windows, its campfire and the lanterns on the bridge glow."""
import random

from world_parts import (GLOW, GROUND, box, cone, cyl, disc, extrusion, ground, group, house, mesh, obj, plane,
                         rock, rope, sag, scatter_trees, sphere, tree_node)

GRANITE = ["#848a93", "#7a8089", "#8e9299", "#767c86"]
SCREE = "#9c9a91"
MEADOW = "#7f9c55"
PATH = "#a59a86"
WOOD = "#7a5a3a"
FLAME = "#ff9a3a"
FOOT = 19.0      # the cliffs' feet stand at x = +-19
STREAM_X = 12.3  # the stream from the waterfall runs down the left side, at x = -12.3

# (x from the foot, height) of the cliff's outline, the face first, then the ridge out to the back.
CLIFF = [(0, 0), (1.2, 6), (2.8, 8.5), (3.6, 15), (6, 20), (7.5, 27), (11, 33), (14, 29), (19, 40), (26, 35),
         (34, 47), (46, 41), (62, 55), (80, 46), (80, 0)]
SEGMENTS = [(-30.0, 75.0), (62.0, 150.0), (138.0, 230.0), (218.0, 330.0), (318.0, 440.0)]


class Cliff:
    """Jagged cliffs along one side: segments of one outline, each jittered and run along a slightly
    wandering line, so the ridge steps and the face is not one plane."""

    def __init__(self, side, rng):
        self.side = side
        self.segments = []  # (z0, z1, section, path)
        for k, (z0, z1) in enumerate(SEGMENTS):
            rise = 1.0 + 0.12 * k
            section = [(side * (FOOT + x + (rng.uniform(-1.2, 1.2) if 0 < x < 80 else 0)),
                        h * rise + (rng.uniform(-3, 3) if 0 < h else 0)) for x, h in CLIFF]
            path = [(0.0, 0, z0), (side * rng.uniform(0.5, 2.5), 0, (z0 + z1) / 2), (side * rng.uniform(0, 1.2), 0, z1)]
            self.segments.append((z0, z1, section, path))
        self.scree = [(side * (FOOT + 1.5), z, rng.uniform(4, 6.5), rng.uniform(3, 5.5), rng.uniform(0, 60))
                      for z in (48, 96, 122, 176, 214)]

    def face(self, z, y):
        """The x of the cliff's face at depth z and height y (in the first segment that holds z)."""
        for z0, z1, section, path in self.segments:
            if z0 <= z <= z1:
                (ax, _, az), (bx, _, bz) = (path[0], path[1]) if z <= path[1][2] else (path[1], path[2])
                shift = ax + (bx - ax) * (z - az) / (bz - az)
                for (x0, h0), (x1, h1) in zip(section, section[1:]):
                    if h0 <= y <= h1:
                        return x0 + (x1 - x0) * (y - h0) / (h1 - h0) + shift
        raise ValueError("no cliff face at depth %s, height %s" % (z, y))

    def node(self):
        parts = [mesh("Segment%d" % k, extrusion(GRANITE[k % len(GRANITE)], section, path))
                 for k, (_, _, section, path) in enumerate(self.segments)]
        parts += [mesh("Scree%d" % k, cone(SCREE, r, h, 6), [x, 1.4, z], [0, yaw, 0])
                  for k, (x, z, r, h, yaw) in enumerate(self.scree)]
        return group("Cliff" + ("Left" if self.side < 0 else "Right"), parts)


def peak(name, x, z, radius, height, color, yaw, cap="#f3f6f9"):
    """A faceted peak with a snow cap a little wider than the rock it sits on."""
    return group(name, [
        mesh("Rock", cone(color, radius, height, 6), [0, height / 2, 0]),
        mesh("Snow", cone(cap, radius * 0.42, height * 0.4, 6), [0, height * 0.8, 0])], [x, 0, z], [0, yaw, 0])


def rope_bridge(left, right, z, y=30.0, drop=4.0):
    """A bridge of planks hung across the pass between the two cliff faces, with hand ropes, hangers
    and two lanterns."""
    x0, x1 = left.face(z, y) - 1.0, right.face(z, y) + 1.0
    deck = sag((x0, y, z), (x1, y, z), drop, 11)
    parts = [mesh("Deck", extrusion(WOOD, [(-0.85, -0.1), (0.85, -0.1), (0.85, 0.1), (-0.85, 0.1)], deck))]
    for s, label in ((-1, "Front"), (1, "Back")):
        parts.append(rope("Rope" + label, "#c9b48a", (x0, y + 1.3, z + s * 0.85), (x1, y + 1.3, z + s * 0.85),
                          drop - 0.3, 0.07))
    for k in range(1, 12):
        t = k / 12
        x = x0 + (x1 - x0) * t
        sag_deck, sag_rope = drop * 4 * t * (1 - t), (drop - 0.3) * 4 * t * (1 - t)
        length = 1.3 - sag_rope + sag_deck
        for s, label in ((-1, "F"), (1, "B")):
            parts.append(mesh("Hanger%d%s" % (k, label), box("#b9a47a", [0.06, length, 0.06]),
                              [x, y - sag_deck + length / 2, z + s * 0.85]))
    for k, t in enumerate((0.3, 0.7)):
        x = x0 + (x1 - x0) * t
        parts.append(mesh("Lantern%d" % k, box("#ffcf6a", [0.45, 0.6, 0.45]),
                          [x, y + 1.3 - (drop - 0.3) * 4 * t * (1 - t) - 0.5, z - 0.85], material=GLOW))
    return group("RopeBridge", parts)


def waterfall(cliff, z, height):
    """Water running down the cliff's face from `height` into a pool, and its stream down the meadow."""
    fall = [(cliff.face(z, y) - cliff.side * 0.35, y, z) for y in (height, height * 0.75, height * 0.5, height * 0.3,
                                                                    height * 0.15, 0.0)]
    foot = fall[-1][0]
    pool = abs(foot) - 3.0  # the pool's middle, from the middle of the range
    return group("Waterfall", [
        mesh("Fall", extrusion("#d9edf7", [(-0.2, -1.7), (0.2, -1.7), (0.2, 1.7), (-0.2, 1.7)], fall)),
        mesh("Spray", sphere("#eef7fb", 1.0, 10, 6), [foot - cliff.side * 1.0, 0.6, z], scale=[2.2, 1.2, 3.0]),
        mesh("Pool", disc("#5f9fc4", 5.0, 20), [cliff.side * pool, 0.025, z], scale=[1, 1, 0.9], material=GROUND),
        mesh("Stream", plane("#5f9fc4", 2.2, z + 40), [cliff.side * STREAM_X, 0.025, (z - 40) / 2], material=GROUND),
        mesh("Outflow", plane("#5f9fc4", pool - STREAM_X, 2.2), [cliff.side * (pool + STREAM_X) / 2, 0.025, z],
             material=GROUND)])


def prayer_flags(name, p0, p1, drop=0.6):
    """Small flags in blue, white, red, green and yellow on a line along z."""
    colors = ["#2f6fcf", "#f4f4f0", "#d63a2e", "#3a9a4a", "#f2c232"]
    line = sag(p0, p1, drop, 9)
    parts = [mesh("Line", extrusion("#d8d0bc", [(0.03, 0), (0, 0.03), (-0.03, 0), (0, -0.03)], line)),
             mesh("PoleA", cyl(WOOD, 0.08, p0[1], 6), [p0[0], p0[1] / 2, p0[2]]),
             mesh("PoleB", cyl(WOOD, 0.08, p1[1], 6), [p1[0], p1[1] / 2, p1[2]])]
    count = 10
    for k in range(count):
        t = (k + 0.5) / count
        x = p0[0] + (p1[0] - p0[0]) * t
        z = p0[2] + (p1[2] - p0[2]) * t
        y = p0[1] + (p1[1] - p0[1]) * t - drop * 4 * t * (1 - t)
        parts.append(mesh("Flag%d" % k, box(colors[k % len(colors)], [0.04, 0.55, 0.7]), [x, y - 0.3, z]))
    return group(name, parts)


def path_lanterns():
    """Stone lanterns along the path, lit for the pilgrims who cross the pass."""
    out = []
    for k, z in enumerate((28.0, 58.0, 88.0, 118.0)):
        for side in (-1, 1):
            out.append(group("Lantern%d%s" % (k, "L" if side < 0 else "R"), [
                mesh("Pillar", box("#8d8a84", [0.5, 1.6, 0.5]), [0, 0.8, 0]),
                mesh("Light", box("#ffa845", [0.6, 0.55, 0.6]), [0, 1.85, 0], material=GLOW),
                mesh("Cap", cone("#6f6c66", 0.65, 0.5, 4), [0, 2.37, 0], [0, 45, 0])],
                [side * 10.4, 0, z + (14.0 if side > 0 else 0.0)]))
    return group("PathLanterns", out)


def cairn(name, x, z):
    return group(name, [
        mesh("Stone0", sphere("#8d8a84", 0.7, 8, 5), [0, 0.3, 0], scale=[1, 0.55, 0.9]),
        mesh("Stone1", sphere("#a09c94", 0.5, 8, 5), [0.05, 0.78, 0], scale=[1, 0.6, 0.9]),
        mesh("Stone2", sphere("#8d8a84", 0.33, 8, 5), [-0.03, 1.15, 0.02], scale=[1, 0.7, 1])], [x, 0, z])


def refuge(x, z):
    stones = [rock("Ring%d" % k, (3.8 + 1.0 * c, 0, -4.5 + 1.0 * s), (0.5, 0.35, 0.45), "#6a645e", k * 60)
              for k, (c, s) in enumerate([(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)])]
    return group("Refuge", [
        house("Hut", (0, 0, 0), -90, (7.0, 4.2, 6.0), "#8f8a80", "#5b4636", glow=True),
        mesh("Chimney", box("#6f6a62", [0.9, 2.6, 0.9]), [0.5, 5.6, 1.8]),
        mesh("Fire", cone(FLAME, 0.6, 1.4, 8), [3.8, 0.7, -4.5], material=GLOW),
        mesh("Log", cyl("#5e4630", 0.14, 1.5, 6), [3.8, 0.15, -4.5], [0, 40, 90])] + stones, [x, 0, z])


def ledge_pines(rng, cliff):
    """Pines growing from the cliff's face."""
    out = []
    for k, (y, z) in enumerate([(8, 70), (12, 104), (20, 88), (9, 160), (21, 140), (27, 120), (16, 180)]):
        z += rng.uniform(-4, 4)
        out.append(tree_node("Pine", "LedgePine%d" % k, (cliff.face(z, y) + cliff.side * 0.6, y, z),
                             rng.uniform(0, 360)))
    return group("LedgePines" + ("Left" if cliff.side < 0 else "Right"), out)


def map_pass():
    rng = random.Random(808)
    left, right = Cliff(-1, rng), Cliff(1, rng)
    peaks = [peak("Peak%d" % k, x, z, r, h, c, yaw) for k, (x, z, r, h, c, yaw) in enumerate(
        [(0, 720, 150, 330, "#6f7f9c", 10), (-190, 620, 140, 250, "#7a89a4", 35), (210, 640, 150, 270, "#74849f", 50),
         (-360, 760, 180, 260, "#8796b0", 20), (380, 780, 190, 280, "#8a98b2", 5), (-90, 520, 90, 170, "#687891", 40),
         (110, 540, 100, 190, "#66768f", 25)])]
    boulders = [rock("Boulder%d" % k, (x, 0, z), (rng.uniform(1.2, 3.2), rng.uniform(0.9, 2.2), rng.uniform(1.2, 2.8)),
                     "#8a8780", rng.uniform(0, 360)) for k, (x, z) in enumerate(
        [(-15.5, 24), (13.0, 33), (-16.0, 58), (15.5, 78), (-16.5, 96), (14.5, 126), (-16.0, 140), (12.0, 168)])]
    edge = []
    for k, z in enumerate(range(14, 134, 10)):
        for side in (-1, 1):
            edge.append(rock("Edge%d%s" % (k, "L" if side < 0 else "R"), (side * rng.uniform(9.7, 10.6), 0, z +
                             rng.uniform(-3, 3)), (rng.uniform(0.8, 1.4), rng.uniform(0.4, 0.8), rng.uniform(0.7, 1.2)),
                             "#9a968d", rng.uniform(0, 360)))
    pines = scatter_trees(rng, ["Pine", "Pine", "Pine", "Birch"], 18, [(-18, -14.5), (12.5, 18)], (12, 200),
                          keep_clear=12.5, name="Pines")
    return obj("World_Map8", children=[
        ground(MEADOW),
        mesh("Scree", plane("#9a9686", 10, 600), [-FOOT + 2, 0.01, 280], material=GROUND),
        mesh("ScreeRight", plane("#9a9686", 10, 600), [FOOT - 2, 0.01, 280], material=GROUND),
        mesh("Path", plane(PATH, 11, 300), [0, 0.015, 145], material=GROUND),
        group("Cliffs", [left.node(), right.node()]), group("Peaks", peaks), rope_bridge(left, right, 192.0),
        waterfall(left, 105.0, 30.0), prayer_flags("FlagsRight", (12.0, 4.2, 46.0), (12.0, 4.2, 66.0)),
        prayer_flags("FlagsLeft", (-15.5, 4.0, 72.0), (-15.5, 4.0, 90.0)),
        cairn("Cairn0", 10.8, 36.0), cairn("Cairn1", 10.8, 92.0), cairn("Cairn2", -10.8, 106.0),
        refuge(-11.0, 172.0), path_lanterns(), group("Boulders", boulders), group("PathStones", edge), pines,
        ledge_pines(rng, left), ledge_pines(rng, right)])
