#!/usr/bin/env python3
"""Lays out the challenge map and writes it as one template, assets/prefabs/UIChallengePanel.json
(UIChallengePanel), with its two opening celebrations, assets/prefabs/challenge/JD_huang.json
(a normal mission) and JD_hong.json (a hard one). The UI root holds the template
(Prefab_UIChallengePanel); the map is made from it the first time it opens, inside the main menu's
content area, so it is laid out against its parent's rect.

The map is one long picture of seven tiled pieces (ImgMapList, tinted by the scroll position) in
a vertical scroll view. A path winds up it with a point marker for every stage number up to the
last area's last stage: "Point_1" at the bottom to "Point_300" near the top. The markers are hidden
places: the map makes a mission button at each marker whose stage exists and removes the marker.
A marker coloured opaque red marks a hard mission (every fifth one). The dots of the path between
two points n and n + 1 are "Path_n"; the map hides the path beyond its last mission.

    tools/make_challenge_map.py [assets folder]
"""
import math
import os

from asset_files import assets_folder, write_template
from make_stage_map import mission_panel
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

MISSIONS = 300            # the last stage of the last area
HARD_EVERY = 5            # missions 5, 10, 15, ... are hard
PIECE_HEIGHT = 2927       # one piece of the map picture; the map is seven of them
PIECES = 7
MAP_WIDTH = 2560          # wide enough for a landscape window; the path keeps to the middle 768
# The height above the picture's foot of the origin the points are placed from: the map scrolls a
# mission at height y to (1366 / H) x 1366 x (-1.3) - y x (1366 / H), which brings it to about 470
# above the scroll view's foot at the reference size.
POINTS_ORIGIN = 2250
FIRST_POINT, LAST_POINT_MARGIN = 210, 330   # the path's first point above the foot; room left at the top
PER_ROW, ROW_WIDTH, ROW_RISE = 4, 480, 40   # the path runs across and back: 4 missions a row, each a little higher
EDGE = (OUTLINE_DARK, [2, -2])
RED = [1, 0, 0, 1]


def point(n):
    """The place of mission n, from the points' origin."""
    rows = (MISSIONS + PER_ROW - 1) // PER_ROW
    row, i = divmod(n - 1, PER_ROW)
    step = (PIECES * PIECE_HEIGHT - FIRST_POINT - LAST_POINT_MARGIN - ROW_RISE * (PER_ROW - 1)) / (rows - 1)
    across = -ROW_WIDTH / 2 + i * ROW_WIDTH / (PER_ROW - 1)
    x = across if row % 2 == 0 else -across
    y = FIRST_POINT + row * step + i * ROW_RISE + 18 * math.sin(n * 1.7)
    return round(x, 1), round(y - POINTS_ORIGIN, 1)


def points_layer(name, active=True):
    return Node(name, at(0, POINTS_ORIGIN, 0, 0, anchor=(0.5, 0)), active=active)


def map_picture():
    pictures = []
    img = Node("ImgNewMap", at(0, PIECE_HEIGHT / 2, MAP_WIDTH, PIECE_HEIGHT),
               [image("challenge_ground", None, 2)])
    pictures.append(img)
    for k in range(1, PIECES):
        pictures.append(img.add(Node("Map_%d" % (k + 1), at(0, k * PIECE_HEIGHT, MAP_WIDTH, PIECE_HEIGHT),
                                     [image("challenge_ground", None, 2)])))
    path = img.add(points_layer("Path"))
    for n in range(1, MISSIONS):
        (x0, y0), (x1, y1) = point(n), point(n + 1)
        piece = path.add(Node("Path_%d" % n, at(0, 0, 0, 0)))
        for k, t in enumerate((1 / 3, 2 / 3)):
            piece.add(picture("Dot%d" % (k + 1), "circle", round(x0 + (x1 - x0) * t, 1), round(y0 + (y1 - y0) * t, 1),
                              18, 18, color=[1, 1, 1, 0.85]))
    markers = img.add(points_layer("BtnMissionListParent", active=False))
    for n in range(1, MISSIONS + 1):
        x, y = point(n)
        markers.add(Node("Point_%d" % n, at(x, y, 24, 24),
                         [image("white", RED if n % HARD_EVERY == 0 else [1, 1, 1, 1])]))
    buttons = img.add(points_layer("BtnMissionParent"))
    face = buttons.add(Node("PlayerFace", at(*point(1), 0, 0)))
    face.add(picture("PlayerFaceBG", "challenge_face", 0, 100, 104, 124))
    return img, pictures, markers, buttons, face


def mission_button():
    b = Node("BtnMissionPrefab", at(0, 0, 88, 88),
             [image("challenge_lock_normal", raycast=True), {"type": "Button"}, {"type": "ButPressedEffect"}],
             active=False)
    b.add(Node("Txt_Number", at(0, 4, 90, 56), text("", 40, WHITE, bold=True, overflow=True,
                                                    outline=(OUTLINE_DARK, [3, -3]))))
    b.add(picture("ImgStar", "result_stars3", 0, -48, 100, 43, active=False))
    return b


def header():
    head = Node("Header", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 150],
                           "anchoredPosition": [0, 0]})
    back = head.add(Node("BtnBack", at(72, -72, 104, 104, anchor=(0, 1)),
                         [image("round_button", "#63c2ff", raycast=True), {"type": "Button"},
                          {"type": "ButPressedEffect"}]))
    back.add(picture("Icon", "icon_back", 0, 4, 64, 64))
    title = head.add(Node("Title", at(0, -72, 460, 96, anchor=(0.5, 1)), [image("ribbon", None, SLICED)]))
    title.add(Node("Txt_Title", at(0, 8, 420, 70), text("CHALLENGE", 44, WHITE, bold=True, overflow=True,
                                                        outline=(OUTLINE_DARK, [3, -3]))))
    return head, back


def challenge_panel():
    root = Node("UIChallengePanel", stretch())
    cmap = root.add(Node("ChallengeMap", stretch(), [image("white", "#bfe3f7", raycast=True)], active=False))
    scroll = cmap.add(Node("ScrollView", stretch(), [image("white", [1, 1, 1, 0], raycast=True)]))
    view = scroll.add(Node("Viewport", stretch(), [{"type": "RectMask2D"}]))
    content = view.add(Node("MapContent", stretch()))
    holder = content.add(Node("MapHolder", at(0, 0, MAP_WIDTH, 0, anchor=(0.5, 0), pivot=(0.5, 0))))
    img, pictures, markers, buttons, face = map_picture()
    holder.add(img)
    scroll.components.append({"type": "ScrollRect", "content": content.ref(), "viewport": view.ref(),
                              "horizontal": False, "vertical": True, "movementType": 1, "decelerationRate": 0.135})
    template = cmap.add(mission_button())
    head, back = header()
    cmap.add(head)
    # The mission data panel, laid out as the stage map's.
    panel, bg, mission, groups, soon, play = mission_panel()
    cmap.add(panel)
    fields = {"ShowMissionDataPanel": panel.ref(), "SMD_TxtTitle": bg["SMD_TxtTitle"].ref(),
              "Ga_Hard": mission["Ga_Hard"].ref(), "Ga_Normal": mission["Ga_Normal"].ref(),
              "SMD_BtnClose": bg["SMD_BtnClose"].ref(), "SMD_BtnPlay": play.ref(), "SMD_GaUnavailable": soon.ref()}
    for k, g in enumerate(groups, 1):
        fields["SMD_GaStar%d" % k] = g.ref()
        fields["SMD_TxtStar%d" % k] = g["SMD_TxtStar%d" % k].ref()
        fields["SMD_TxtMoney%d" % k] = g["SMD_TxtMoney%d" % k].ref()
    root.components.append({
        "type": "UIChallengePanel", "ChallengeMap": cmap.ref(), "BtnMissionListParent": markers.ref(),
        "BtnMissionParent": buttons.ref(), "BtnMissionPrefab": template.ref(), "PlayerFace": face.ref(),
        "ImgNewMap": img.ref(), "ImgMapList": [p.ref() for p in pictures], "MapContent": content.ref(),
        "BtnBack": back.ref(),
        "Sprtie_PointNewHard": "challenge_new_hard", "Sprtie_PointNewNormal": "challenge_new_normal",
        "Sprtie_PointPassHard": "challenge_pass_hard", "Sprtie_PointPassNormal": "challenge_pass_normal",
        "Sprtie_PointUnlockHard": "challenge_lock_hard", "Sprtie_PointUnlockNormal": "challenge_lock_normal",
        "Sprtie_Star1": "result_stars1", "Sprtie_Star2": "result_stars2", "Sprtie_Star3": "result_stars3"})
    root.components[-1].update(fields)
    return root


def celebration(name, colour):
    """A burst of sparks around a button-sized badge that carries the new mission's number."""
    root = Node(name, at(0, 0, 10, 10))
    root.add(Node("Sparks", at(0, 0, 10, 10), [{"type": "UIBurstEffect", "sprite": "spark", "color": colour,
                                                 "count": 12, "distance": 150, "duration": 0.9, "size": [36, 36],
                                                 "spin": 240}]))
    badge = root.add(Node("Button", at(0, 0, 120, 120), [image("glow", colour)]))
    badge.add(Node("Text", at(0, 4, 90, 56), text("", 40, WHITE, bold=True, overflow=True, outline=EDGE)))
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UIChallengePanel.json")
    write_template(path, challenge_panel().to_json())
    print(os.path.relpath(path, ASSETS))
    for name, colour in (("JD_huang", [1, 0.86, 0.3, 1]), ("JD_hong", [1, 0.36, 0.3, 1])):
        path = os.path.join(ASSETS, "prefabs", "challenge", name + ".json")
        write_template(path, celebration(name, colour).to_json())
        print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
