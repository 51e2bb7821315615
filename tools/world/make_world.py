#!/usr/bin/env python3
"""Writes the world scenery, built from mesh primitives:

- assets/prefabs/World_Map<n>.json   the world maps (1 farm range, 2 night town, 3 forest,
                                     4 snowfield, 5 desert canyon, 6 castle, 7 beach, 8 mountain
                                     pass; maps 6 to 8 are built in world_castle.py,
                                     world_beach.py and world_pass.py)
- assets/prefabs/World_Tree<Kind>.json  the tree templates (each copy picks its own size)
- assets/prefabs/World_RangeMark<d>.json  distance marks, their roots named by the distance
- assets/prefabs/World_Scenery.json  the scenery manager with its lists, the sun, the dead line and
                                     the holder of the distance marks, placed by the game scene as its
                                     WorldManager object
- assets/materials/World_*.json      the shared materials and the four skies
- assets/sprites/world/World_Mark<d>.png  the numbers on the distance marks, and the snowflake

Conventions: the shooter stands at (0, 6.8, 0) looking along +Z; the range (x within +-9, depth 10
to 130) is kept clear of anything that could hide a target. Colours are baked into the vertex
colours, so a map draws with a handful of shared materials: "World_Ground" (the tintable diffuse
"Mobile/DiffuseX") for the ground, "World_Diffuse" (plain "Mobile/Diffuse", switched to the
tintable shader by the world tint) for everything else, and additive glows for lamps and windows
that stay bright at night.

    tools/world/make_world.py [assets folder]
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from asset_files import assets_folder, write_json, write_png, write_template  # noqa: E402
from world_parts import (DIFFUSE, GLOW, GROUND, TREES, box, cloud, cone, cyl, disc, extrusion, fence,  # noqa: E402
                         ground, group, hill, house, lane, lane_lines, mesh, mountain, obj, plane, prism, quad,
                         r4, rock, scatter_trees, sphere, tree_node)
from world_beach import map_beach  # noqa: E402
from world_castle import map_castle  # noqa: E402
from world_pass import map_pass  # noqa: E402

ROOT = assets_folder()
PREFABS = os.path.join(ROOT, "prefabs")
MATERIALS = os.path.join(ROOT, "materials")
SPRITES = os.path.join(ROOT, "sprites", "world")

SKIES = ["World_SkyDay", "World_SkyNight", "World_SkyAfternoon", "World_SkyMorning"]  # by stage kind
MARK_DISTANCES = [30, 40, 50, 60, 70, 80, 90, 100, 120, 150]


def write_object(folder, name, data):
    write_template(os.path.join(folder, name + ".json"), data)


def write_material(name, data):
    write_json(os.path.join(MATERIALS, name + ".json"), data)


# ---- map 1: the farm range ---------------------------------------------------------------------

def map_farm():
    rng = random.Random(101)
    clouds = [cloud("Cloud%d" % i, x, y, z, s) for i, (x, y, z, s) in enumerate(
        [(-160, 95, 420, 14), (-40, 120, 520, 18), (90, 105, 460, 15), (210, 85, 380, 12),
         (-250, 75, 330, 11), (20, 150, 640, 22), (160, 140, 600, 16), (-120, 160, 700, 20)])]
    hills = [hill("Hill%d" % i, x, z, r, h, c) for i, (x, z, r, h, c) in enumerate(
        [(-260, 480, 150, 48, "#7c9f6e"), (-60, 560, 180, 62, "#6f9470"), (160, 520, 170, 55, "#7aa077"),
         (330, 430, 140, 44, "#86a878"), (40, 700, 260, 95, "#8aa7a0"), (-330, 640, 200, 80, "#91aca6"),
         (300, 680, 220, 85, "#8fa9a4")])]
    barn = group("Barn", [
        mesh("Walls", box("#a8382c", [12, 7, 16]), [0, 3.5, 0]),
        mesh("Roof", prism("#4e2a24", 13.5, 4.5, 17), [0, 7, 0]),
        mesh("Door", box("#f1ece2", [5, 5.2, 0.2]), [0, 2.6, -8.02]),
        mesh("DoorCross", box("#a8382c", [4.4, 0.35, 0.25]), [0, 2.6, -8.08], [0, 0, 40]),
        mesh("Loft", box("#f1ece2", [2.2, 2, 0.2]), [0, 8.2, -8.1])], [-32, 0, 72], [0, 24, 0])
    silo = group("Silo", [
        mesh("Tower", cyl("#bdbdb4", 3, 15, 16), [0, 7.5, 0]),
        mesh("Dome", sphere("#8f9aa0", 3, 16, 8), [0, 15, 0]),
        mesh("Band", cyl("#8d8d86", 3.08, 0.5, 16), [0, 10, 0])], [-44, 0, 92])
    farmhouse = group("Farmhouse", [
        house("House", (0, 0, 0), 0, (10, 6, 8), "#ece0c2", "#7a3b2e"),
        mesh("Chimney", box("#8a5a48", [1, 3, 1]), [2.8, 7.5, 1]),
        mesh("Porch", box("#b08a5c", [10, 0.3, 2.5]), [0, 0.15, -5.2])], [30, 0, 112], [0, -18, 0])
    blades = [mesh("Blade%d" % i, box("#efe9dc", [0.8, 9, 0.15]), [0, 0, 0], [0, 0, 45 + 90 * i]) for i in range(4)]
    windmill = group("Windmill", [
        mesh("Tower", cone("#f0ece2", 3.2, 18, 12, top=1.6), [0, 9, 0]),
        mesh("Cap", box("#7a3b2e", [3.2, 2.2, 3.6]), [0, 18.8, 0]),
        group("Rotor", blades + [mesh("Hub", cyl("#5b3a24", 0.6, 0.8, 10), [0, 0, 0], [90, 0, 0])],
              [0, 18.8, -2.3])], [58, 0, 175], [0, -25, 0])
    bales = [mesh("Bale%d" % i, cyl("#d8b65a", 1.1, 1.6, 14), [x, 1.1, z], [0, yaw, 90]) for i, (x, z, yaw) in
             enumerate([(-22, 34, 10), (-25, 38, 70), (-19, 46, -20), (-27, 52, 35), (-21, 60, 80), (-30, 28, 0)])]
    crops = [mesh("Row%d" % i, box("#5f8f36", [0.7, 0.45, 70]), [22 + i * 1.6, 0.22, 62]) for i in range(9)]
    scarecrow = group("Scarecrow", [
        mesh("Pole", box("#7a5a36", [0.15, 3.2, 0.15]), [0, 1.6, 0]),
        mesh("Arms", box("#5a7fb0", [2.2, 0.25, 0.25]), [0, 2.3, 0]),
        mesh("Head", sphere("#e2c27a", 0.35), [0, 3.35, 0]),
        mesh("Hat", cone("#6b4a2e", 0.45, 0.4), [0, 3.75, 0])], [-24, 0, 82])
    pond = group("Pond", [mesh("Water", disc("#4f86b8", 9, 28), [0, 0.03, 0], scale=[1, 1, 0.7], material=GROUND)] +
                 [rock("Stone%d" % i, (9 * math.cos(a), 0, 6.3 * math.sin(a)), (1.6, 0.9, 1.3), yaw=i * 40)
                  for i, a in enumerate([0.3, 1.4, 2.5, 3.7, 5.0])], [40, 0, 48])
    zhuangyuan = group("Zhuangyuan", [
        group("Sky", clouds), group("yuanjing(1)", hills), barn, silo, farmhouse, windmill,
        group("Bales", bales), group("Crops", crops), scarecrow, pond])
    trees = scatter_trees(rng, ["Oak", "Oak", "Pine", "Birch"], 26, [(-70, -15), (15, 70)], (15, 260))
    return obj("World_Map1", children=[
        ground("#72a24c"),
        mesh("Wheat", plane("#cdb65c", 40, 90), [-38, 0.01, 70], material=GROUND),
        mesh("Field", plane("#628f3c", 22, 80), [29, 0.01, 62], material=GROUND),
        lane("#b69d6c"), lane_lines(), fence(-11, 8, 152, name="FenceLeft"), fence(11, 8, 152, name="FenceRight"),
        zhuangyuan, trees])


# ---- map 2: the night town ---------------------------------------------------------------------

def map_town():
    rng = random.Random(202)
    houses = []
    walls = ["#8c7a6a", "#6f6a78", "#7d6450", "#5f6d73", "#87705a", "#6c5f66"]
    roofs = ["#3b2f2f", "#2f3440", "#45302a", "#2d3b3a"]
    z, i = 18.0, 0
    while z < 200:
        for side in (-1, 1):
            w, h, d = rng.uniform(8, 11), rng.uniform(5, 9), rng.uniform(7, 10)
            x = side * (14 + w / 2 + rng.uniform(0, 3))
            houses.append(house("House%d" % i, (x, 0, z + rng.uniform(-2, 2)), 90 * side + rng.uniform(-4, 4),
                                (w, h, d), walls[i % len(walls)], roofs[i % len(roofs)], glow=rng.random() < 0.75))
            i += 1
        z += rng.uniform(15, 19)
    lamps = []
    for j, z in enumerate(range(15, 200, 26)):
        for side in (-1, 1):
            lamps.append(group("Lamp%d%s" % (j, "L" if side < 0 else "R"), [
                mesh("Pole", cyl("#2b2b30", 0.12, 5, 8), [0, 2.5, 0]),
                mesh("Light", sphere("#ffd98a", 0.35, 10, 6), [0, 5.2, 0], material=GLOW)], [side * 9.6, 0, z]))
    graves = [mesh("Grave%d" % k, box("#7d8088", [1.0, rng.uniform(1.2, 1.8), 0.3]), [-30 - (k % 4) * 3.2, 0.6,
              220 + (k // 4) * 4], [0, rng.uniform(-8, 8), rng.uniform(-6, 6)]) for k in range(12)]
    church = group("Church", [
        mesh("Nave", box("#6d6a72", [14, 10, 22]), [0, 5, 0]),
        mesh("Roof", prism("#2c2c34", 15, 7, 23), [0, 10, 0]),
        mesh("Tower", box("#66636c", [6, 22, 6]), [0, 11, -13]),
        mesh("Spire", cone("#2c2c34", 4.4, 12, 4), [0, 28, -13], [0, 45, 0]),
        mesh("Rose", disc("#ffcf6a", 1.6, 16), [0, 16, -16.05], [-90, 0, 0], material=GLOW)], [6, 0, 245])
    skyline = [mesh("Block%d" % k, box("#3a3f4c", [rng.uniform(12, 26), rng.uniform(14, 40), 14]),
                    [x, 0, 330 + rng.uniform(0, 60)]) for k, x in enumerate(range(-200, 201, 40))]
    for b in skyline:
        b["transform"]["localPosition"][1] = r4(b["components"][0]["shape"]["size"][1] / 2)
    dead = scatter_trees(rng, ["Dead"], 10, [(-60, -28), (28, 60)], (20, 200), keep_clear=26, name="DeadTrees")
    return obj("World_Map2", children=[
        ground("#4f5c48"),
        mesh("Street", plane("#3c3c42", 14, 240), [0, 0.015, 120], material=GROUND),
        mesh("WalkLeft", box("#84847f", [2.6, 0.2, 240]), [-8.3, 0.1, 120]),
        mesh("WalkRight", box("#84847f", [2.6, 0.2, 240]), [8.3, 0.1, 120]),
        group("Dashes", [mesh("Dash%d" % k, box("#d9d4b8", [0.25, 0.02, 3]), [0, 0.03, 12 + k * 12])
                         for k in range(16)]),
        group("Houses", houses), group("Lamps", lamps), church, group("Graveyard", graves),
        group("Skyline", skyline), dead,
        mesh("Moon", sphere("#fff4c8", 18, 20, 12), [-120, 190, 620], material=GLOW)])


# ---- map 3: the forest -------------------------------------------------------------------------

def map_forest():
    rng = random.Random(303)
    rocks = [rock("Rock%d" % k, (x, 0, z), (rng.uniform(1.5, 4), rng.uniform(1, 2.4), rng.uniform(1.5, 3.5)),
                  "#7f847c", rng.uniform(0, 360)) for k, (x, z) in enumerate(
        [(-16, 30), (18, 42), (-20, 75), (15, 95), (-13, 120), (24, 130), (-30, 55), (30, 70), (-8, 150), (10, 165)])]
    logs = [mesh("Log%d" % k, cyl("#6e4c30", 0.5, rng.uniform(4, 7), 10), [x, 0.5, z], [0, yaw, 90])
            for k, (x, z, yaw) in enumerate([(-14, 48, 20), (16, 66, -30), (-18, 105, 70), (13, 140, 10)])]
    mountains = [mountain("Mountain%d" % k, x, z, r, h, "#6f8190", "#dfe6ea") for k, (x, z, r, h) in enumerate(
        [(-220, 520, 120, 150), (-40, 640, 160, 210), (150, 560, 130, 170), (330, 600, 150, 160), (60, 760, 200, 260)])]
    trees = scatter_trees(rng, ["Pine", "Pine", "Oak", "Birch"], 48, [(-90, -13), (13, 90), (-40, 40)], (10, 320),
                          keep_clear=13)
    bridge = group("Bridge", [
        mesh("Deck", box("#8a6440", [5, 0.35, 9]), [0, 0.6, 0]),
        mesh("RailL", box("#6e4c30", [0.2, 0.8, 9]), [-2.4, 1.2, 0]),
        mesh("RailR", box("#6e4c30", [0.2, 0.8, 9]), [2.4, 1.2, 0])], [0, 0, 140])
    return obj("World_Map3", children=[
        ground("#5b8a3c"),
        mesh("Clearing", disc("#7fa955", 42, 40), [0, 0.01, 62], scale=[1, 1, 1.4], material=GROUND),
        mesh("Path", plane("#9c8460", 7, 130), [0, 0.02, 70], material=GROUND),
        mesh("Stream", plane("#4a7fa8", 420, 7), [0, 0.03, 140], material=GROUND),
        group("Rocks", rocks), group("Logs", logs), bridge, group("Mountains", mountains), trees])


# ---- map 4: the snowfield ----------------------------------------------------------------------

def map_snow():
    rng = random.Random(404)
    mounds = [mesh("Mound%d" % k, sphere("#f3f6fa", 1.0, 14, 8), [x, 0, z], scale=[rng.uniform(4, 9), rng.uniform(1, 2.2),
                                                                                   rng.uniform(4, 8)])
              for k, (x, z) in enumerate([(-18, 30), (20, 38), (-24, 70), (26, 84), (-16, 110), (18, 125),
                                          (-40, 150), (42, 160), (-12, 185), (14, 200), (-55, 95), (55, 110)])]
    mountains = [mountain("Mountain%d" % k, x, z, r, h, "#8d9cb0", "#ffffff") for k, (x, z, r, h) in enumerate(
        [(-260, 480, 140, 170), (-90, 600, 180, 240), (100, 540, 150, 200), (280, 500, 150, 180),
         (0, 780, 240, 300), (-380, 700, 200, 220)])]
    cabin = group("Cabin", [
        mesh("Walls", box("#7a5234", [9, 5, 7]), [0, 2.5, 0]),
        mesh("Roof", prism("#f4f7fb", 10.5, 3.5, 8), [0, 5, 0]),
        mesh("Chimney", box("#6b6b6b", [0.9, 3, 0.9]), [2.5, 6.5, 1]),
        mesh("Window", quad("#ffd68a", 1.6, 1.2), [-2, 2.8, -3.55], material=GLOW),
        mesh("Door", box("#4a3020", [1.4, 2.8, 0.1]), [1.5, 1.4, -3.52])], [34, 0, 96], [0, -20, 0])
    snowman = group("Snowman", [
        mesh("Base", sphere("#ffffff", 0.9), [0, 0.8, 0]),
        mesh("Middle", sphere("#ffffff", 0.65), [0, 2.0, 0]),
        mesh("Head", sphere("#ffffff", 0.45), [0, 2.95, 0]),
        mesh("Nose", cone("#e8742a", 0.08, 0.45, 8), [0, 2.95, -0.6], [-90, 0, 0]),
        mesh("Hat", cyl("#222222", 0.33, 0.5, 12), [0, 3.5, 0])], [-15, 0, 24], [0, 20, 0])
    # A box emits along its +Z: turned by 90 about x the flakes fall.
    snowfall = obj("Snowfall", [0, 30, 70], [90, 0, 0], components=[{
        "type": "ParticleSystem", "looping": True, "duration": 5, "rateOverTime": 70, "startLifetime": [7, 9],
        "startSpeed": [3, 4.5], "startSize": [0.12, 0.25], "gravityModifier": 0.05, "shape": 4,
        "boxSize": [120, 150, 1], "simulationSpace": 1, "maxParticles": 700, "playOnAwake": True,
        "material": "World_Snowflake"}])
    trees = scatter_trees(rng, ["SnowPine"], 30, [(-80, -14), (14, 80)], (15, 280), keep_clear=14)
    return obj("World_Map4", children=[
        ground("#dfe6ef"),
        mesh("Trail", plane("#b9c6d8", 12, 150), [0, 0.015, 79], material=GROUND),
        mesh("Lake", disc("#a9cfe3", 16, 32), [-36, 0.03, 58], scale=[1, 1, 0.7], material=GROUND),
        group("Mounds", mounds), group("Mountains", mountains), cabin, snowman, trees, snowfall])


# ---- map 5: the desert canyon -------------------------------------------------------------------

def canyon_wall(side, colors):
    """Stepped cliffs running down the range on one side, in three layers of rock."""
    x0, far = 24.0, 70.0
    steps = [(0, 14), (6, 26), (16, 40), (34, 58)]  # (distance from the cliff foot, height) of each terrace
    parts = []
    for k, (lo, hi) in enumerate([(0, 20), (20, 40), (40, 60)]):
        terraces = [(x, steps[i + 1][0] if i + 1 < len(steps) else far, h) for i, (x, h) in enumerate(steps) if h > lo]
        if not terraces:
            continue
        outline = [(terraces[0][0], lo), (far, lo)]
        for start, stop, h in reversed(terraces):
            outline += [(stop, min(h, hi)), (start, min(h, hi))]
        section = []
        for x, y in outline:
            if not section or section[-1] != (x, y):
                section.append((x, y))
        section = [(side * (x0 + x), y) for x, y in section]
        parts.append(mesh("Layer%d" % k, extrusion(colors[k], section, [(0, 0, -40), (0, 0, 620)])))
    return group("Wall" + ("Left" if side < 0 else "Right"), parts)


def map_desert():
    rng = random.Random(505)
    mesas = []
    for k, (x, z, r, h) in enumerate([(-180, 520, 60, 70), (-20, 680, 90, 95), (150, 560, 70, 80), (320, 640, 80, 60)]):
        mesas.append(group("Mesa%d" % k, [
            mesh("Body", cone("#b4683e", r, h, 14, top=r * 0.85), [0, h / 2, 0]),
            mesh("Top", cyl("#c98a56", r * 0.86, 2, 14), [0, h + 1, 0])], [x, 0, z]))
    boulders = [rock("Boulder%d" % k, (x, 0, z), (rng.uniform(2, 5), rng.uniform(1.5, 3.5), rng.uniform(2, 4)),
                     "#a8653e", rng.uniform(0, 360)) for k, (x, z) in enumerate(
        [(-14, 26), (16, 34), (-18, 58), (19, 72), (-15, 96), (14, 118), (-20, 140), (21, 160), (-12, 180), (12, 205),
         (-17, 240), (16, 260), (0, 300), (-8, 340), (9, 380)])]
    bushes = [mesh("Bush%d" % k, sphere("#9a8a52", 1.0, 8, 6), [x, 0.4, z], scale=[1.2, 0.7, 1.1])
              for k, (x, z) in enumerate([(-12, 40), (13, 52), (-11, 86), (12, 104), (-13, 130), (11, 150),
                                          (-10, 170), (12, 190)])]
    cacti = scatter_trees(rng, ["Cactus"], 16, [(-22, -12), (12, 22)], (15, 300), keep_clear=11.5, name="Cacti")
    tower = group("Watchtower", [
        mesh("Leg0", box("#7a5234", [0.4, 9, 0.4]), [-1.6, 4.5, -1.6]),
        mesh("Leg1", box("#7a5234", [0.4, 9, 0.4]), [1.6, 4.5, -1.6]),
        mesh("Leg2", box("#7a5234", [0.4, 9, 0.4]), [-1.6, 4.5, 1.6]),
        mesh("Leg3", box("#7a5234", [0.4, 9, 0.4]), [1.6, 4.5, 1.6]),
        mesh("Floor", box("#8a6440", [4.4, 0.4, 4.4]), [0, 9, 0]),
        mesh("Roof", cone("#6e4c30", 3.6, 2.4, 4), [0, 11.8, 0], [0, 45, 0])], [-17, 0, 120])
    posts = [mesh("Post%d" % k, box("#7a5a36", [0.2, 1.2, 0.2]), [side * 10, 0.6, 12 + (k // 2) * 14])
             for k, side in enumerate([-1, 1] * 8)]
    walls = ["#b45f37", "#c77a48", "#a34f2e"]
    return obj("World_Map5", children=[
        ground("#dbb47e"),
        mesh("Track", plane("#c9a06c", 12, 150), [0, 0.015, 79], material=GROUND),
        canyon_wall(-1, walls), canyon_wall(1, walls),
        group("Mesas", mesas), group("Boulders", boulders), group("Bushes", bushes), cacti, tower,
        group("Posts", posts)])


# ---- distance marks ----------------------------------------------------------------------------

# 5 x 7 digits, one string of five columns per row.
DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "m": ["00000", "00000", "11010", "10101", "10101", "10101", "10101"],
}


def mark_picture(text, width=128, height=64, cell=5):
    board, border, ink = (246, 240, 222, 255), (164, 44, 36, 255), (34, 30, 28, 255)
    px = bytearray()
    glyphs = [DIGITS[c] for c in text]
    text_w = len(glyphs) * 5 * cell + (len(glyphs) - 1) * cell
    left, top = (width - text_w) // 2, (height - 7 * cell) // 2
    for y in range(height):
        for x in range(width):
            color = board
            if x < 4 or y < 4 or x >= width - 4 or y >= height - 4:
                color = border
            gx, gy = x - left, y - top
            if 0 <= gy < 7 * cell and 0 <= gx < text_w:
                g, within = divmod(gx, 6 * cell)
                if within < 5 * cell and g < len(glyphs) and glyphs[g][gy // cell][within // cell] == "1":
                    color = ink
            px += bytes(color)
    return px


def snowflake_picture(size=32):
    """A soft white dot: opaque in the middle, fading to clear at the rim."""
    px = bytearray()
    c = (size - 1) / 2.0
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - c, y - c) / (size / 2.0)
            alpha = max(0.0, min(1.0, (1.0 - r) * 2.2))
            px += bytes((255, 255, 255, int(255 * alpha * alpha)))
    write_png(os.path.join(SPRITES, "World_Snowflake.png"), size, size, px)


def range_mark(d):
    name = "World_Mark%d" % d
    write_png(os.path.join(SPRITES, name + ".png"), 128, 64, mark_picture("%dm" % d))
    # The scenery manager turns each mark by (-90, 180, 0), the way upright models are imported;
    # the child "Sign" turns it back, so the sign stands upright and faces the shooter.
    sign = group("Sign", [
        mesh("Post", box("#7a5a36", [0.14, 0.9, 0.14]), [0, -0.05, 0.16]),
        obj("Board", [0, 0.05, 0], components=[{"type": "SpriteRenderer", "texture": name, "size": [1.8, 0.9]}]),
        mesh("Back", box("#8a6440", [1.9, 1.0, 0.06]), [0, 0.05, 0.04])], rot=[-90, 180, 0])
    write_object(PREFABS, "World_RangeMark%d" % d, obj(str(d), children=[sign]))


# ---- materials, the dead line and the scenery manager ------------------------------------------

def materials():
    write_material(GROUND, {"shader": "Mobile/DiffuseX", "color": "#ffffff"})
    write_material(DIFFUSE, {"shader": "Mobile/Diffuse", "color": "#ffffff"})
    write_material(GLOW, {"shader": "Particles/Additive", "tintColor": [0.5, 0.5, 0.5, 0.5]})
    write_material("World_DeadLine", {"shader": "Particles/Additive", "tintColor": [0.5, 0.5, 0.5, 0.5]})
    write_material("World_Snowflake", {"shader": "Particles/Alpha Blended", "texture": "World_Snowflake",
                                              "tintColor": [0.5, 0.5, 0.5, 0.45]})
    tint = [0.5, 0.5, 0.5, 1]
    write_material("World_SkyDay", {"shader": "Skybox/Procedural", "tintColor": tint, "colors": {
        "_SkyColor": "#5b93e0", "_HorizonColor": "#cfe0ee", "_GroundColor": "#6a6a5c"},
        "floats": {"_Exposure": 1.1, "_SunSize": 0.045}})
    write_material("World_SkyNight", {"shader": "Skybox/Gradient", "tintColor": tint, "colors": {
        "_TopColor": "#070b1e", "_HorizonColor": "#27304f", "_BottomColor": "#0d0f16"}})
    write_material("World_SkyAfternoon", {"shader": "Skybox/Procedural", "tintColor": tint, "colors": {
        "_SkyColor": "#6f8fd0", "_HorizonColor": "#f3c991", "_GroundColor": "#6b5a48"},
        "floats": {"_Exposure": 1.05, "_SunSize": 0.07}})
    write_material("World_SkyMorning", {"shader": "Skybox/Gradient", "tintColor": tint, "colors": {
        "_TopColor": "#4f86d6", "_HorizonColor": "#dfe9d8", "_BottomColor": "#5d6652"}})


def dead_line(depth=16.0):
    return obj("DeadLine", [0, 0, depth], active=False, children=[
        mesh("Glow", box("#ff3020", [18, 0.06, 0.35]), [0, 0.05, 0], material="World_DeadLine"),
        mesh("Line", box("#b01e14", [18, 0.04, 0.18]), [0, 0.03, 0]),
        mesh("PostLeft", box("#b01e14", [0.2, 1.2, 0.2]), [-9.1, 0.6, 0]),
        mesh("PostRight", box("#b01e14", [0.2, 1.2, 0.2]), [9.1, 0.6, 0])])


# Map n is entry n - 1.
MAPS = (map_farm, map_town, map_forest, map_snow, map_desert, map_castle, map_beach, map_pass)


def scenery():
    manager = {
        "type": "WorldManager",
        "WorldMapList": [{"prefab": "World_Map%d" % n} for n in range(1, len(MAPS) + 1)],
        "SkyBoxMaterialList": SKIES,
        "DeadLine": {"path": "WorldManager/DeadLine"},
        "Ga_RangeMarks": {"path": "WorldManager/RangeMarks"},
        "RangeMarkPrefabList": [{"prefab": "World_RangeMark%d" % d} for d in MARK_DISTANCES],
    }
    sun = obj("Sun", rot=[50, -30, 0], components=[{"type": "Light", "color": "#fff6e8", "intensity": 1.0}])
    write_object(PREFABS, "World_Scenery", obj("WorldManager", components=[manager],
                                             children=[sun, dead_line(), obj("RangeMarks")]))


def main():
    snowflake_picture()
    materials()
    for kind in TREES:
        write_object(PREFABS, "World_Tree" + kind, tree_node(kind, "World_Tree" + kind))
    for make in MAPS:
        m = make()
        write_object(PREFABS, m["name"], m)
    for d in MARK_DISTANCES:
        range_mark(d)
    scenery()


if __name__ == "__main__":
    main()
