"""World map 7, the beach: a boardwalk range along the sand with the sea on the left, where a wooden pier runs
out to a hut; the shore curves round ahead into a bay closed on the right by a rocky headland with
a lighthouse. Palms, beach huts, parasols and a lifeguard tower line the right. The lighthouse, the
pier's lanterns, the hut's windows and a bonfire glow."""
import random

from world_parts import (GLOW, GROUND, box, cone, cyl, disc, front_profile, ground, group, hill, house, lane,
                         lane_lines, lathe, mesh, obj, plane, rock, scatter_trees, side_profile, sphere)

SAND = "#cdb47f"
WET_SAND = "#b9a072"
SHALLOW = "#4fb8c8"
FOAM = "#f2fbfb"
WOOD = "#9a7650"
WOOD_DARK = "#6e5236"
ROCK = "#736d68"
FLAME = "#ff9a3a"

SHORE_X = -16.0              # the shoreline along the range
BAY = (92.0, 120.0, 108.0)   # the bay's shore: a half ellipse about (x, z), radius, half as deep as wide


def bay_band(name, color, inner, outer, y, material=GROUND):
    """A band following the curve of the bay, from radius `inner` to `outer`."""
    cx, cz, _ = BAY
    return mesh(name, lathe(color, [(outer, 0), (inner, 0)], 48) | {"sweep": 180}, [cx, y, cz], scale=[1, 1, 0.5],
                material=material)


def shore_strip(name, color, x0, x1, y, z0=-60.0, z1=None):
    z1 = BAY[1] if z1 is None else z1
    return mesh(name, plane(color, x1 - x0, z1 - z0), [(x0 + x1) / 2, y, (z0 + z1) / 2], material=GROUND)


def water_and_sand():
    cx, cz, r = BAY
    return group("Shore", [
        mesh("DeepSea", plane("#1f6796", 1400, 500), [0, 0.004, 760], material=GROUND),
        shore_strip("Shallows", SHALLOW, SHORE_X - 14, SHORE_X, 0.008),
        bay_band("BayShallows", SHALLOW, r, r + 14, 0.008),
        shore_strip("FoamOuter", FOAM, SHORE_X - 5.2, SHORE_X - 4.6, 0.012),
        bay_band("BayFoamOuter", FOAM, r + 4.6, r + 5.2, 0.012),
        shore_strip("FoamInner", FOAM, SHORE_X - 1.0, SHORE_X, 0.012),
        bay_band("BayFoamInner", FOAM, r, r + 1.0, 0.012),
        shore_strip("Sand", SAND, SHORE_X, cx + r, 0.016),
        mesh("BaySand", disc(SAND, r, 48), [cx, 0.016, cz], scale=[1, 1, 0.5], material=GROUND),
        shore_strip("WetSand", WET_SAND, SHORE_X, SHORE_X + 2.5, 0.02),
        bay_band("BayWetSand", WET_SAND, r - 2.5, r, 0.02)])


def boardwalk_seams(length=150.0):
    """The range is a boardwalk laid on the sand: the seams between its planks."""
    return group("BoardwalkSeams", [mesh("Seam%d" % k, box("#7d6648", [0.08, 0.02, length]), [x, 0.025, length / 2 + 4])
                                    for k, x in enumerate((-4.33, -2.17, 0.0, 2.17, 4.33))])


def pier():
    """A pier from the shore out over the water toward the far left, with a hut at its end."""
    length = 64.0
    posts, lamps = [], []
    for k in range(7):
        z = 4 + k * 10
        for side in (-1, 1):
            posts.append(mesh("Post%d%s" % (k, "L" if side < 0 else "R"), cyl(WOOD_DARK, 0.22, 3.0, 8),
                              [side * 1.7, 0.3, z]))
    for k, z in enumerate((18.0, 38.0, 58.0)):
        lamps.append(group("Lamp%d" % k, [
            mesh("Pole", cyl("#3a3a3e", 0.08, 2.4, 6), [0, 1.2, 0]),
            mesh("Light", box("#ffcf6a", [0.5, 0.7, 0.5]), [0, 2.65, 0], material=GLOW)], [1.85, 1.65, z]))
    hut = group("Hut", [house("Shack", (0, 0, 0), 180, (5.0, 3.6, 5.0), "#e9e2d0", "#3f7f9a", glow=True)],
                [0, 1.65, length + 2.0])
    boat = group("Boat", [
        mesh("Hull", front_profile("#d9573a", [(-1.1, 0.3), (1.1, 0.3), (0.7, -0.3), (-0.7, -0.3)], -2.6, 2.6)),
        mesh("Bench", box(WOOD, [2.0, 0.15, 0.6]), [0, 0.35, 0]),
        mesh("Stripe", front_profile(FOAM, [(-1.12, 0.3), (1.12, 0.3), (1.05, 0.15), (-1.05, 0.15)], -2.62, 2.62))],
        [4.2, 0.1, 44.0], [0, 12, 0])
    return group("Pier", [
        mesh("Deck", box(WOOD, [3.6, 0.3, length]), [0, 1.5, length / 2]),
        mesh("RailLeft", box(WOOD_DARK, [0.14, 0.14, length]), [-1.75, 2.5, length / 2]),
        mesh("RailRight", box(WOOD_DARK, [0.14, 0.14, length]), [1.75, 2.5, length / 2]),
        group("Posts", posts), group("Lamps", lamps), hut, boat], [SHORE_X + 2.0, 0, 52.0], [0, -52, 0])


def parasol(name, x, z, color, yaw):
    return group(name, [
        mesh("Pole", cyl("#f1f1ee", 0.06, 2.6, 6), [0, 1.3, 0]),
        mesh("Canopy", cone(color, 1.5, 0.7, 12), [0, 2.7, 0]),
        mesh("Towel", box(color, [1.0, 0.04, 2.0]), [1.2, 0.03, 0.4], [0, yaw, 0])], [x, 0, z])


def beach_huts():
    colors = ["#e4687a", "#7cc9b4", "#f2c84b", "#6fa8dc", "#f08a4b", "#b58ad6"]
    huts = []
    for k, z in enumerate(range(44, 128, 14)):
        huts.append(house("BeachHut%d" % k, (27.0, 0, float(z)), 90, (3.6, 3.4, 3.2), colors[k % len(colors)],
                          "#f4f1ea", glow=k % 3 == 1))
    return group("BeachHuts", huts)


def lifeguard_tower(x, z):
    legs = [mesh("Leg%d" % k, box("#f2f2ee", [0.22, 3.4, 0.22]), [sx * 1.0, 1.7, sz * 1.0])
            for k, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    return group("LifeguardTower", legs + [
        mesh("Platform", box(WOOD, [2.6, 0.2, 2.6]), [0, 3.4, 0]),
        mesh("Cabin", box("#d8342c", [2.0, 1.6, 2.0]), [0, 4.3, 0]),
        mesh("Window", box("#2c3e50", [0.08, 0.6, 1.4]), [-1.02, 4.5, 0]),
        mesh("Roof", cone("#f2f2ee", 1.9, 0.9, 4), [0, 5.55, 0], [0, 45, 0]),
        mesh("FlagPole", cyl("#3a3a3e", 0.05, 2.0, 6), [0.9, 6.0, 0.9]),
        mesh("Flag", box("#d8342c", [0.04, 0.5, 0.8]), [0.9, 6.7, 1.3])], [x, 0, z])


def lighthouse(x, y, z):
    bands = []
    for k in range(4):
        r0, r1 = 3.2 - k * 0.45, 3.2 - (k + 1) * 0.45
        bands.append(mesh("Band%d" % k, cone("#f4f2ec" if k % 2 == 0 else "#c8332b", r0, 5.0, 16, top=r1),
                          [0, 2.5 + k * 5.0, 0]))
    return group("Lighthouse", bands + [
        mesh("Gallery", cyl("#2e2e33", 2.2, 0.5, 16), [0, 20.25, 0]),
        mesh("Lamp", cyl("#ffe28a", 1.3, 2.4, 12), [0, 21.7, 0], material=GLOW),
        mesh("Roof", cone("#c8332b", 1.8, 2.0, 16), [0, 23.9, 0]),
        house("Cottage", (-5.5, 0, -1.0), 90, (5.0, 3.2, 4.0), "#f4f2ec", "#c8332b", glow=True)], [x, y, z])


def headland():
    """Rocks rising from the far end of the bay on the right, grassed on top, with the lighthouse."""
    humps = [mesh("Rock%d" % k, sphere(c, 1.0, 12, 8), [x, 0, z], scale=[sx, sy, sz]) for k, (x, z, sx, sy, sz, c) in
             enumerate([(42, 200, 24, 9, 18, "#7a726a"), (22, 184, 12, 5, 10, "#857c72"), (72, 222, 32, 14, 24, ROCK),
                        (106, 248, 40, 18, 30, "#7e766e"), (8, 178, 6, 3.0, 5, "#8b8278")])]
    grass = [mesh("Grass%d" % k, sphere("#7d9a52", 1.0, 12, 6), [x, y, z], scale=[sx, 2.2, sz])
             for k, (x, y, z, sx, sz) in enumerate([(44, 7.4, 201, 15, 11), (74, 12.0, 223, 22, 16),
                                                    (108, 15.6, 248, 26, 18)])]
    return group("Headland", humps + grass + [lighthouse(40, 8.0, 200)])


def boats():
    out = []
    for k, (x, z, yaw, sail) in enumerate([(-64, 170, 20, "#f7f3ea"), (-22, 330, -30, "#e8574a"),
                                           (60, 420, 60, "#f7f3ea")]):
        out.append(group("Sailboat%d" % k, [
            mesh("Hull", front_profile("#f1ede4", [(-1.4, 0.5), (1.4, 0.5), (0.9, -0.4), (-0.9, -0.4)], -4.0, 4.0)),
            mesh("Mast", cyl("#6b5a48", 0.1, 8.0, 6), [0, 4.5, 0.5]),
            mesh("Sail", side_profile(sail, [(0.6, 1.2), (0.6, 8.2), (-3.2, 1.2)], -0.04, 0.04))],
            [x, 0.2, z], [0, yaw, 0]))
    return group("Boats", out)


def bonfire(x, z):
    stones = [rock("Stone%d" % k, (1.2 * c, 0, 1.2 * s), (0.55, 0.35, 0.5), "#6a645e", k * 50)
              for k, (c, s) in enumerate([(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)])]
    return group("Bonfire", stones + [
        mesh("LogA", cyl(WOOD_DARK, 0.16, 1.8, 6), [0, 0.3, 0], [0, 30, 70]),
        mesh("LogB", cyl(WOOD_DARK, 0.16, 1.8, 6), [0, 0.3, 0], [0, -40, -70]),
        mesh("Fire", cone(FLAME, 0.7, 1.6, 8), [0, 1.0, 0], material=GLOW)], [x, 0, z])


def map_beach():
    rng = random.Random(707)
    parasols = [parasol("Parasol%d" % k, x, z, c, yaw) for k, (x, z, c, yaw) in enumerate(
        [(12.5, 26, "#e8574a", 10), (16.0, 34, "#f2c84b", -20), (12.8, 52, "#4aa3d8", 30), (17.5, 64, "#e8574a", 0),
         (13.0, 92, "#7cc9b4", -10), (16.5, 108, "#f2c84b", 25)])]
    shore_rocks = [rock("Rock%d" % k, (x, 0, z), (sx, sy, sz), ROCK, yaw) for k, (x, z, sx, sy, sz, yaw) in enumerate(
        [(-17.5, 22, 3.2, 2.2, 2.6, 20), (-19.5, 25, 2.2, 1.5, 1.8, 70), (-18.0, 96, 3.6, 2.6, 3.0, 10),
         (-21.0, 100, 2.4, 1.8, 2.0, 45), (-34.0, 70, 4.0, 3.0, 3.4, 30), (-30.0, 138, 3.0, 2.2, 2.6, 80),
         (-6.0, 168, 3.4, 2.4, 2.8, 15), (-12.0, 160, 2.2, 1.6, 1.8, 60)])]
    buoys = [mesh("Buoy%d" % k, sphere("#e0452c", 0.5, 10, 6), [x, 0.2, z]) for k, (x, z) in
             enumerate([(-30, 30), (-31, 110), (-6, 190), (20, 196)])]
    dunes = [mesh("Dune%d" % k, sphere("#dcc28c", 1.0, 14, 7), [x, 0, z], scale=[sx, sy, sz])
             for k, (x, z, sx, sy, sz) in enumerate([(44, 60, 12, 2.4, 16), (52, 110, 14, 3.0, 18),
                                                     (40, 150, 10, 2.0, 12)])]
    grass = [mesh("Tuft%d" % k, cone("#8aa352", 0.6, 1.1, 6), [x, 0.5, z]) for k, (x, z) in
             enumerate([(22, 30), (23, 58), (21, 86), (24, 112), (20, 134), (36, 72), (38, 128)])]
    palms = scatter_trees(rng, ["Palm"], 12, [(15, 42)], (8, 160), keep_clear=15, name="Palms")
    bay_palms = scatter_trees(rng, ["Palm"], 4, [(-6, 40)], (144, 162), keep_clear=15, name="BayPalms")
    island = group("Island", [
        hill("Hill", 0, 0, 70, 16, "#5f8a4a"),
        mesh("Beach", disc("#e2cc98", 78, 32), [0, 0.02, 0], scale=[1, 1, 0.8], material=GROUND)], [-170, 0, 560])
    return obj("World_Map7", children=[
        ground("#2a80b2"), water_and_sand(),
        lane("#a48a68", y=0.022), boardwalk_seams(), lane_lines("#fffaf0"),
        pier(), beach_huts(), group("Parasols", parasols), lifeguard_tower(13.2, 76.0), bonfire(13.5, 40.0),
        group("Rocks", shore_rocks), group("Buoys", buoys), group("Dunes", dunes), group("Grass", grass),
        palms, bay_palms, headland(), boats(), island])
