#!/usr/bin/env python3
"""Writes the templates of drawn tracks: assets/prefabs/Track_1.json, the track object the track
editor makes and that stages place like a target, and assets/prefabs/TrackPreview.json, the marker
that walks a track in the editor's preview.

A track carries TargetPrefab (its AnimationNumber is the link number that walkers follow; it has no
colliders, so arrows pass it), TargetAnimation (no steps), TrueTrack (speed and walking mode) and, on
its child "Line", the LineRenderer whose points (the track's own space, all at height 0) the walkers
follow; the line is drawn a little above the ground so that it shows on it.

    tools/targets/make_track_prefabs.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from asset_files import assets_folder, write_template  # noqa: E402

OUT = os.path.join(assets_folder(), "prefabs")

LINE_COLOUR = [1.0, 0.82, 0.25, 0.85]


def track():
    return {"name": "Track_1", "components": [
        {"type": "TargetPrefab", "Score": 0},
        {"type": "TargetAnimation"},
        {"type": "TrueTrack", "TrackSpeed": 2, "TrackGoBack": False},
    ], "children": [
        {"name": "Line", "transform": {"localPosition": [0, 0.05, 0]}, "components": [
            {"type": "LineRenderer", "useWorldSpace": False, "startWidth": 0.18, "endWidth": 0.18,
             "startColor": LINE_COLOUR, "endColor": LINE_COLOUR}]},
    ]}


def preview():
    return {"name": "TrackPreview", "children": [
        {"name": "Body", "transform": {"localPosition": [0, 0.6, 0]}, "components": [
            {"type": "MeshFilter", "shape": {"type": "capsule", "color": "#ff7a1a", "radius": 0.35, "height": 1.2}},
            {"type": "MeshRenderer"}]},
        {"name": "Head", "transform": {"localPosition": [0, 1.45, 0]}, "components": [
            {"type": "MeshFilter", "shape": {"type": "sphere", "color": "#ffd23f", "radius": 0.3}},
            {"type": "MeshRenderer"}]},
    ]}


def main():
    for obj in (track(), preview()):
        path = os.path.join(OUT, obj["name"] + ".json")
        write_template(path, obj)
        print(os.path.relpath(path, assets_folder()))


if __name__ == "__main__":
    main()
