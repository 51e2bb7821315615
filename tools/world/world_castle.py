"""World map 6, the castle: a range down the courtyard between two crenellated curtain walls with
round towers, banners and torches, closed at the far end by the gatehouse and the keep; green hills
and blue mountains beyond. The torches, the lanterns at the gate and the keep's windows glow."""
import math
import random

from world_parts import (GLOW, GROUND, box, cone, cyl, crenellated, front_profile, ground, group, hill, lane,
                         lane_lines, mesh, mountain, obj, plane, prism, scatter_trees, side_profile, sphere)

STONE = "#a59d90"
STONE_DARK = "#7d766c"
STONE_BAND = "#8d867b"
SLATE = "#3f5878"
CRIMSON = "#b3212c"
ROYAL = "#2a4c9e"
GOLD = "#e6b83a"
WOOD = "#6e4c30"
FLAME = "#f07a22"

WALL_INNER = 17.0      # the curtain walls' inner faces stand at x = +-17
WALL_THICK = 4.0
WALL_HEIGHT = 12.0
WALL_FROM, WALL_TO = -14.0, 172.0
GATE_Z = 172.0         # the front face of the far wall
TOWERS_Z = (38.0, 84.0, 130.0)
BANNERS_Z = (15.0, 61.0, 107.0, 152.0)
TORCHES_Z = (27.0, 50.0, 73.0, 96.0, 119.0, 141.0)


def swallowtail(width, length):
    """A banner's outline (s, y) hanging from y 0: straight sides and a notched foot."""
    return [(-width / 2, 0), (width / 2, 0), (width / 2, -length), (0, -length * 0.8), (-width / 2, -length)]


def side_banner(name, side, z, top, color, width=2.6, length=7.0):
    """A banner on the inner face of a side wall, facing the range."""
    x = side * (WALL_INNER - 0.05)
    cloth = [(z + s, y) for s, y in swallowtail(width, length)]
    trim = [(z + s, y) for s, y in swallowtail(width * 0.8, length * 0.12)]
    return group(name, [
        mesh("Cloth", side_profile(color, [(zz, top + y) for zz, y in cloth], x - 0.04, x + 0.04)),
        mesh("Trim", side_profile(GOLD, [(zz, top - length * 0.2 + y) for zz, y in trim], x - 0.06 * side - 0.03,
                                  x - 0.06 * side + 0.03)),
        mesh("Crest", box(GOLD, [0.12, 0.9, 0.9]), [x - 0.08 * side, top - length * 0.5, z], [45, 0, 0]),
        mesh("Rod", cyl(WOOD, 0.09, width + 0.6, 6), [x - 0.15 * side, top + 0.1, z], [90, 0, 0])])


def front_banner(name, x, top, color, width=3.2, length=9.0, z=GATE_Z):
    """A banner on the face of the far wall or the keep, facing the shooter."""
    cloth = [(x + s, top + y) for s, y in swallowtail(width, length)]
    return group(name, [
        mesh("Cloth", front_profile(color, cloth, z - 0.12, z - 0.04)),
        mesh("Crest", box(GOLD, [1.1, 1.1, 0.12]), [x, top - length * 0.45, z - 0.16], [0, 0, 45]),
        mesh("Rod", cyl(WOOD, 0.1, width + 0.7, 6), [x, top + 0.1, z - 0.2], [0, 0, 90])])


def pennant(color, flip=1):
    """A small triangular flag on a pole, flying toward +x (toward -x with flip -1)."""
    cloth = [(0, 0), (flip * 2.4, -0.55), (0, -1.1)]
    return [mesh("Pole", cyl("#4a3a2a", 0.1, 3.6, 6), [0, 1.8, 0]),
            mesh("Flag", front_profile(color, [(x, 3.5 + y) for x, y in cloth], -0.04, 0.04))]


def tower(name, x, z, side, roof=SLATE, flag=CRIMSON, radius=4.2, height=19.0):
    """A round tower with a corbelled band, a cone roof, slit windows toward the range and a pennant."""
    face = -side * radius  # the side toward the range
    parts = [
        mesh("Body", cyl(STONE, radius, height, 16), [0, height / 2, 0]),
        mesh("Band", cyl(STONE_BAND, radius + 0.45, 1.6, 16), [0, height - 0.2, 0]),
        mesh("Roof", cone(roof, radius + 1.0, 9.0, 16), [0, height + 0.6 + 4.5, 0]),
        group("Pennant", pennant(flag), [0, height + 9.8, 0]),
        mesh("SlitLow", box("#2a2622", [0.3, 1.8, 0.55]), [face + side * 0.08, 7.5, 0]),
        mesh("SlitHigh", box(FLAME, [0.3, 1.6, 0.5]), [face + side * 0.05, 13.5, 0], material=GLOW)]
    return group(name, parts, [x, 0, z])


def torch(name, x, z, side):
    return group(name, [
        mesh("Bracket", box("#3a332c", [0.5, 0.25, 0.25]), [0, 0, 0]),
        mesh("Stick", cyl(WOOD, 0.09, 0.9, 6), [-side * 0.22, 0.35, 0], [0, 0, side * 20]),
        mesh("Flame", sphere(FLAME, 0.26, 8, 6), [-side * 0.35, 0.95, 0], scale=[1, 1.6, 1], material=GLOW)],
        [x, 6.2, z])


def curtain_wall(name, side):
    x0 = side * WALL_INNER
    x1 = side * (WALL_INNER + WALL_THICK)
    outline = crenellated(WALL_FROM, WALL_TO, WALL_HEIGHT)
    return group(name, [
        mesh("Wall", side_profile(STONE, outline, min(x0, x1), max(x0, x1))),
        mesh("Plinth", box(STONE_DARK, [0.8, 1.6, WALL_TO - WALL_FROM]), [x0 - side * 0.3, 0.8,
                                                                           (WALL_FROM + WALL_TO) / 2]),
        mesh("Walkway", box(STONE_BAND, [0.5, 0.5, WALL_TO - WALL_FROM]), [x0 - side * 0.2, WALL_HEIGHT - 1.2,
                                                                            (WALL_FROM + WALL_TO) / 2])])


def gate():
    """The far wall across the courtyard with the gate between two towers."""
    half = WALL_INNER + WALL_THICK
    arch = [(-3.2, 0), (3.2, 0), (3.2, 5.5)] + [
        (3.2 * math.cos(math.pi * a / 8), 5.5 + 3.2 * math.sin(math.pi * a / 8)) for a in range(1, 8)] + [(-3.2, 5.5)]
    bars = [mesh("Bar%d" % k, box("#3c3c42", [0.22, 8.2, 0.22]), [x, 4.1, GATE_Z - 0.25])
            for k, x in enumerate((-2.2, -1.1, 0, 1.1, 2.2))]
    bars += [mesh("Rail%d" % k, box("#3c3c42", [6.2, 0.22, 0.22]), [0, y, GATE_Z - 0.3])
             for k, y in enumerate((2.4, 5.2))]
    lanterns = []
    for k, x in enumerate((-4.6, 4.6)):
        lanterns += [mesh("LanternArm%d" % k, box("#3a332c", [0.2, 0.2, 0.7]), [x, 7.2, GATE_Z - 0.35]),
                     mesh("Lantern%d" % k, box(FLAME, [0.55, 0.75, 0.55]), [x, 6.7, GATE_Z - 0.7], material=GLOW)]
    return group("Gatehouse", [
        mesh("Wall", front_profile(STONE, [(x - half, y) for x, y in crenellated(0, 2 * half, 14.0)], GATE_Z,
                                   GATE_Z + 4)),
        mesh("Arch", front_profile("#221d19", arch, GATE_Z - 0.1, GATE_Z - 0.02)),
        tower("TowerLeft", -8.5, GATE_Z + 1.5, 1, roof="#8a3a2e", flag=ROYAL, radius=3.8, height=22.0),
        tower("TowerRight", 8.5, GATE_Z + 1.5, -1, roof="#8a3a2e", flag=CRIMSON, radius=3.8, height=22.0),
        front_banner("BannerLeft", -13.5, 12.5, ROYAL), front_banner("BannerRight", 13.5, 12.5, CRIMSON),
        group("Portcullis", bars)] + lanterns)


def keep():
    """The keep behind the gate: a crenellated block with corner turrets and lit windows."""
    z0, z1, half, height = 196.0, 222.0, 14.0, 34.0
    windows = [mesh("Window%d" % k, box("#ffcf6a", [1.3, 2.2, 0.1]), [x, y, z0 - 0.06], material=GLOW)
               for k, (x, y) in enumerate([(-6, 20), (0, 20), (6, 20), (-6, 27), (0, 27), (6, 27)])]
    turrets = []
    for k, (x, z) in enumerate([(-half, z0), (half, z0), (-half, z1), (half, z1)]):
        turrets.append(group("Turret%d" % k, [
            mesh("Body", cyl(STONE, 3.0, height + 8, 14), [0, (height + 8) / 2, 0]),
            mesh("Roof", cone(SLATE, 3.8, 8.0, 14), [0, height + 8 + 4, 0])], [x, 0, z]))
    return group("Keep", [
        mesh("Block", front_profile("#b0a899", crenellated(-half, half, height, 2.0, 2.4, 1.6), z0, z1)),
        mesh("Roof", prism(SLATE, 2 * half - 4, 9.0, z1 - z0 - 4), [0, height, (z0 + z1) / 2]),
        front_banner("Banner", 0, 15.0, CRIMSON, 4.0, 11.0, z0)] + windows + turrets)


def barrel(name, x, z, y=0.0):
    return mesh(name, cyl("#7a5432", 0.55, 1.3, 10), [x, y + 0.65, z])


def crate(name, x, z, size=1.2, y=0.0, yaw=0.0):
    return mesh(name, box("#a07a4a", [size, size, size]), [x, y + size / 2, z], [0, yaw, 0])


def dummy(name, x, z, yaw):
    return group(name, [
        mesh("Post", cyl(WOOD, 0.12, 2.4, 6), [0, 1.2, 0]),
        mesh("Arms", box(WOOD, [1.6, 0.16, 0.16]), [0, 1.8, 0]),
        mesh("Sack", sphere("#cdb27a", 0.45, 10, 7), [0, 2.1, 0], scale=[1, 1.35, 0.9])], [x, 0, z], [0, yaw, 0])


def well(name, x, z):
    return group(name, [
        mesh("Ring", cyl(STONE_DARK, 1.2, 1.0, 14), [0, 0.5, 0]),
        mesh("Water", cyl("#34506a", 0.95, 0.1, 14), [0, 0.97, 0]),
        mesh("PostL", box(WOOD, [0.16, 2.4, 0.16]), [0, 1.2, -1.0]),
        mesh("PostR", box(WOOD, [0.16, 2.4, 0.16]), [0, 1.2, 1.0]),
        mesh("Roof", prism("#8a3a2e", 1.0, 0.7, 2.8), [0, 2.4, 0], [0, 90, 0])], [x, 0, z])


def courtyard_props():
    left = [barrel("Barrel0", -12.0, 21.5), barrel("Barrel1", -13.3, 22.4), barrel("Barrel2", -12.4, 23.6),
            barrel("Barrel3", -12.8, 22.5, 1.3),
            dummy("Dummy0", -12.0, 46.0, 20), dummy("Dummy1", -12.5, 52.0, -15),
            well("Well", -13.0, 96.0),
            crate("Crate0", -12.2, 118.0), crate("Crate1", -13.5, 119.0, 1.0, yaw=20), crate("Crate2", -12.6, 118.6,
                                                                                              0.8, 1.2, 35)]
    hay = [mesh("Hay%d" % k, box("#d6b85c", [1.3, 1.0, 2.2]), [12.3, 0.5 + (1.0 if k == 2 else 0), z], [0, yaw, 0])
           for k, (z, yaw) in enumerate([(28.0, 5), (30.5, -8), (29.2, 3)])]
    butt = group("Butt", [
        mesh("Boss", cyl("#d8c07a", 1.1, 0.5, 16), [0, 1.5, 0], [90, 0, 0]),
        mesh("Face", cyl("#f3ecd8", 0.75, 0.52, 16), [0, 1.5, 0], [90, 0, 0]),
        mesh("Gold", cyl("#e0b030", 0.3, 0.54, 12), [0, 1.5, 0], [90, 0, 0]),
        mesh("Legs", box(WOOD, [1.6, 0.2, 0.2]), [0, 0.4, 0.4])], [12.5, 0, 40], [0, -70, 0])
    rack = group("Rack", [
        mesh("Beam", box(WOOD, [0.2, 0.2, 3.2]), [0, 1.6, 0]),
        mesh("FootA", box(WOOD, [0.8, 1.6, 0.2]), [0, 0.8, -1.5]),
        mesh("FootB", box(WOOD, [0.8, 1.6, 0.2]), [0, 0.8, 1.5])] +
        [mesh("Spear%d" % k, cyl("#8a6a48", 0.05, 3.0, 5), [0.15, 1.5, -1.1 + k * 0.55], [0, 0, 8]) for k in range(5)],
        [12.8, 0, 66])
    right = hay + [butt, rack, barrel("Barrel4", 12.2, 90.0), barrel("Barrel5", 13.4, 91.0),
                   dummy("Dummy2", 12.2, 104.0, 10), crate("Crate3", 12.6, 124.0, 1.3, yaw=10),
                   crate("Crate4", 13.0, 124.2, 0.9, 1.3, -25)]
    return group("Props", left + right)


def braziers():
    out = []
    for k, x in enumerate((-12.0, 12.0)):
        out.append(group("Brazier%d" % k, [
            mesh("Stand", cone("#3a332c", 0.5, 1.6, 8, top=0.15), [0, 0.8, 0]),
            mesh("Bowl", cone("#4a423a", 0.45, 0.5, 10, top=0.9), [0, 1.8, 0]),
            mesh("Fire", cone(FLAME, 0.75, 1.4, 8), [0, 2.6, 0], material=GLOW)], [x, 0, 160]))
    return group("Braziers", out)


def map_castle():
    rng = random.Random(606)
    walls = [curtain_wall("WallLeft", -1), curtain_wall("WallRight", 1)]
    towers = []
    for k, z in enumerate(TOWERS_Z):
        towers.append(tower("TowerL%d" % k, -(WALL_INNER + WALL_THICK / 2), z, -1, flag=ROYAL))
        towers.append(tower("TowerR%d" % k, WALL_INNER + WALL_THICK / 2, z, 1, flag=CRIMSON))
    banners = []
    for k, z in enumerate(BANNERS_Z):
        banners.append(side_banner("BannerL%d" % k, -1, z, WALL_HEIGHT - 1.0, CRIMSON if k % 2 else ROYAL))
        banners.append(side_banner("BannerR%d" % k, 1, z, WALL_HEIGHT - 1.0, ROYAL if k % 2 else CRIMSON))
    torches = []
    for k, z in enumerate(TORCHES_Z):
        torches.append(torch("TorchL%d" % k, -(WALL_INNER - 0.25), z, -1))
        torches.append(torch("TorchR%d" % k, WALL_INNER - 0.25, z, 1))
    hills = [hill("Hill%d" % k, x, z, r, h, c) for k, (x, z, r, h, c) in enumerate(
        [(-200, 420, 140, 40, "#6f955e"), (-30, 480, 160, 46, "#79a066"), (170, 440, 150, 42, "#6d9460"),
         (330, 520, 170, 50, "#7ea56d")])]
    mountains = [mountain("Mountain%d" % k, x, z, r, h, "#7688a6", "#e8eef4") for k, (x, z, r, h) in enumerate(
        [(-300, 700, 170, 150), (-110, 800, 200, 170), (160, 760, 190, 160), (420, 740, 200, 140)])]
    trees = scatter_trees(rng, ["Cypress", "Cypress", "Oak"], 14, [(-70, -24), (24, 70)], (150, 280),
                          keep_clear=24, name="Trees")
    return obj("World_Map6", children=[
        ground("#6e9a4c"),
        mesh("Courtyard", plane("#bcae94", 2 * WALL_INNER, WALL_TO - WALL_FROM), [0, 0.01, (WALL_FROM + WALL_TO) / 2],
             material=GROUND),
        mesh("PavingLeft", plane("#a99b82", 4.5, WALL_TO - WALL_FROM), [-13.2, 0.012, (WALL_FROM + WALL_TO) / 2],
             material=GROUND),
        mesh("PavingRight", plane("#a99b82", 4.5, WALL_TO - WALL_FROM), [13.2, 0.012, (WALL_FROM + WALL_TO) / 2],
             material=GROUND),
        lane("#a98e66"), lane_lines("#efe6cf"),
        group("Walls", walls), group("Towers", towers), group("Banners", banners), group("Torches", torches),
        courtyard_props(), braziers(), gate(), keep(), group("Hills", hills), group("Mountains", mountains), trees])
