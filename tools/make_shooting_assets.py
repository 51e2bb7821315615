#!/usr/bin/env python3
"""Writes the bow rig's assets: the rig templates ("Player" with a world camera of its own, and
"PlayerRig" without one, which the game scene places and gives its MainCamera), the arrow template,
the equipment models (one per catalogue mesh name) with the scopes' reticle material, the
catch-all colliders "Air" and "Plane" (the game scene places them too), the hit and full-draw
effects and the drawing-hand clip. Everything is
built from mesh primitives with vertex colours. The outputs are committed, and running it again
reproduces them:

    tools/make_shooting_assets.py [assets folder]

Rig geometry (units; +Z down the range). The bow holder's origin is the bow's riser; the string's
tips are at (0, +-0.72, -0.16) and its nock at (0, 0, -0.16), drawn back by 0.9 at full draw. Arrow
models have their point at the origin and their nock 1.1 back along +Z (the model holder turns +Z
backward along the flight), so a nocked arrow sits 1.1 in front of the drawing finger.
"""
import math
import os

from asset_files import assets_folder, write_json, write_template

MODEL_LAYER = 10
TARGET_LAYER = 9
TIP_Y = 0.72
STRING_Z = -0.16
DRAW = 0.9
ARROW_LENGTH = 1.1
CLIP_LENGTH = 0.8
CLIP_KEYS = 10
WORLD_MASK = -1 - (1 << MODEL_LAYER)  # the game scene's MainCamera draws the same layers (-1025)


def r(v):
    return round(v, 5)


def obj(name, pos=None, rot=None, scale=None, components=None, children=None, layer=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer is not None:
        o["layer"] = layer
    t = {}
    if pos is not None:
        t["localPosition"] = [r(x) for x in pos]
    if rot is not None:
        t["localEulerAngles"] = [r(x) for x in rot]
    if scale is not None:
        t["localScale"] = [r(x) for x in scale]
    if t:
        o["transform"] = t
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(shape):
    return [{"type": "MeshFilter", "shape": shape}, {"type": "MeshRenderer"}]


def polygon(radius, sides, phase=0.0):
    return [[r(radius * math.cos(phase + 2 * math.pi * i / sides)), r(radius * math.sin(phase + 2 * math.pi * i / sides))]
            for i in range(sides)]


def rect(w, h):
    return [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]]


def tube(path, radius, color, sides=8):
    return {"type": "extrusion", "section": polygon(radius, sides), "path": [[r(c) for c in p] for p in path],
            "smooth": True, "color": color}


def write(folder, name, data):
    write_template(os.path.join(folder, name + ".json"), data)


# ---- bows ------------------------------------------------------------------------------------------

BOWS = {
    1: dict(limb="#8a5a2b", riser="#5a3a1a", grip="#2b2118", thick=0.022),
    2: dict(limb="#55652e", riser="#3b2a1a", grip="#1f1f1f", thick=0.022),
    3: dict(limb="#7a1f1f", riser="#303030", grip="#151515", thick=0.021, recurve=True),
    4: dict(limb="#a0703a", riser="#6a4520", grip="#3a2a1a", thick=0.027),
    5: dict(limb="#2f7fd0", riser="#d0d8e0", grip="#203040", thick=0.02, recurve=True),
    6: dict(limb="#434b55", riser="#1f2428", grip="#101010", thick=0.024, cams=True),
    7: dict(limb="#b02020", riser="#d4a020", grip="#401010", thick=0.024, recurve=True),
    8: dict(limb="#ff8a20", riser="#ffd040", grip="#602010", thick=0.023, recurve=True),
    110: dict(limb="#7a3fd0", riser="#e0e0ff", grip="#2a1050", thick=0.024, cams=True, recurve=True),
}


def limb_path(sign, recurve):
    pts = [(0, 0.16, 0.0), (0, 0.34, -0.02), (0, 0.54, -0.075), (0, TIP_Y, STRING_Z)]
    if recurve:
        pts.append((0, TIP_Y + 0.035, STRING_Z + 0.045))
    return [(x, sign * y, z) for (x, y, z) in pts]


def bow(mesh_id, look):
    children = [
        obj("Grip", pos=(0, -0.02, 0), components=mesh({"type": "cylinder", "radius": 0.032, "height": 0.13,
                                                         "segments": 12, "color": look["grip"]})),
        obj("ArrowRest", pos=(0.03, 0.06, 0), components=mesh({"type": "box", "size": [0.03, 0.012, 0.05],
                                                                "color": look["riser"]})),
        obj("UpperLimb", components=mesh(tube(limb_path(1, look.get("recurve")), look["thick"], look["limb"]))),
        obj("LowerLimb", components=mesh(tube(limb_path(-1, look.get("recurve")), look["thick"], look["limb"]))),
    ]
    if look.get("cams"):
        for name, y in (("UpperCam", TIP_Y), ("LowerCam", -TIP_Y)):
            children.append(obj(name, pos=(0, y, STRING_Z), rot=(0, 0, 90),
                                components=mesh({"type": "cylinder", "radius": 0.04, "height": 0.02,
                                                 "segments": 16, "color": look["riser"]})))
    return obj("Bow_%d" % mesh_id,
               components=mesh({"type": "box", "size": [0.05, 0.34, 0.07], "color": look["riser"]}),
               children=children)


# ---- arrows ----------------------------------------------------------------------------------------

ARROWS = {
    1001: dict(shaft="#c8a070", fletch="#d03030", head="#808080", nock="#f0f0f0"),
    1002: dict(shaft="#9a8a70", fletch="#3060d0", head="#a0a0a8", nock="#f0f0f0"),
    1003: dict(shaft="#707880", fletch="#30a040", head="#c8c8d0", nock="#202020"),
    1004: dict(shaft="#202020", fletch="#f0c020", head="#909098", nock="#f0c020"),
    1005: dict(shaft="#604020", fletch="#ffffff", head="#d0d0d8", nock="#202020", long=True),
    1006: dict(shaft="#203060", fletch="#40e0ff", head="#e0e0ff", nock="#40e0ff", long=True),
}


def arrow_model(mesh_id, look):
    vane = 0.2 if look.get("long") else 0.15
    vanes = [obj("Vane%d" % i, rot=(0, 0, 120 * i), children=[
        obj("Blade", pos=(0, 0.024, 0), components=mesh({"type": "box", "size": [0.003, 0.03, vane],
                                                          "color": look["fletch"]}))])
             for i in range(3)]
    # The shaft is the model's own mesh, at its origin: a struck arrow moves it back by the overshoot.
    return obj("Arrow_%d" % mesh_id,
               components=mesh(tube([(0, 0, 0.02), (0, 0, ARROW_LENGTH)], 0.011, look["shaft"], sides=6)),
               children=[
                   obj("Head", pos=(0, 0, 0.03), rot=(-90, 0, 0),
                       components=mesh({"type": "cone", "radius": 0.024, "height": 0.09, "segments": 8,
                                        "color": look["head"]})),
                   obj("Fletching", pos=(0, 0, ARROW_LENGTH - 0.05 - vane / 2), children=vanes),
                   obj("Nock", pos=(0, 0, ARROW_LENGTH), rot=(90, 0, 0),
                       components=mesh({"type": "cylinder", "radius": 0.014, "height": 0.03, "segments": 8,
                                        "color": look["nock"]})),
               ])


def arrow_template(name="Arrow", root_path="Arrow"):
    # Flies along its own -Y; the model holder comes first, then the trail.
    return obj(name, layer=MODEL_LAYER, pos=(0, 0, ARROW_LENGTH + STRING_Z), rot=(-90, 0, 0),
               components=[{"type": "Arrow", "Tail": {"path": root_path + "/Tail"}}],
               children=[
                   obj("Prefab", layer=MODEL_LAYER, rot=(-90, 0, 0)),
                   obj("Tail", layer=MODEL_LAYER, active=False, pos=(0, 0.95, 0), components=[{
                       "type": "TrailRenderer", "time": 0.25, "startWidth": 0.035, "endWidth": 0.0,
                       "startColor": "#fffbe8c0", "endColor": "#ffffff00", "minVertexDistance": 0.25}]),
               ])


# ---- scopes ----------------------------------------------------------------------------------------

SCOPES = {
    2001: dict(radius=0.24, body="#505050", reticle="#101010", dot="#101010"),
    2002: dict(radius=0.27, body="#3d4a2a", reticle="#101010", dot="#c01010"),
    2003: dict(radius=0.3, body="#202020", reticle="#202020", dot="#ff2020"),
    2004: dict(radius=0.33, body="#c8a030", reticle="#c01010", dot="#ff3030"),
}

# The reticle reads on every world map, by day and by night: its lines and dot are dark with a pale
# outline, and the ring has pale edges. They are drawn unlit in their vertex colours
# (RETICLE_MATERIAL), so neither the light nor the world's night tint darkens them. The cross
# leaves the middle open (RETICLE_GAP), so that a far target under the dot stays in sight.
RETICLE_MATERIAL = "Shooting_Reticle"
OUTLINE = "#f4f0dc"
RETICLE_LINE = 0.005
OUTLINE_WIDTH = 0.004    # on each side of a line
RETICLE_GAP = 0.035      # from the centre to where the cross's lines begin
DOT = 0.006


def unlit(shape):
    return [{"type": "MeshFilter", "shape": shape}, {"type": "MeshRenderer", "materials": [RETICLE_MATERIAL]}]


def reticle_arm(name, direction, rad, look):
    """One arm of the cross from the gap to the ring, its outline just behind it (the aim camera
    looks along +Z, so +Z is behind)."""
    length = rad - RETICLE_GAP
    mid = RETICLE_GAP + length / 2
    dx, dy = direction
    size = [length if dx else RETICLE_LINE, length if dy else RETICLE_LINE, RETICLE_LINE]
    pad = 2 * OUTLINE_WIDTH
    outline = [size[0] + pad, size[1] + pad, RETICLE_LINE]
    return obj(name, pos=(dx * mid, dy * mid, 0), components=unlit({"type": "box", "size": [r(v) for v in size],
                                                                     "color": look["reticle"]}),
               children=[obj("Outline", pos=(0, 0, 0.003), components=unlit({
                   "type": "box", "size": [r(v) for v in outline], "color": OUTLINE}))])


def scope(mesh_id, look):
    rad = look["radius"]
    tube_radius = 0.02
    edge = OUTLINE_WIDTH
    # The riser is at (0.3525, -0.48, -0.3) from the scope centre; the mount reaches its top.
    mount = [(rad * 0.7, -rad * 0.7, 0.0), (0.3, -0.3, -0.15), (0.345, -0.33, -0.3)]
    arms = [reticle_arm("Reticle" + name, d, rad - tube_radius, look)
            for name, d in (("Left", (-1, 0)), ("Right", (1, 0)), ("Up", (0, 1)), ("Down", (0, -1)))]
    return obj("Aim_%d" % mesh_id, children=[
        obj("Ring", rot=(90, 0, 0), components=mesh({"type": "torus", "radius": rad, "tubeRadius": tube_radius,
                                                     "segments": 40, "rings": 10, "color": look["body"]})),
        obj("RingInnerEdge", rot=(90, 0, 0), components=unlit({
            "type": "torus", "radius": r(rad - tube_radius), "tubeRadius": edge, "segments": 40, "rings": 6,
            "color": OUTLINE})),
        obj("RingOuterEdge", rot=(90, 0, 0), components=unlit({
            "type": "torus", "radius": r(rad + tube_radius), "tubeRadius": edge, "segments": 40, "rings": 6,
            "color": OUTLINE})),
        obj("Hood", pos=(0, 0, 0.05), rot=(90, 0, 0), components=mesh({
            "type": "annulus", "radius": rad + 0.02, "innerRadius": rad - 0.005, "segments": 40,
            "doubleSided": True, "color": look["body"]})),
    ] + arms + [
        obj("Dot", components=unlit({"type": "sphere", "radius": DOT, "segments": 10, "rings": 6,
                                     "color": look["dot"]}),
            children=[obj("Outline", pos=(0, 0, 0.004), rot=(-90, 0, 0), components=unlit({
                "type": "disc", "radius": r(DOT + OUTLINE_WIDTH), "segments": 16, "doubleSided": True,
                "color": OUTLINE}))]),
        obj("Mount", components=mesh({"type": "extrusion", "section": rect(0.025, 0.025),
                                      "path": [[r(c) for c in p] for p in mount], "color": look["body"]})),
    ])


def reticle_material():
    # Unlit, in the vertex colours; the material's colour (which the world tint sets) is not used.
    return {"shader": "Unlit/Texture"}


# ---- the drawing hand's clip ------------------------------------------------------------------------

def string_pose(draw, sign):
    """Rotation about X and length of the string half from a tip (sign +1 upper) to the nock."""
    length = math.hypot(TIP_Y, draw)
    angle = math.degrees(math.atan2(draw, TIP_Y))
    return sign * angle, length


def hand_clip():
    finger, top_rot, top_scale, bottom_rot, bottom_scale = [], [], [], [], []
    for i in range(CLIP_KEYS + 1):
        t = CLIP_LENGTH * i / CLIP_KEYS
        d = DRAW * i / CLIP_KEYS
        finger.append({"time": r(t), "value": [0, 0, r(STRING_Z - d)]})
        for sign, rot, scale in ((1, top_rot, top_scale), (-1, bottom_rot, bottom_scale)):
            angle, length = string_pose(d, sign)
            rot.append({"time": r(t), "value": [r(angle), 0, 0]})
            scale.append({"time": r(t), "value": [1, r(length), 1]})
    return {"length": CLIP_LENGTH, "loop": False, "tracks": [
        {"path": "Finger", "property": "position", "keys": finger},
        {"path": "StringTop", "property": "rotation", "keys": top_rot},
        {"path": "StringTop", "property": "scale", "keys": top_scale},
        {"path": "StringBottom", "property": "rotation", "keys": bottom_rot},
        {"path": "StringBottom", "property": "scale", "keys": bottom_scale},
    ]}


def string_half(name, sign):
    angle, length = string_pose(0.0, sign)
    # The line runs from the tip along the half's -Y (upper) or +Y (lower), one unit long, so the
    # half's y scale is the string's length.
    return obj(name, pos=(0, sign * TIP_Y, STRING_Z), rot=(angle, 0, 0), scale=(1, length, 1), children=[
        obj("Line", pos=(0, -sign * 0.5, 0), components=mesh({"type": "box", "size": [0.006, 1.0, 0.006],
                                                               "color": "#f2f0e4"}))])


# ---- the rig ---------------------------------------------------------------------------------------

def rig(own_camera=True):
    """The rig, with a world camera of its own or without one: the file that places "PlayerRig" sets
    its WorldCamera (the game scene gives it the scene's MainCamera, the match controller's)."""
    bow_holder = obj("Ga_Bow", pos=(0.45, -0.66, 4.138), children=[
        obj("Bow"),
        obj("Hand", components=[{
            "type": "Animator",
            "states": [{"name": "Take 001", "clip": "Take 001", "speedParameter": "SingSpeed"}],
            "floats": {"SingSpeed": 1}, "bools": {"BeginShoot": False}}],
            children=[
                obj("Finger", pos=(0, 0, STRING_Z), children=[
                    obj("Glove", pos=(0.0, -0.02, -0.035), components=mesh({
                        "type": "sphere", "radius": 0.045, "segments": 12, "rings": 8, "color": "#d9a77a"})),
                    obj("Sleeve", pos=(0.02, -0.06, -0.2), rot=(70, 0, 0), components=mesh({
                        "type": "capsule", "radius": 0.045, "height": 0.34, "segments": 10, "rings": 4,
                        "color": "#3a4a5a"}))]),
                string_half("StringTop", 1),
                string_half("StringBottom", -1),
            ]),
        arrow_template("Arrow", "Player/Ga_Aim/Ga_Bow/Arrow"),
        obj("MagnifierMass", pos=(-0.3525, 0.48, 0.3)),
    ])

    def layered(o):
        o["layer"] = MODEL_LAYER
        for c in o.get("children", []):
            layered(c)
        return o

    layered(bow_holder)
    aim = obj("Ga_Aim", pos=(0, 6.8, 0), children=[
        obj("AimCamera", pos=(0, 0, 0.5), components=[camera(60, depth=1, mask=1 << MODEL_LAYER, clear=3, near=0.05,
                                                             far=50)]),
        # The match controller's overlay of the aim view (it copies the aim camera's lens shift).
        obj("AimCameraEffect", components=[camera(50, depth=2, mask=1 << 13, clear=3, near=0.05, far=50)]),
        bow_holder,
        # The launcher stands at the eye, so an arrow's line is the world camera's ray under the scope.
        obj("Ga_AimToWorld", children=[obj("Ga_ArrowBorn", pos=(0, 0, 1.2))]),
    ])
    p = "Player/"
    children = [aim, obj("Cube")]
    fields = {
        "type": "Player",
        "Ga_Aim": {"path": p + "Ga_Aim"},
        "Ga_Bow": {"path": p + "Ga_Aim/Ga_Bow"},
        "ArrowPrefab": {"path": p + "Ga_Aim/Ga_Bow/Arrow"}}
    if own_camera:
        children.insert(0, world_camera("WorldCamera"))
        fields["WorldCamera"] = {"path": p + "WorldCamera"}
    fields.update({
        "AimCamera": {"path": p + "Ga_Aim/AimCamera"},
        "Ga_AimToWorld": {"path": p + "Ga_Aim/Ga_AimToWorld"},
        "Ga_ArrowBorn": {"path": p + "Ga_Aim/Ga_AimToWorld/Ga_ArrowBorn"},
        "Cube": {"path": p + "Cube"},
        "MagnifierMass": {"path": p + "Ga_Aim/Ga_Bow/MagnifierMass"},
        "Ga_Finger": {"path": p + "Ga_Aim/Ga_Bow/Hand/Finger"},
        "ShootAnimator": {"path": p + "Ga_Aim/Ga_Bow/Hand"},
        "SlidingMax": 0.001})
    return obj("Player", components=[fields], children=children)


def camera(focal, depth, mask, clear, near, far, background=None):
    c = {"type": "Camera", "usePhysicalProperties": True, "focalLength": focal, "sensorSize": [36, 24],
         "gateFit": 2, "depth": depth, "cullingMask": mask, "clearFlags": clear, "nearClipPlane": near,
         "farClipPlane": far}
    if background:
        c["backgroundColor"] = background
    return c


def world_camera(name):
    # Draws everything but the rig's own models, which the aim camera draws.
    return obj(name, pos=(0, 6.8, 0), components=[camera(50, depth=0, mask=WORLD_MASK, clear=2, near=0.3, far=1000,
                                                         background="#8fb7dd")])


# ---- effects and catch-all colliders ---------------------------------------------------------------

def boom():
    return obj("Boom", components=[{
        "type": "ParticleSystem", "looping": False, "duration": 0.6, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 24}], "startLifetime": [0.25, 0.6], "startSpeed": [1.5, 5],
        "startSize": [0.04, 0.12], "gravityModifier": 1, "shape": 1, "radius": 0.05, "simulationSpace": 1,
        "colorOverLifetime": {"keys": [{"time": 0, "color": "#fff3b0ff"}, {"time": 0.5, "color": "#ffb040c0"},
                                       {"time": 1, "color": "#ff602000"}]}}],
        children=[obj("Dust", components=[{
            "type": "ParticleSystem", "looping": False, "duration": 0.8, "rateOverTime": 0,
            "bursts": [{"time": 0, "count": 8}], "startLifetime": [0.5, 0.9], "startSpeed": [0.3, 1.2],
            "startSize": [0.25, 0.5], "gravityModifier": 0.1, "shape": 1, "radius": 0.08,
            "simulationSpace": 1,
            "colorOverLifetime": {"keys": [{"time": 0, "color": "#c8b89080"},
                                           {"time": 1, "color": "#a0907000"}]}}])])


def flash():
    return obj("Flash", layer=MODEL_LAYER, components=[{
        "type": "ParticleSystem", "looping": False, "duration": 0.4, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 6}], "startLifetime": [0.2, 0.35], "startSpeed": [0, 0.3],
        "startSize": [0.12, 0.28], "shape": 1, "radius": 0.02, "simulationSpace": 0,
        "colorOverLifetime": {"keys": [{"time": 0, "color": "#fffbe0ff"}, {"time": 1, "color": "#ffd08000"}]}}])


def catch_all(name, size, center):
    # Invisible: only arrows meet it.
    return obj(name, layer=TARGET_LAYER, components=[{"type": "BoxCollider", "size": size, "center": center}])


def main():
    assets = assets_folder()
    prefabs = os.path.join(assets, "prefabs", "shooting")
    for mesh_id, look in BOWS.items():
        write(prefabs, "Bow_%d" % mesh_id, bow(mesh_id, look))
    for mesh_id, look in ARROWS.items():
        write(prefabs, "Arrow_%d" % mesh_id, arrow_model(mesh_id, look))
    for mesh_id, look in SCOPES.items():
        write(prefabs, "Aim_%d" % mesh_id, scope(mesh_id, look))
    write(prefabs, "Arrow", arrow_template())
    write(prefabs, "Player", rig())
    write(prefabs, "PlayerRig", rig(own_camera=False))
    write(prefabs, "Boom", boom())
    write(prefabs, "Flash", flash())
    # "Air" rides on the match controller's far marker, 40 beyond the farthest target: a wall across
    # the range. "Plane" is the ground, its top face at height 0.
    write(prefabs, "Air", catch_all("Air", [6000, 6000, 2], [0, 0, 1]))
    write(prefabs, "Plane", catch_all("Plane", [6000, 2, 6000], [0, -1, 0]))
    write_json(os.path.join(assets, "animations", "Take 001.json"), hand_clip())
    write_json(os.path.join(assets, "materials", RETICLE_MATERIAL + ".json"), reticle_material())


if __name__ == "__main__":
    main()
