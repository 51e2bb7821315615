#!/usr/bin/env python3
"""Measures how hard the stages are: the built-in player plays every stage headless at a few skill
levels (and a few seeds each), and the table printed gives, per area of the stage map, the share
of stages won (one star or more), the mean stars and the mean shots loosed per stage.

    tools/stages/difficulty_report.py [--game build/quiverfall] [--skills 1,0.8,0.6,0.4]
                                      [--seeds 1,2] [--jobs 4] [--stage-list 1,16,...]

Each run is `quiverfall --headless --autoplay --skill S --seed N` in a throw-away data directory;
a run plays the stages in order, as a player would, buying better bows with the coins it wins.
The table is Markdown (docs/stages.md holds the last one).
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

REPOSITORY = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESULT = re.compile(r"stage (\d+) result: ([A-Z ]+), ([0-3]) stars?")
SHOT = re.compile(r"stage (\d+) shot \d+:")


def areas():
    with open(os.path.join(REPOSITORY, "assets", "data", "stages.json"), encoding="utf-8") as f:
        return json.load(f)["area_stage"]


def area_of(stage, bounds):
    for i, last in enumerate(bounds):
        if stage <= last:
            return i
    return len(bounds) - 1


def play(game, skill, seed, stage_list):
    with tempfile.TemporaryDirectory() as data:
        command = [game, "--headless", "--autoplay", "--seed", str(seed), "--data-dir", data]
        if skill < 1:
            command += ["--skill", str(skill)]
        if stage_list:
            command += ["--stage-list", stage_list]
        run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, check=False)
    results, shots = {}, {}
    for line in run.stdout.splitlines():
        m = RESULT.match(line)
        if m:
            results[int(m.group(1))] = int(m.group(3))
            continue
        m = SHOT.match(line)
        if m:
            shots[int(m.group(1))] = shots.get(int(m.group(1)), 0) + 1
    return skill, seed, results, shots, run.returncode


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", default=os.path.join(REPOSITORY, "build", "quiverfall"))
    parser.add_argument("--skills", default="1,0.8,0.6,0.4")
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--stage-list", default="")
    args = parser.parse_args()
    skills = [float(s) for s in args.skills.split(",")]
    seeds = [int(s) for s in args.seeds.split(",")]
    bounds = areas()
    runs = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for skill in skills:
            for seed in seeds:
                runs.append(pool.submit(play, args.game, skill, seed, args.stage_list))
        runs = [r.result() for r in runs]
    # table[area][skill] = [stages played, won, stars, shots]
    table = {}
    missing = []
    for skill, seed, results, shots, code in runs:
        if code != 0 and not results:
            missing.append("skill %g seed %d: the run failed (exit code %d)" % (skill, seed, code))
        for stage, stars in results.items():
            cell = table.setdefault(area_of(stage, bounds), {}).setdefault(skill, [0, 0, 0, 0])
            cell[0] += 1
            cell[1] += stars >= 1
            cell[2] += stars
            cell[3] += shots.get(stage, 0)
    heads = ["area", "stages"] + ["skill %g: won, stars, shots" % s for s in skills]
    print("| " + " | ".join(heads) + " |")
    print("|" + "---|" * len(heads))
    first = 1
    for area, last in enumerate(bounds):
        row = [str(area + 1), "%d-%d" % (first, last)]
        for skill in skills:
            played, won, stars, shots = table.get(area, {}).get(skill, [0, 0, 0, 0])
            row.append("%d%%, %.2f, %.1f" % (100 * won / played, stars / played, shots / played) if played else "-")
        print("| " + " | ".join(row) + " |")
        first = last + 1
    for line in missing:
        print(line, file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
