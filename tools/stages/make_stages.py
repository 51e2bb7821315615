#!/usr/bin/env python3
"""Writes the 300 stage files assets/StageData/<n>.txt and the stage lists assets/data/stages.json.

The stages come from a compact design table (AREAS below: one row per area of the stage map) and a
few rules per stage kind; the first area's fifteen stages are placed by hand (FIRST_AREA). The lines
themselves are written by the game's own writers: this tool hands the designed records to
quiverfall-stage-writer (tools/stages/StageWriterMain.cpp), which builds each target as the editor's
scene holds it and saves the stage as the stage editor does. The writer is a build product: it is
taken from $QF_STAGE_WRITER, else build/quiverfall-stage-writer (`make build` makes it).

    tools/stages/make_stages.py [assets folder]

Stage kinds: 1 arrows, 2 zombies, 3 time, 4 animals. Maps: 1 farm range, 2 night town, 3 forest,
4 snowfield, 5 desert canyon, 6 castle, 7 beach, 8 mountain pass (assets/prefabs/World_Map<n>.json).
Every choice is drawn from a generator seeded with the stage number, so a run always writes the
same files. docs/stages.md tells how the curve was measured (tools/stages/difficulty_report.py).
"""
import json
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from asset_files import REPOSITORY, assets_folder, write_text  # noqa: E402

ARROWS, ZOMBIES, TIME, ANIMALS = 1, 2, 3, 4

# The last stage of each area of the stage map (the map's area_stage).
AREA_STAGE = [15, 32, 44, 60, 75, 90, 105, 120, 135, 150, 165, 180, 195, 210, 225, 240, 255, 270, 285, 300]

# Values a template carries that a program written for it must repeat (the writer writes every key).
TEMPLATE_PROGRAM = {
    "Target_37": {"BabyOutsideScale": 1, "BabyOutsideScore": 1, "BabyLayerNumber": 3, "BabyOnceLayerScore": 2,
                  "BabyOnceLayerScale": 0.2},
}


# ---- records -------------------------------------------------------------------------------------

def program(template, steps=(), **values):
    fields = dict(TEMPLATE_PROGRAM.get(template, {}))
    fields.update(values)
    fields["AnimationNumber"] = len(steps)
    fields["AnimationList_Move"] = [m for m, _ in steps]
    fields["AnimationList_Rotate"] = [r for _, r in steps]
    return fields


def target(template, x, y, z, score=10, scale=1, link=0, steps=(), track=None, **motion):
    record = {"name": template, "position": [x, y, z], "scale": [scale, scale, scale], "Score": score, "link": link,
              "motion": program(template, steps, **motion)}
    if track is not None:
        record["track"] = track
    return record


def stage(sid, kind, world, stars, targets, arrows=5, wind=0.0, time_limit=0):
    s1, s2, s3 = stars
    return {"StageID": sid, "StageType": kind, "StageMap": world, "ArrowNumber": arrows, "Star1": s1, "Star2": s2,
            "Star3": s3, "WindForce": wind, "WindDirection": 90, "TimeLimit": time_limit, "targets": targets}


# ---- motion building blocks --------------------------------------------------------------------
# Movements: 0 none, 1 slide x, 2 slide y, 3 jump, 5 track, 6 stand, 7 zombie walk.
# Rotations: 0 none, 1 half turn after the move, 2 turn y, 3 spin y, 7 lie down, 8 rock, 10 sway.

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


def turn(angle, seconds, wait):
    """Turns edge-on and back, standing between."""
    return dict(steps=[(6, 2), (6, 0)], IsLoop=True, RotateAngle=angle, RotateTime=seconds, StandWaitTime=wait)


def lie(seconds, wait):
    """Lies down, stays down a while and stands up again, for ever."""
    return dict(steps=[(6, 7)], IsLoop=True, LoopFromFirst=True, LieTime=seconds, LieWaitTime=wait, StandWaitTime=1.5)


def sway(distance, seconds, angle):
    """Slides while swaying from side to side."""
    return dict(steps=[(1, 10)], IsLoop=True, MoveDistance=distance, MoveTime=seconds, RockAngle=angle,
                RockTime=seconds / 2)


def on_track(link):
    return dict(steps=[(5, 0)], link=link)


def track(link, x, z, speed, points, go_back):
    """A drawn track standing at (x, 0, z); its points are in its own space, and its walker walks there."""
    return target("Track_1", x, 0, z, score=0, link=link,
                  track={"TrackSpeed": speed, "TrackGoBack": go_back, "points": points})


# ---- the first area, placed by hand ---------------------------------------------------------------

FIRST_AREA = [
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
FIRST_AREA_HARD = [15]

# ---- the design table ------------------------------------------------------------------------------
# One row per area after the first: its two world maps (the first for most stages, the second for
# the area's last), how hard it is (0 the first area's level, 1 the last area's), and the motions
# it brings in on top of the earlier areas'. Stage kinds follow PATTERN; the area's last stage is a
# harder one of the kind BOSS names, and the stages HARD_AT marks are listed as hard too.

AREAS = [
    # maps,   level, new motions
    ((3, 1), 0.12, ["slide"]),
    ((4, 5), 0.17, ["bob"]),
    ((6, 3), 0.21, ["rock"]),
    ((7, 2), 0.24, ["jump"]),
    ((8, 4), 0.28, ["turn"]),
    ((5, 6), 0.32, ["spin"]),
    ((1, 7), 0.37, ["lie"]),
    ((2, 8), 0.42, ["sway"]),
    ((3, 6), 0.47, ["track"]),
    ((6, 5), 0.53, []),
    ((7, 4), 0.58, []),
    ((8, 1), 0.63, []),
    ((4, 2), 0.68, []),
    ((5, 3), 0.74, []),
    ((6, 7), 0.79, []),
    ((1, 8), 0.84, []),
    ((7, 6), 0.89, []),
    ((2, 5), 0.95, []),
    ((8, 3), 1.00, []),
]
PATTERN = [ARROWS, TIME, ANIMALS, ARROWS, ZOMBIES, TIME, ARROWS, ANIMALS, ZOMBIES, ARROWS, TIME, ANIMALS, ZOMBIES,
           ARROWS, TIME, ANIMALS]
BOSS = [ARROWS, ZOMBIES, TIME, ANIMALS]
HARD_AT = 8  # from the sixth area on, the eighth stage of an area is hard too

RINGS = ["Target_6", "Target_7", "Target_11", "Target_8", "Target_43", "Target_33"]  # big to small
BREAKABLES = ["Target_%d" % n for n in (1, 2, 3, 4, 5, 9, 10, 14, 15, 16, 17, 18, 19, 20, 29, 30, 31, 34, 35, 36, 40)]
BALLOONS = ["Target_12", "Target_13", "Target_38"]
BIG_GAME = ["Target_21", "Target_22", "Target_24", "Target_25", "Target_27"]
SMALL_GAME = ["Target_23", "Target_26"]  # small vital parts: the rabbit and the eagle


def round_to(value, step):
    return int(step * max(1, round(value / step)))


def moving(rng, kinds, level, link):
    """A motion among `kinds`, quicker with the level; (motion, extra records)."""
    kind = rng.choice(kinds)
    quick = 1.0 + level
    if kind == "still":
        return {}, []
    if kind == "slide":
        d = rng.choice([-1, 1]) * round(3 + 4 * level + rng.random() * 2, 1)
        return slide(d, round(3.2 / quick, 2), round(1.2 - 0.8 * level, 2)), []
    if kind == "bob":
        return bob(round(2 + 2 * level, 1), round(3.0 / quick, 2)), []
    if kind == "rock":
        return rock(round(8 + 10 * level), round(0.6 / quick, 2), 2 + int(3 * level)), []
    if kind == "jump":
        return hop(round(rng.choice([-1, 1]) * (2 + 2 * level), 1), round(1.6 / quick, 2), round(0.6 + level, 2),
                   2 + int(2 * level), round(1.4 - level, 2)), []
    if kind == "turn":
        return turn(75, round(0.8 / quick, 2), round(1.5 - level, 2)), []
    if kind == "spin":
        return spin(round(60 + 90 * level)), []
    if kind == "lie":
        return lie(round(0.6 / quick, 2), round(1.5 + level, 2)), []
    if kind == "sway":
        return sway(round(rng.choice([-1, 1]) * (3 + 3 * level), 1), round(3.0 / quick, 2), round(10 + 10 * level)), []
    raise ValueError(kind)


def arrows_stage(sid, rng, world, level, kinds, boss):
    arrows = 5 if level < 0.35 else 4 if level < 0.7 else 3
    if boss:
        arrows = max(3, arrows - 1)
    count = 1 + (rng.random() < 0.3 + level) + (boss or level > 0.6)
    targets, link = [], 1
    for i in range(count):
        ring = RINGS[min(len(RINGS) - 1, int(rng.random() * (2 + 4 * level)))]
        z = round(40 + 45 * level + rng.random() * 10 + (15 if boss else 0), 1)
        x = round((i - (count - 1) / 2) * 5 + rng.uniform(-1, 1), 1)
        scale = round(1.0 - 0.35 * level * rng.random(), 2)
        if "track" in kinds and rng.random() < 0.35:
            points = [[-3, 0, 0], [0, 0, 3], [3, 0, 0]]
            targets.append(track(link, x, z, round(1.2 + 1.2 * level, 1), points, rng.random() < 0.5))
            targets.append(target(ring, x - 3, 0, z, scale=scale, **on_track(link)))
            link += 1
            continue
        motion, _ = moving(rng, [k for k in kinds if k != "track"], level, link)
        targets.append(target(ring, x, 0, z, scale=scale, **motion))
    if level > 0.25 and rng.random() < 0.5:
        targets.append(target("Target_37", round(rng.uniform(-5, 5), 1), 0, round(35 + 20 * level, 1)))
    top = 10 * arrows
    stars = (round_to(0.5 * top, 2), round_to(0.75 * top, 2), top - (4 if arrows >= 4 else 3))
    wind = round(2 + 9 * level + rng.random() * 2, 1) if level > 0.04 else 0.0
    return stage(sid, ARROWS, world, stars, targets, arrows=arrows, wind=wind)


def time_stage(sid, rng, world, level, kinds, boss):
    count = 6 + int(round(6 * level)) + (2 if boss else 0)
    targets = []
    for i in range(count):
        balloon = rng.random() < 0.2
        name = rng.choice(BALLOONS if balloon else BREAKABLES)
        row, col = divmod(i, 4)
        # Rows are staggered by half a column, so that no target stands straight behind another.
        x = round((col - 1.5) * 2.6 + (0.65 if row % 2 else -0.65) + rng.uniform(-0.3, 0.3), 1)
        z = round(24 + 4 * row + 18 * level + rng.uniform(0, 3), 1)
        y = 2 if balloon else 0
        motion = {}
        if balloon:
            motion = bob(round(2 + 2 * level, 1), round(3.2 - level, 2))
        elif rng.random() < 0.2 + 0.5 * level:
            motion, _ = moving(rng, [k for k in kinds if k not in ("track", "lie")] or ["slide"], level, 0)
        targets.append(target(name, x, y, z, **motion))
    top = 10 * count
    seconds = int(round(45 - 20 * level)) - (5 if boss else 0)
    stars = (round_to(0.4 * top, 10), round_to(0.65 * top, 10), round_to(0.9 * top, 10))
    wind = round(2 + 6 * level + rng.random(), 1) if level > 0.15 else 0.0
    return stage(sid, TIME, world, stars, targets, arrows=0, wind=wind, time_limit=seconds)


def zombie_stage(sid, rng, world, level, boss):
    count = 4 + int(round(5 * level)) + (2 if boss else 0)
    speed = 2.3 + 1.3 * level
    targets = []
    for i in range(count):
        x = round(rng.uniform(-7, 7), 1)
        # Spread down the street from 88, the last no farther than 128 (the range ends at 130).
        z = round(88 + i * 37.0 / (count - 1) + rng.uniform(0, 3), 1)
        targets.append(target(["Target_28", "Target_32"][i % 2], x, 0, z,
                              **walk(round(speed * rng.uniform(0.9, 1.15), 2))))
    top = 10 * count
    stars = (round_to(0.4 * top, 10), round_to(0.7 * top, 10), top)
    return stage(sid, ZOMBIES, world, stars, targets, arrows=0)


def animals_stage(sid, rng, world, level, boss):
    count = min(5, 3 + int(level * 2.5) + (1 if boss else 0))
    targets = []
    for i in range(count):
        small = rng.random() < 0.2 + 0.5 * level
        name = rng.choice(SMALL_GAME if small else BIG_GAME)
        x = round((i - (count - 1) / 2) * 4 + rng.uniform(-1, 1), 1)
        # Small game stays nearer: at the far end of the range its vital part is a few pixels.
        z = round(38 + (25 if small else 35) * level + rng.uniform(0, 12), 1)
        y = 5 if name == "Target_26" else 0
        quick = 1 + level
        if name == "Target_23" and rng.random() < 0.6:
            motion = hop(round(rng.choice([-1, 1]) * (2.5 + level), 1), round(1.5 / quick, 2), 0.8, 3)
        else:
            d = rng.choice([-1, 1]) * round(3 + 3 * level, 1)
            motion = graze(d, round(3.5 / quick, 2), round(2.2 - 1.5 * level, 2))
        targets.append(target(name, x, y, z, **motion))
    top = 10 * count
    stars = (round_to(0.4 * top, 5), round_to(0.7 * top, 5), top)
    wind = round(2 + 8 * level + rng.random(), 1) if level > 0.1 else 0.0
    return stage(sid, ANIMALS, world, stars, targets, arrows=5, wind=wind)


def designed_stages():
    """Every stage record in stage order, and the hard stages."""
    stages, hard = list(FIRST_AREA), list(FIRST_AREA_HARD)
    kinds = ["still"]
    for a, (maps, level, new) in enumerate(AREAS, 1):
        kinds = kinds + new
        first, last = AREA_STAGE[a - 1] + 1, AREA_STAGE[a]
        for sid in range(first, last + 1):
            rng = random.Random(sid)
            i = sid - first
            ramp = level + 0.05 * i / max(1, last - first)
            boss = sid == last
            kind = BOSS[a % len(BOSS)] if boss else PATTERN[i % len(PATTERN)]
            world = maps[1] if boss else maps[0]
            if boss:
                ramp += 0.05
            # The newest motion shows up often in its own area.
            local = kinds + new * 3
            if kind == ARROWS:
                record = arrows_stage(sid, rng, world, ramp, local, boss)
            elif kind == TIME:
                record = time_stage(sid, rng, world, ramp, local, boss)
            elif kind == ZOMBIES:
                record = zombie_stage(sid, rng, world, ramp, boss)
            else:
                record = animals_stage(sid, rng, world, ramp, boss)
            stages.append(record)
            if boss or (a >= 5 and i + 1 == HARD_AT):
                hard.append(sid)
    return stages, hard


def writer():
    path = os.environ.get("QF_STAGE_WRITER") or os.path.join(REPOSITORY, "build", "quiverfall-stage-writer")
    if not os.path.isfile(path):
        raise SystemExit("%s: no stage writer; build it first (make build)" % path)
    return path


def write_stages(stages, folder):
    """Writes the stage records into `folder` as <StageID>.txt through the game's writer."""
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        design = os.path.join(scratch, "design.json")
        with open(design, "w", encoding="utf-8") as f:
            json.dump({"stages": stages}, f)
        subprocess.run([writer(), design, folder], check=True)


def stage_line(record):
    """The stage line the game's writer makes of one stage record."""
    with tempfile.TemporaryDirectory() as scratch:
        write_stages([record], scratch)
        with open(os.path.join(scratch, "%d.txt" % record["StageID"]), encoding="utf-8") as f:
            return f.readline().rstrip("\n")


def main():
    assets = assets_folder()
    stages, hard = designed_stages()
    assert [s["StageID"] for s in stages] == list(range(1, AREA_STAGE[-1] + 1))
    write_stages(stages, os.path.join(assets, "StageData"))
    lists = {"area_stage": AREA_STAGE, "Dic_HardMission": hard}
    write_text(os.path.join(assets, "data", "stages.json"), json.dumps(lists, separators=(", ", ": ")) + "\n")


if __name__ == "__main__":
    main()
