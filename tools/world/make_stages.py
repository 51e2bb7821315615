#!/usr/bin/env python3
"""Writes the stage files assets/StageData/<n>.txt: one stage line each, in the stage editor's format.

Every stage is described below as plain data (kind, map, limits, stars, wind and its targets with
their motion programs) and written the way the editor writes it, so the files stay what the game's
own tools would produce:

    tools/world/make_stages.py [assets folder]

Stage kinds: 1 arrows, 2 zombies, 3 time, 4 animals. Maps: 1 farm range, 2 night town, 3 forest,
4 snowfield, 5 desert canyon, 6 castle, 7 beach, 8 mountain pass (assets/prefabs/World_Map<n>.json).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from asset_files import assets_folder, write_text  # noqa: E402

# Motion program keys after the step lists, in the order the writer puts them.
PROGRAM_KEYS = ["IsLoop", "LoopIgnore", "LoopFromFirst", "IsOverTurn", "MoveDistance", "MoveTime", "MoveSpeed",
                "RollSpeed", "RotateSpeed", "RotateAngle", "RotateTime", "OverTurnTime", "StandWaitTime",
                "LieWaitTime", "LieTime", "RockAngle", "RockTime", "RockNumber", "JumpDistance", "JumpTime",
                "JumpHeight", "JumpNumber", "BabyOutsideScale", "BabyOutsideScore", "BabyLayerNumber",
                "BabyOnceLayerScore", "BabyOnceLayerScale", "ZombieRandomX"]
INT_KEYS = {"RockNumber", "JumpNumber", "BabyOutsideScore", "BabyLayerNumber", "BabyOnceLayerScore"}

# Values a template carries that a program written for it must repeat (the writer writes every key).
TEMPLATE_PROGRAM = {
    "Target_37": {"BabyOutsideScale": 1, "BabyOutsideScore": 1, "BabyLayerNumber": 3, "BabyOnceLayerScore": 2,
                  "BabyOnceLayerScale": 0.2},
}

# Movements: 0 none, 1 slide x, 2 slide y, 3 jump, 5 track, 6 stand, 7 zombie walk.
# Rotations: 0 none, 1 half turn after the move, 2 turn y, 3 spin y, 7 lie down, 8 rock, 10 sway.


def num(v):
    if isinstance(v, bool):
        return "True" if v else "False"
    if isinstance(v, int):
        return str(v)
    text = "%.7g" % v
    return "0" if text == "-0" else text


def program(template, steps=(), **values):
    fields = {k: 0 for k in PROGRAM_KEYS}
    for k in ("IsLoop", "LoopIgnore", "LoopFromFirst", "IsOverTurn"):
        fields[k] = False
    fields.update(TEMPLATE_PROGRAM.get(template, {}))
    for k, v in values.items():
        if k not in fields:
            raise KeyError("unknown motion program key " + k)
        fields[k] = v
    items = ["[AnimationNumber:%d]" % len(steps)]
    for i, (move, rotate) in enumerate(steps):
        items.append("[AnimationListMove%d:%d]" % (i, move))
        items.append("[AnimationListRotate%d:%d]" % (i, rotate))
    for k in PROGRAM_KEYS:
        v = fields[k]
        if k in INT_KEYS:
            v = int(v)
        elif not isinstance(v, bool):
            v = float(v)
        items.append("[%s:%s]" % (k, num(v)))
    return " ".join(items)


def target(template, x, y, z, score=10, scale=1, link=0, steps=(), **motion):
    sx = sy = sz = scale
    fields = [template, num(float(x)), num(float(y)), num(float(z)), num(float(sx)), num(float(sy)), num(float(sz)),
              str(score), str(link), program(template, steps, **motion)]
    return "_".join(fields)


def stage(sid, kind, world, stars, targets, arrows=5, wind=0.0, time_limit=0):
    s1, s2, s3 = stars
    head = ["StageID_%d" % sid, "StageType_%d" % kind, "StageMap_%d" % world, "ArrowNumber_%d" % arrows,
            "Star1_%d" % s1, "Star2_%d" % s2, "Star3_%d" % s3, "WindForce_%s" % num(float(wind)),
            "WindDirection_90", "TimeLimit_%d" % time_limit]
    return ",".join(head) + ",TargetContect_" + ",".join(targets)


# ---- motion building blocks --------------------------------------------------------------------

def slide(distance, seconds, wait=0.5):
    """Slides sideways, stands, and comes back the same way, for ever."""
    return dict(steps=[(1, 0), (6, 0)], IsLoop=True, MoveDistance=distance, MoveTime=seconds, StandWaitTime=wait)


def bob(distance, seconds):
    """Rises and sinks, for ever."""
    return dict(steps=[(2, 0)], IsLoop=True, MoveDistance=distance, MoveTime=seconds)


def graze(distance, seconds, wait, turn=0.8):
    """Stands, walks, turns round and stands again: an animal grazing back and forth. Animals face +X,
    so one that sets off toward -X starts turned round."""
    return dict(steps=[(6, 0), (1, 1), (6, 0)], IsLoop=True, IsOverTurn=distance < 0, MoveDistance=distance,
                MoveTime=seconds, OverTurnTime=turn, StandWaitTime=wait)


def hop(distance, seconds, height, hops, wait=1.0):
    return dict(steps=[(3, 0), (6, 0)], IsLoop=True, JumpDistance=distance, JumpTime=seconds, JumpHeight=height,
                JumpNumber=hops, StandWaitTime=wait)


def walk(speed):
    """A zombie walking toward the player."""
    return dict(steps=[(7, 0)], MoveSpeed=speed)


def rock(angle, seconds, count):
    return dict(steps=[(0, 8)], IsLoop=True, RockAngle=angle, RockTime=seconds, RockNumber=count)


def spin(speed):
    return dict(steps=[(6, 3)], IsLoop=True, RotateSpeed=speed, StandWaitTime=2)


# ---- the stages ---------------------------------------------------------------------------------

ARROWS, ZOMBIES, TIME, ANIMALS = 1, 2, 3, 4

STAGES = [
    # 1: the first lesson: a big straw boss straight ahead that takes every arrow (the lesson asks
    # for two hits on it), and a bottle to break beside it; no wind.
    stage(1, ARROWS, 1, (30, 40, 45), [target("Target_6", 0, 0, 30), target("Target_1", -3, 0, 26)]),
    # 2: a painted board a little farther, a breath of wind.
    stage(2, ARROWS, 1, (30, 40, 45), [target("Target_7", 0, 0, 40)], wind=2.5),
    # 3: the first time stage: bottles, fruit and a plate close by.
    stage(3, TIME, 1, (30, 50, 70), [
        target("Target_1", -2.5, 0, 24), target("Target_2", 2.5, 0, 24), target("Target_4", -1, 0, 28),
        target("Target_9", 1, 0, 28), target("Target_14", 0, 0, 32), target("Target_36", -3, 0, 34),
        target("Target_35", 3, 0, 34)], arrows=0, time_limit=30),
    # 4: on the snowfield, a board that slides across the range and waits at each end.
    stage(4, ARROWS, 4, (25, 35, 42), [target("Target_11", -3, 0, 45, **slide(6, 2.5))], wind=3),
    # 5: the first night: four zombies walk in from the town's end.
    stage(5, ZOMBIES, 2, (20, 30, 40), [
        target("Target_28", -4, 0, 80, **walk(2.5)), target("Target_32", 0, 0, 90, **walk(2.5)),
        target("Target_28", 4, 0, 85, **walk(3)), target("Target_32", 1.5, 0, 100, **walk(3))], arrows=0),
    # 6: the forest: a deer, a rabbit and a bear grazing.
    stage(6, ANIMALS, 3, (15, 25, 30), [
        target("Target_25", -5, 0, 40, **graze(4, 3, 2)), target("Target_23", 2, 0, 35, **graze(3, 2, 3)),
        target("Target_22", 5, 0, 55, **graze(-4, 3.5, 1.5))], wind=2),
    # 7: a small board rocking on its post beside a still one.
    stage(7, ARROWS, 1, (30, 40, 46), [
        target("Target_8", -2.5, 0, 42, **rock(10, 0.5, 2)), target("Target_7", 2.5, 0, 50)], wind=4.5),
    # 8: the canyon fair: balloons rising and sinking, plates and crates among the rocks.
    stage(8, TIME, 5, (30, 50, 60), [
        target("Target_12", -3, 2, 30, **bob(3, 3)), target("Target_13", 0, 1, 34, **bob(4, 2.5)),
        target("Target_38", 3, 2, 32, **bob(3, 3.5)), target("Target_15", -1.5, 0, 28),
        target("Target_16", 1.5, 0, 28), target("Target_40", 0, 0, 38, **spin(90))], arrows=0, wind=3,
          time_limit=40),
    # 9: night falls on the farm: six zombies from the far fields.
    stage(9, ZOMBIES, 1, (30, 45, 60), [
        target("Target_28", -5, 0, 90, **walk(3)), target("Target_32", -2, 0, 100, **walk(2.5)),
        target("Target_28", 1, 0, 95, **walk(3.5)), target("Target_32", 4, 0, 105, **walk(3)),
        target("Target_28", 6, 0, 110, **walk(2.5)), target("Target_32", 0, 0, 120, **walk(4))], arrows=0),
    # 10: the snowfield's animals: a polar bear, a deer and a hopping rabbit.
    stage(10, ANIMALS, 4, (15, 25, 30), [
        target("Target_27", -4, 0, 50, **graze(4, 3.5, 2)), target("Target_25", 3, 0, 55, **graze(-3, 3, 2.5)),
        target("Target_23", 0, 0, 40, **hop(3, 1.5, 0.8, 3))], wind=5),
    # 11: canyon range: a sliding board far out and a layered shield nearer.
    stage(11, ARROWS, 5, (28, 38, 45), [
        target("Target_7", 0, 0, 60, **slide(5, 3, 1)), target("Target_37", -4, 0, 45)], wind=6),
    # 12: the forest clearing: ten breakables, some of them on the move.
    stage(12, TIME, 3, (40, 60, 80), [
        target("Target_1", -3, 0, 26), target("Target_3", 3, 0, 26), target("Target_5", -1.5, 0, 30),
        target("Target_10", 1.5, 0, 30), target("Target_29", 0, 0, 28, **slide(2, 2, 1)),
        target("Target_17", -2, 0, 34), target("Target_18", 2, 0, 34),
        target("Target_34", 0, 0, 40, **slide(3, 3, 1)), target("Target_12", -4, 2, 36, **bob(3, 3)),
        target("Target_13", 4, 2, 36, **bob(3, 3.5))], arrows=0, wind=4, time_limit=35),
    # 13: the long night in town: eight zombies from the far end of the street.
    stage(13, ZOMBIES, 2, (40, 60, 80), [
        target("Target_28", -7, 0, 105, **walk(2.6)), target("Target_32", -5, 0, 110, **walk(2.8)),
        target("Target_28", -3, 0, 115, **walk(2.5)), target("Target_32", -1, 0, 120, **walk(2.7)),
        target("Target_28", 1, 0, 105, **walk(2.5)), target("Target_32", 3, 0, 110, **walk(2.9)),
        target("Target_28", 5, 0, 118, **walk(2.6)), target("Target_32", 7, 0, 125, **walk(2.8))], arrows=0),
    # 14: the canyon's big game: a lion, a rhino and an eagle circling above the rocks.
    stage(14, ANIMALS, 5, (15, 25, 30), [
        target("Target_24", -5, 0, 50, **graze(4, 3, 1.5)), target("Target_21", 4, 0, 60, **graze(-5, 4, 2)),
        target("Target_26", -3, 5, 45, **graze(6, 3, 0.3))], wind=7.5),
    # 15: the snowfield's far board: a big boss sliding at 84.7 in a strong wind.
    stage(15, ARROWS, 4, (30, 40, 46), [target("Target_6", -4, 0, 84.7, **slide(8, 3, 0.6))], wind=8),
]


def main():
    out = os.path.join(assets_folder(), "StageData")
    for line in STAGES:
        sid = int(line.split(",")[0][len("StageID_"):])
        write_text(os.path.join(out, "%d.txt" % sid), line + "\n")


if __name__ == "__main__":
    main()
