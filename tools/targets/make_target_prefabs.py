#!/usr/bin/env python3
"""Writes the target templates assets/prefabs/Target_<n>.json and their debris templates
assets/prefabs/ChipsFor<n>.json, built from mesh primitives.

Conventions of every target template:
- the root is named "Target_<n>", carries TargetPrefab (kind flags, Score) and TargetAnimation,
  and stands with its pivot on the ground; the shooter looks along +Z;
- a child "Mass" marks the centre of the debris burst;
- every collider sits on layer 9, one to four levels below the root;
- ring targets have one disc collider per ring, named "10" (innermost) to "1"; the discs are stacked
  toward the shooter, so an arrow through the centre touches every ring and the highest wins;
- animals and zombies group their pieces under part objects named by the part's value, the
  colliders being the part's children; a part named "0" scores nothing; the length of an animal
  runs along local +X (head at +X) so that the death fall about X lays it on its side;
- debris "ChipsFor<n>" is the same object cut into pieces (direct children of the root), each
  with a mesh and a box collider; Chips gives them rigid bodies when the burst starts.

    tools/targets/make_target_prefabs.py [assets folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from asset_files import assets_folder, write_template  # noqa: E402

OUT = os.path.join(assets_folder(), "prefabs")
HIT = 9  # layer the arrows ray-cast

FACE_SHOOTER = [-90, 0, 0]  # turns a disc (facing +Y) to face -Z, toward the shooter


def _rx(a):
    c, s = math.cos(a), math.sin(a)
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def _ry(a):
    c, s = math.cos(a), math.sin(a)
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def faced_spin(degrees):
    """Euler angles (the engine applies Z, then X, then Y) of a shape that faces the shooter and is
    turned by `degrees` about its own axis (its local +Y before facing)."""
    m = _mul(_rx(math.radians(-90)), _ry(math.radians(degrees)))
    x = math.asin(max(-1.0, min(1.0, -m[1][2])))
    y = math.atan2(m[0][2], m[2][2])
    z = math.atan2(m[1][0], m[1][1])
    return [round(math.degrees(v), 4) for v in (x, y, z)]


def wedge_centre(radius, sweep, y=0.0):
    """Middle of a lathe wedge in its own frame: the sweep runs from +X toward +Z."""
    a = math.radians(sweep / 2)
    return (round(radius * math.cos(a), 4), y, round(radius * math.sin(a), 4))


# ---- building blocks --------------------------------------------------------------------------

def node(name, pos=None, rot=None, scale=None, components=None, children=None, layer=HIT):
    n = {"name": name, "layer": layer}
    t = {}
    if pos is not None:
        t["localPosition"] = [round(v, 4) for v in pos]
    if rot is not None:
        t["localEulerAngles"] = rot
    if scale is not None:
        t["localScale"] = scale
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def shape(kind, color, **params):
    s = {"type": kind, "color": color}
    s.update(params)
    return s


def drawn(s):
    return [{"type": "MeshFilter", "shape": s}, {"type": "MeshRenderer"}]


def piece(name, s, pos=None, rot=None, scale=None, collider=None, layer=HIT):
    comps = drawn(s)
    if collider is not None:
        comps.append(collider)
    return node(name, pos, rot, scale, comps, layer=layer)


def box_collider(size, center=(0, 0, 0)):
    return {"type": "BoxCollider", "size": list(size), "center": list(center)}


def sphere_collider(radius, center=(0, 0, 0)):
    return {"type": "SphereCollider", "radius": radius, "center": list(center)}


def capsule_collider(radius, height, direction=1, center=(0, 0, 0)):
    return {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": direction,
            "center": list(center)}


def mesh_collider():
    return {"type": "MeshCollider"}


def mass(y, x=0.0, z=0.0):
    return node("Mass", [x, y, z], layer=0)


def target(n, flags, children, motion=None):
    prefab = {"type": "TargetPrefab"}
    prefab.update(flags)
    anim = {"type": "TargetAnimation"}
    if motion:
        anim.update(motion)
    return node("Target_%d" % n, components=[prefab, anim], children=children)


def debris(n, pieces):
    for p in pieces:
        p["layer"] = 0
    return node("ChipsFor%d" % n, components=[{"type": "Chips"}], children=pieces, layer=0)


def write(obj):
    write_template(os.path.join(OUT, obj["name"] + ".json"), obj)


# ---- colours ----------------------------------------------------------------------------------

WOOD = "#a0703c"
WOOD_DARK = "#6e4a26"
WOOD_LIGHT = "#c8965a"
RING_COLORS = {10: "#ffd21e", 9: "#ffd21e", 8: "#e8322a", 7: "#e8322a", 6: "#2a7fe0", 5: "#2a7fe0",
               4: "#202020", 3: "#202020", 2: "#f4f4f0", 1: "#f4f4f0"}


# ---- ring targets -----------------------------------------------------------------------------

def rings(radius, center_y, front_z, seg=32):
    """Ten stacked discs, "1" (the whole face) at the back, "10" (the bull) in front."""
    out = []
    for value in range(1, 11):
        r = radius * (11 - value) / 10.0
        z = front_z - 0.012 * value
        out.append(piece(str(value), shape("disc", RING_COLORS[value], radius=r, segments=seg),
                         pos=[0, center_y, z], rot=FACE_SHOOTER, collider=mesh_collider()))
    return out


def easel(height, spread, color=WOOD_DARK):
    """Three legs of a stand behind a board (no colliders: arrows pass the legs)."""
    legs = []
    for name, x, z, tilt in (("LegL", -spread, 0.05, [0, 0, -8]), ("LegR", spread, 0.05, [0, 0, 8]),
                             ("LegBack", 0, 0.45, [-18, 0, 0])):
        legs.append(piece(name, shape("cylinder", color, radius=0.05, height=height, segments=8),
                          pos=[x, height / 2, z], rot=tilt, layer=0))
    return legs


def ring_target(n, radius, center_y, board, fragile=False, stand=True):
    face = rings(radius, center_y, -0.06)
    parts = [piece("Board", board, pos=[0, center_y, 0], rot=FACE_SHOOTER, layer=0)] + face
    if stand:
        parts += easel(center_y + radius * 0.6, radius * 0.55)
    parts.append(mass(center_y))
    flags = {"ScoringRing": True, "Score": 10}
    if fragile:
        flags["FragileCargo"] = True
    return target(n, flags, parts)


def make_ring_targets():
    # 6: the classic straw boss, round and big.
    write(ring_target(6, 1.2, 1.6, shape("cylinder", "#d9c27a", radius=1.3, height=0.1, segments=32)))
    # 7: a wooden board with painted rings on an easel.
    write(ring_target(7, 1.0, 1.5, shape("cylinder", WOOD, radius=1.08, height=0.08, segments=32)))
    # 8: a small ring target on a single post.
    t8 = ring_target(8, 0.6, 1.4, shape("cylinder", "#e9e2cf", radius=0.66, height=0.06, segments=28), stand=False)
    t8["children"].append(piece("Post", shape("cylinder", WOOD_DARK, radius=0.06, height=1.4, segments=8),
                                pos=[0, 0.7, 0.08], layer=0))
    write(t8)
    # 11: a square wooden board with rings.
    write(ring_target(11, 0.9, 1.5, shape("box", WOOD_LIGHT, size=[2.0, 0.08, 2.0])))
    # 33: a thin breakable ring board that tips back when struck.
    write(ring_target(33, 0.9, 1.4, shape("cylinder", WOOD_LIGHT, radius=0.95, height=0.05, segments=28),
                      fragile=True))


# ---- bottles ----------------------------------------------------------------------------------

def bottle_parts(color, height, radius, neck):
    body_h = height * 0.6
    shoulder_h = height * 0.15
    neck_h = height - body_h - shoulder_h
    return [
        ("Body", shape("cylinder", color, radius=radius, height=body_h, segments=16), [0, body_h / 2, 0]),
        ("Shoulder", shape("cone", color, radius=radius, topRadius=neck, height=shoulder_h, segments=16),
         [0, body_h + shoulder_h / 2, 0]),
        ("Neck", shape("cylinder", color, radius=neck, height=neck_h, segments=12),
         [0, body_h + shoulder_h + neck_h / 2, 0]),
    ]


def make_bottle(n, color, label, height, radius, neck):
    parts = bottle_parts(color, height, radius, neck)
    children = [piece(name, s, pos=p) for name, s, p in parts]
    children[0]["components"].append(capsule_collider(radius, height, 1, (0, height / 2 - parts[0][2][1], 0)))
    children.append(piece("Label", shape("cylinder", label, radius=radius * 1.02, height=height * 0.22, segments=16),
                          pos=[0, height * 0.3, 0], layer=0))
    children.append(mass(height * 0.45))
    write(target(n, {"FragileCargo": True, "Score": 10}, children))
    # Debris: the body in four staves, the shoulder, the neck.
    shards = []
    body_h = height * 0.6
    for i in range(4):
        shards.append(piece("Shard%d" % i, shape("lathe", color, profile=[[radius * 0.85, 0], [radius, 0],
                                                                            [radius, body_h], [radius * 0.85, body_h]],
                                                 segments=4, sweep=90, closedProfile=True),
                            rot=[0, 90 * i, 0],
                            collider=box_collider([radius * 0.7, body_h, radius * 0.7],
                                                  wedge_centre(radius * 0.6, 90, body_h / 2))))
    for name, s, p in parts[1:]:
        shards.append(piece(name, s, pos=p, collider=box_collider([radius * 1.2, height * 0.2, radius * 1.2])))
    write(debris(n, shards))


def make_bottles():
    make_bottle(1, "#2f7d3a", "#e8dcb0", 1.3, 0.2, 0.07)   # green wine bottle
    make_bottle(2, "#7a4a1c", "#d43a2a", 1.0, 0.2, 0.08)   # brown beer bottle
    make_bottle(3, "#9fd6e8", "#2a56b0", 1.5, 0.18, 0.06)  # clear spirits bottle


# ---- fruit ------------------------------------------------------------------------------------

def wedges(color, radius, squash, center_y, count=4, inner="#f0e6b0"):
    """A round fruit cut into `count` wedges about its vertical axis."""
    out = []
    profile = []
    steps = 8
    for i in range(steps + 1):
        t = -math.pi / 2 + math.pi * i / steps
        profile.append([round(radius * math.cos(t), 4), round(center_y + radius * squash * math.sin(t), 4)])
    profile[0][0] = 0.0
    profile[-1][0] = 0.0
    sweep = 360.0 / count
    for i in range(count):
        out.append(piece("Wedge%d" % i, shape("lathe", color, profile=profile, segments=4, sweep=sweep),
                         rot=[0, sweep * i, 0],
                         collider=box_collider([radius * 0.7, radius * 2 * squash, radius * 0.7],
                                               wedge_centre(radius * 0.45, sweep, center_y))))
    return out


def make_round_fruit(n, color, radius, squash=1.0, extras=(), count=4):
    center_y = radius * squash
    body = piece("Flesh", shape("sphere", color, radius=radius, segments=18, rings=12),
                 pos=[0, center_y, 0], scale=[1, squash, 1], collider=sphere_collider(radius))
    children = [body] + [piece(name, s, pos=p, rot=r, layer=0) for name, s, p, r in extras]
    children.append(mass(center_y))
    write(target(n, {"FragileCargo": True, "Score": 10}, children))
    write(debris(n, wedges(color, radius, squash, center_y, count)))


def stem(top, color="#5a3a1a"):
    return ("Stem", shape("cylinder", color, radius=0.025, height=0.16, segments=6), [0, top + 0.06, 0], [0, 0, 10])


def leaf(top, color="#3f9a2e"):
    return ("Leaf", shape("box", color, size=[0.16, 0.02, 0.08]), [0.07, top + 0.05, 0], [0, 0, 25])


def make_fruit():
    make_round_fruit(4, "#d2232a", 0.4, 0.95, [stem(0.76), leaf(0.76)])             # apple
    make_round_fruit(5, "#f28a1a", 0.42, 1.0, [leaf(0.84)])                          # orange
    make_round_fruit(9, "#2f8f3a", 0.8, 0.8, [], count=6)                            # watermelon
    # 10: a pear, a lathe narrowing to the top.
    pear = [[0, 0], [0.3, 0.05], [0.42, 0.3], [0.36, 0.55], [0.2, 0.8], [0.14, 0.98], [0, 1.04]]
    body = piece("Flesh", shape("lathe", "#b9c43a", profile=pear, segments=16), collider=capsule_collider(0.38, 1.04, 1, (0, 0.52, 0)))
    write(target(10, {"FragileCargo": True, "Score": 10}, [body, piece(*stem(1.0)[:3], rot=stem(1.0)[3], layer=0), mass(0.45)]))
    write(debris(10, [piece("Half%d" % i, shape("lathe", "#b9c43a", profile=pear, segments=8, sweep=180),
                            rot=[0, 180 * i, 0], collider=box_collider([0.4, 1.0, 0.8], (0.2 if i == 0 else -0.2, 0.5, 0)))
                      for i in range(2)]))
    # 29: a banana, a curved extrusion.
    arc = [[round(0.6 * math.sin(t), 4), round(0.35 + 0.3 * (1 - math.cos(t)), 4), 0]
           for t in [math.radians(a) for a in range(-60, 61, 15)]]
    section = [[round(0.09 * math.cos(a), 4), round(0.09 * math.sin(a), 4)] for a in
               [math.radians(d) for d in range(0, 360, 60)]]
    write(target(29, {"FragileCargo": True, "Score": 10},
                 [piece("Flesh", shape("extrusion", "#f4d431", section=section, path=[[p[2], p[1], p[0]] for p in arc],
                                       smooth=True),
                        rot=[0, 90, 0], collider=capsule_collider(0.12, 1.2, 0, (0, 0.45, 0))), mass(0.45)]))
    thirds = [arc[0:4], arc[3:7], arc[6:9]]
    write(debris(29, [piece("Piece%d" % i, shape("extrusion", "#f4d431", section=section,
                                                 path=[[p[2], p[1], p[0]] for p in part], smooth=True),
                            rot=[0, 90, 0], collider=box_collider([0.2, 0.25, 0.4], (0, part[1][1], -part[1][0])))
                      for i, part in enumerate(thirds)]))
    # 30: a pineapple with its crown.
    crown = [("Crown%d" % i, shape("cone", "#2e7a28", radius=0.1, height=0.45, segments=6),
              [0.08 * math.cos(math.radians(72 * i)), 1.2, 0.08 * math.sin(math.radians(72 * i))],
              [15 * math.sin(math.radians(72 * i)), 0, -15 * math.cos(math.radians(72 * i))]) for i in range(5)]
    write(target(30, {"FragileCargo": True, "Score": 10},
                 [piece("Flesh", shape("sphere", "#c99a2e", radius=0.42, segments=14, rings=10), pos=[0, 0.5, 0],
                        scale=[1, 1.25, 1], collider=capsule_collider(0.42, 1.05, 1))] +
                 [piece(name, s, pos=p, rot=r, layer=0) for name, s, p, r in crown] + [mass(0.5)]))
    write(debris(30, wedges("#c99a2e", 0.42, 1.25, 0.525)))
    make_round_fruit(31, "#f2e23a", 0.35, 1.3, [leaf(0.91, "#4a9a30")])              # lemon


# ---- plates -----------------------------------------------------------------------------------

def plate_profile(radius, depth):
    return [[0, 0], [radius * 0.55, 0], [radius * 0.62, depth * 0.4], [radius, depth], [radius * 0.97, depth * 1.15],
            [radius * 0.6, depth * 0.55], [0, depth * 0.55]]


def make_plate(n, color, rim, radius):
    """A plate standing on its rim, face toward the shooter (pivot at its lowest point)."""
    depth = radius * 0.16
    face = piece("Face", shape("lathe", color, profile=plate_profile(radius, depth), segments=28, closedProfile=False),
                 pos=[0, radius, 0], rot=FACE_SHOOTER, collider=box_collider([radius * 2, depth * 1.2, radius * 2], (0, depth / 2, 0)))
    band = piece("Rim", shape("annulus", rim, radius=radius * 0.96, innerRadius=radius * 0.8, segments=28),
                 pos=[0, radius, -depth * 1.16 - 0.01], rot=FACE_SHOOTER, layer=0)
    write(target(n, {"FragileCargo": True, "Score": 10}, [face, band, mass(radius)]))
    slices = []
    for i in range(6):
        slices.append(piece("Slice%d" % i, shape("lathe", color, profile=plate_profile(radius, depth), segments=4, sweep=60),
                            pos=[0, radius, 0], rot=faced_spin(60 * i),
                            collider=box_collider([radius * 0.6, depth * 1.2, radius * 0.6],
                                                  wedge_centre(radius * 0.5, 60, depth / 2))))
    write(debris(n, slices))


def make_plates():
    make_plate(14, "#f6f4ee", "#2a5ab0", 0.6)   # white with a blue rim
    make_plate(15, "#f6f4ee", "#c83030", 0.6)   # white with a red rim
    make_plate(16, "#e8d9a8", "#8a5a2a", 0.7)   # cream stoneware
    make_plate(17, "#3a7ac8", "#f0f0f0", 0.5)   # blue saucer
    make_plate(18, "#2f9a5a", "#f4e4a0", 0.65)  # green
    make_plate(19, "#d8b040", "#ffffff", 0.55)  # gold-glazed
    make_plate(20, "#f0f0f0", "#202020", 0.8)   # large platter


# ---- wooden boards ----------------------------------------------------------------------------

def make_wood():
    # 34: a plank on two posts, breaks into three boards.
    planks = [piece("Plank%d" % i, shape("box", WOOD if i % 2 == 0 else WOOD_LIGHT, size=[1.8, 0.3, 0.08]),
                    pos=[0, 1.2 + 0.31 * i, 0], collider=box_collider([1.8, 0.3, 0.08])) for i in range(3)]
    posts = [piece("Post%d" % i, shape("box", WOOD_DARK, size=[0.1, 2.0, 0.1]), pos=[x, 1.0, 0.09], layer=0)
             for i, x in enumerate((-0.8, 0.8))]
    write(target(34, {"FragileCargo": True, "Score": 10}, planks + posts + [mass(1.5)]))
    write(debris(34, [piece("Plank%d" % i, shape("box", WOOD if i % 2 == 0 else WOOD_LIGHT, size=[0.9, 0.3, 0.08]),
                            pos=[x, 1.2 + 0.31 * i, 0], collider=box_collider([0.9, 0.3, 0.08]))
                      for i in range(3) for x in (-0.45, 0.45)]))
    # 35: a round log slice on its edge.
    log = piece("Log", shape("cylinder", WOOD_LIGHT, radius=0.7, height=0.25, segments=24), pos=[0, 0.7, 0],
                rot=FACE_SHOOTER, collider=mesh_collider())
    bark = piece("Bark", shape("torus", WOOD_DARK, radius=0.7, tubeRadius=0.13, segments=24, rings=6), pos=[0, 0.7, 0],
                 rot=FACE_SHOOTER, layer=0)
    heart = piece("Heart", shape("disc", WOOD_DARK, radius=0.12, segments=12), pos=[0, 0.7, -0.13], rot=FACE_SHOOTER, layer=0)
    write(target(35, {"FragileCargo": True, "Score": 10}, [log, bark, heart, mass(0.7)]))
    write(debris(35, [piece("Slice%d" % i, shape("lathe", WOOD_LIGHT, profile=[[0, -0.12], [0.7, -0.12], [0.7, 0.12], [0, 0.12]],
                                                  segments=4, sweep=90),
                            pos=[0, 0.7, 0], rot=faced_spin(90 * i),
                            collider=box_collider([0.5, 0.25, 0.5], wedge_centre(0.4, 90)))
                      for i in range(4)]))
    # 36: a crate, breaks into its six boards.
    crate = piece("Crate", shape("box", WOOD, size=[1, 1, 1]), pos=[0, 0.5, 0], collider=box_collider([1, 1, 1]))
    straps = [piece("Strap%d" % i, shape("box", WOOD_DARK, size=[1.02, 0.12, 1.02]), pos=[0, y, 0], layer=0)
              for i, y in enumerate((0.2, 0.8))]
    write(target(36, {"FragileCargo": True, "Score": 10}, [crate] + straps + [mass(0.5)]))
    sides = [("Front", [0, 0.5, -0.46], [1, 1, 0.08]), ("Back", [0, 0.5, 0.46], [1, 1, 0.08]),
             ("Left", [-0.46, 0.5, 0], [0.08, 1, 0.84]), ("Right", [0.46, 0.5, 0], [0.08, 1, 0.84]),
             ("Top", [0, 0.96, 0], [0.84, 0.08, 0.84]), ("Bottom", [0, 0.04, 0], [0.84, 0.08, 0.84])]
    write(debris(36, [piece(name, shape("box", WOOD, size=size), pos=pos, collider=box_collider(size))
                      for name, pos, size in sides]))
    # 37: a layered shield: three painted wooden rounds, stripped one per hit. It is breakable too:
    # a hit bursts the outer layer and takes the arrow with it, then the shield comes back smaller.
    layers = [("Outer", 0.8, "#b0482a", 0), ("Middle", 0.55, "#e0c040", -0.05), ("Inner", 0.3, "#3a6ab0", -0.1)]
    shield = [piece(name, shape("cylinder", color, radius=r, height=0.08, segments=28), pos=[0, 1.0, z], rot=FACE_SHOOTER,
                    collider=mesh_collider() if name == "Outer" else None, layer=HIT if name == "Outer" else 0)
              for name, r, color, z in layers]
    shield.append(piece("Post", shape("cylinder", WOOD_DARK, radius=0.06, height=1.0, segments=8), pos=[0, 0.5, 0.1], layer=0))
    write(target(37, {"SetBaby": True, "FragileCargo": True, "Score": 1}, shield + [mass(1.0)],
                 motion={"BabyOutsideScale": 1, "BabyOutsideScore": 1, "BabyLayerNumber": 3, "BabyOnceLayerScore": 2,
                         "BabyOnceLayerScale": 0.2}))
    write(debris(37, [piece("Splinter%d" % i, shape("box", "#b0482a", size=[0.5, 0.3, 0.08]),
                            pos=[0.45 * math.cos(math.radians(60 * i)), 1.0 + 0.45 * math.sin(math.radians(60 * i)), 0],
                            rot=[0, 0, 60 * i + 90], collider=box_collider([0.5, 0.3, 0.08])) for i in range(6)]))
    # 40: a barrel, breaks into its staves.
    barrel_profile = [[0, 0], [0.42, 0], [0.5, 0.3], [0.52, 0.55], [0.5, 0.8], [0.42, 1.1], [0, 1.1]]
    barrel = piece("Barrel", shape("lathe", WOOD, profile=barrel_profile, segments=16), collider=capsule_collider(0.5, 1.1, 1, (0, 0.55, 0)))
    hoops = [piece("Hoop%d" % i, shape("torus", "#505050", radius=0.5, tubeRadius=0.025, segments=16, rings=4), pos=[0, y, 0], layer=0)
             for i, y in enumerate((0.2, 0.9))]
    write(target(40, {"FragileCargo": True, "Score": 10}, [barrel] + hoops + [mass(0.55)]))
    write(debris(40, [piece("Stave%d" % i, shape("lathe", WOOD, profile=barrel_profile[1:-1] + [[0.4, 1.1], [0.34, 0]], segments=2,
                                                  sweep=60, closedProfile=True),
                            rot=[0, 60 * i, 0], collider=box_collider([0.2, 1.1, 0.45], wedge_centre(0.45, 60, 0.55)))
                      for i in range(6)]))
    # 43: a long wooden board on a frame; arrows stick in it.
    board = piece("Board", shape("box", WOOD_LIGHT, size=[2.4, 1.0, 0.1]), pos=[0, 1.3, 0], collider=box_collider([2.4, 1.0, 0.1]))
    cross = piece("Cross", shape("box", WOOD_DARK, size=[2.5, 0.12, 0.12]), pos=[0, 1.3, -0.06], layer=0)
    legs = [piece("Leg%d" % i, shape("box", WOOD_DARK, size=[0.12, 1.8, 0.12]), pos=[x, 0.9, 0.1], layer=0)
            for i, x in enumerate((-1.1, 1.1))]
    write(target(43, {"Score": 5}, [board, cross] + legs + [mass(1.3)]))


# ---- balloons ---------------------------------------------------------------------------------

def make_balloon(n, color):
    skin = piece("Skin", shape("sphere", color, radius=0.4, segments=16, rings=12), pos=[0, 1.6, 0], scale=[1, 1.2, 1],
                 collider=sphere_collider(0.42))
    knot = piece("Knot", shape("cone", color, radius=0.07, height=0.1, segments=8), pos=[0, 1.08, 0], layer=0)
    string = piece("String", shape("cylinder", "#e0e0e0", radius=0.008, height=1.05, segments=4), pos=[0, 0.52, 0], layer=0)
    write(target(n, {"Balloon": True, "Score": 5}, [skin, knot, string, mass(1.6)]))
    shreds = []
    for i in range(6):
        a = math.radians(60 * i)
        shreds.append(piece("Shred%d" % i, shape("box", color, size=[0.22, 0.16, 0.02]),
                            pos=[0.3 * math.cos(a), 1.6 + 0.3 * math.sin(a), 0], rot=[0, 0, 60 * i],
                            collider=box_collider([0.22, 0.16, 0.04])))
    write(debris(n, shreds))


def make_balloons():
    make_balloon(12, "#e0262e")
    make_balloon(13, "#2a62d8")
    make_balloon(38, "#f2cf1e")


# ---- animals ----------------------------------------------------------------------------------

def part(value, pieces):
    """A body part named by its value; its pieces are the colliders."""
    return node(str(value), children=pieces)


def limb(name, color, x, z, length, radius, top):
    return piece(name, shape("capsule", color, radius=radius, height=length, segments=8, rings=4),
                 pos=[x, top - length / 2, z], collider=capsule_collider(radius, length))


def body_height(height, body_r):
    return height * 0.5 + body_r * 0.8


def tail(color, length, height, body_r, radius=0.1):
    """A round tail at the back end of a quadruped's body."""
    return piece("Tail", shape("sphere", color, radius=radius, segments=8, rings=6),
                 pos=[-length / 2 - radius * 0.3, body_height(height, body_r) + body_r * 0.3, 0],
                 collider=sphere_collider(radius))


def quadruped(n, color, length, height, body_r, head_r, leg_r, extras, head_color=None, head_value=10, body_value=5,
              leg_value=2, zero=(), motion=None):
    leg_len = height * 0.5
    body_y = body_height(height, body_r)
    body = piece("Torso", shape("capsule", color, radius=body_r, height=length, segments=14, rings=6), pos=[0, body_y, 0],
                 rot=[0, 0, 90], collider=capsule_collider(body_r, length))
    head = piece("Head", shape("sphere", head_color or color, radius=head_r, segments=14, rings=8),
                 pos=[length / 2 + head_r * 0.6, body_y + body_r * 0.6, 0], scale=[1.3, 1, 1], collider=sphere_collider(head_r))
    legs = [limb("Leg%d" % i, color, x, z, leg_len + body_r * 0.3, leg_r, leg_len + body_r * 0.3)
            for i, (x, z) in enumerate(((length * 0.32, -body_r * 0.5), (length * 0.32, body_r * 0.5),
                                        (-length * 0.32, -body_r * 0.5), (-length * 0.32, body_r * 0.5)))]
    children = [part(head_value, [head]), part(body_value, [body]), part(leg_value, legs)]
    if zero:
        children.append(part(0, list(zero)))
    children += extras
    children.append(mass(body_y))
    write(target(n, {"Animal": True, "Score": 10}, children, motion))
    return body_y


def make_animals():
    grey, brown, white = "#8a8a88", "#6b4526", "#e8e6e0"
    # 21: rhino with its horns (the horns score nothing).
    y = 1.55 * 0.5 + 0.55 * 0.8
    horn = piece("Horn", shape("cone", "#e6dfc8", radius=0.1, height=0.45, segments=8), pos=[1.55, y + 0.45, 0],
                 rot=[0, 0, -20], collider=capsule_collider(0.08, 0.45))
    quadruped(21, grey, 2.2, 1.55, 0.55, 0.33, 0.15, [], zero=[horn])
    # 22: brown bear with ears.
    quadruped(22, brown, 1.8, 1.4, 0.5, 0.32, 0.15,
              [piece("Ear%d" % i, shape("sphere", brown, radius=0.09, segments=8, rings=6), pos=[1.2, 1.55, z], layer=0)
               for i, z in enumerate((-0.17, 0.17))],
              zero=[tail(brown, 1.8, 1.4, 0.5)])
    # 23: rabbit, small and long-eared.
    quadruped(23, "#c8c0b8", 0.55, 0.55, 0.2, 0.14, 0.06,
              [piece("Ear%d" % i, shape("capsule", "#e8c8c0", radius=0.04, height=0.32, segments=6, rings=3),
                     pos=[0.42, 0.68, z], rot=[0, 0, -15], layer=0) for i, z in enumerate((-0.05, 0.05))],
              zero=[tail(white, 0.55, 0.55, 0.2, 0.07)])
    # 24: lion with its mane.
    y = 1.3 * 0.5 + 0.42 * 0.8
    mane = piece("Mane", shape("sphere", "#8a4e1a", radius=0.5, segments=14, rings=8), pos=[1.0, y + 0.25, 0], layer=0)
    quadruped(24, "#d4a04a", 1.8, 1.3, 0.42, 0.3, 0.13, [mane],
              zero=[piece("Tail", shape("capsule", "#d4a04a", radius=0.04, height=0.8, segments=6, rings=3),
                          pos=[-1.2, y, 0], rot=[0, 0, 60], collider=capsule_collider(0.04, 0.8))])
    # 25: deer with antlers (the antlers score nothing).
    y = 1.6 * 0.5 + 0.32 * 0.8
    antlers = []
    for i, side in enumerate((-1, 1)):
        antlers.append(piece("Antler%d" % i, shape("cylinder", "#d8c8a0", radius=0.03, height=0.6, segments=6),
                             pos=[0.95, y + 0.55, side * 0.2], rot=[side * -35, 0, -10], collider=capsule_collider(0.04, 0.6)))
        antlers.append(piece("Tine%d" % i, shape("cylinder", "#d8c8a0", radius=0.025, height=0.3, segments=6),
                             pos=[1.05, y + 0.6, side * 0.17], rot=[side * -10, 0, -50], collider=capsule_collider(0.03, 0.3)))
    quadruped(25, "#a0683a", 1.4, 1.6, 0.32, 0.22, 0.07, [], head_color="#8a5a30", zero=antlers)
    # 26: eagle, wings spread; it flies where it is placed and falls to the ground when it dies.
    body = piece("Torso", shape("capsule", "#5a3a20", radius=0.2, height=0.8, segments=12, rings=6), pos=[0, 0, 0],
                 rot=[0, 0, 90], collider=capsule_collider(0.2, 0.8))
    head = piece("Head", shape("sphere", white, radius=0.15, segments=12, rings=8), pos=[0.5, 0.08, 0],
                 collider=sphere_collider(0.15))
    beak = piece("Beak", shape("cone", "#f2b81e", radius=0.05, height=0.14, segments=6), pos=[0.66, 0.06, 0], rot=[0, 0, -90], layer=0)
    wings = [piece("Wing%d" % i, shape("box", "#6a4628", size=[0.5, 0.04, 0.9]), pos=[0, 0.05, z], rot=[r, 0, 0],
                   collider=box_collider([0.5, 0.06, 0.9])) for i, (z, r) in enumerate(((-0.5, 35), (0.5, -35)))]
    feathers = piece("Tail", shape("box", white, size=[0.3, 0.03, 0.25]), pos=[-0.5, 0, 0], collider=box_collider([0.3, 0.05, 0.25]))
    write(target(26, {"Animal": True, "Score": 10},
                 [part(10, [head]), part(5, [body]), part(3, wings), part(0, [feathers]), beak, mass(0)]))
    # 27: polar bear.
    quadruped(27, white, 2.0, 1.45, 0.52, 0.32, 0.16,
              [piece("Nose", shape("sphere", "#202020", radius=0.06, segments=8, rings=6), pos=[1.52, 1.38, 0], layer=0)],
              zero=[tail(white, 2.0, 1.45, 0.52)])


def make_zombie(n, skin, shirt, trousers, stout):
    w = 1.0 + 0.35 * stout
    head = piece("Head", shape("sphere", skin, radius=0.2, segments=12, rings=8), pos=[0, 1.7, -0.05],
                 collider=sphere_collider(0.2))
    eyes = [piece("Eye%d" % i, shape("sphere", "#f0f040", radius=0.035, segments=6, rings=4), pos=[x, 1.73, -0.23], layer=0)
            for i, x in enumerate((-0.07, 0.07))]
    torso = piece("Torso", shape("box", shirt, size=[0.5 * w, 0.65, 0.3 * w]), pos=[0, 1.2, 0], rot=[8, 0, 0],
                  collider=box_collider([0.5 * w, 0.65, 0.3 * w]))
    arms = [piece("Arm%d" % i, shape("capsule", skin, radius=0.07, height=0.7, segments=8, rings=3),
                  pos=[x * (0.3 * w + 0.05), 1.35, -0.3], rot=[-80, 0, 0], collider=capsule_collider(0.07, 0.7))
            for i, x in enumerate((-1, 1))]
    legs = [piece("Leg%d" % i, shape("capsule", trousers, radius=0.09 * w, height=0.9, segments=8, rings=3),
                  pos=[x * 0.13 * w, 0.45, 0], rot=[12 * x, 0, 0], collider=capsule_collider(0.09 * w, 0.9))
            for i, x in enumerate((-1, 1))]
    hat = piece("Hair", shape("sphere", "#303024", radius=0.17, segments=10, rings=6), pos=[0, 1.82, 0.02], scale=[1, 0.5, 1],
                collider=sphere_collider(0.17))
    # Zombies face the shooter (-Z) and walk toward it.
    children = [part(10, [head]), part(5, [torso]), part(3, arms), part(2, legs), part(0, [hat])] + eyes + [mass(1.1)]
    write(target(n, {"Animal": True, "Score": 10}, children,
                 motion={"AnimationNumber": 1, "AnimationList_Move": [7], "AnimationList_Rotate": [0], "MoveSpeed": 2}))


def make_zombies():
    make_zombie(28, "#7fa86a", "#6a5a8a", "#3a3a4a", 0)
    make_zombie(32, "#98b070", "#8a3a2a", "#4a3a2a", 1)


def main():
    make_ring_targets()
    make_bottles()
    make_fruit()
    make_plates()
    make_wood()
    make_balloons()
    make_animals()
    make_zombies()


if __name__ == "__main__":
    main()
