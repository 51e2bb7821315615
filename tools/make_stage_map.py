#!/usr/bin/env python3
"""Lays out the stage map and writes it as one template, assets/prefabs/UIStageMap.json: the area
screen (UIStageMainPanel: the top buttons and twenty area tiles) and the stage screen
(UIStageAreaPanel: the area's stage tiles and the mission data panel). The UI root places it
(tools/make_match_ui.py); when the map wakes it moves into the main menu's content area, so every
part of it is laid out against its parent's rect (anchors and fractions, no fixed screen size): it
fits a full 768 x 1366 screen as well as a content area between a top bar and bottom buttons.

Both screens wake with the template and are hidden by the map's first frame: the main menu's
start shows the area screen.

    tools/make_stage_map.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

AREAS = 20
STAGE_TILES = 20           # at least the largest area (17 stages)
AREA_COLUMNS, AREA_ROWS = 4, 5
STAGE_COLUMNS, STAGE_ROWS = 4, 5
HARD_STAGES = [5, 10, 15]
AREA_COLOURS = ["#3d9be9", "#3fb27f", "#f0a33a", "#e5533d", "#9b59d0", "#2bb3b3", "#e0679b", "#7a9a34",
                "#d4822a", "#4e6fd8"]
EDGE = (OUTLINE_DARK, [2, -2])


def cell(column, row, columns, rows, pad):
    """The rect of one cell of a grid that fills its parent."""
    return {"anchorMin": [column / columns, 1 - (row + 1) / rows], "anchorMax": [(column + 1) / columns, 1 - row / rows],
            "offsetMin": [pad, pad], "offsetMax": [-pad, -pad]}


def top_strip(height, top=0):
    """A strip across the top of the parent."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, height],
            "anchoredPosition": [0, -top]}


def area_of(left, bottom, right, top):
    """The parent's rect less the given margins."""
    return stretch(left, bottom, right, top)


def tinted_button(name, x, y, size, colour, icon, anchor=(0.5, 0.5), active=True):
    node = Node(name, at(x, y, size, size, anchor=anchor),
                [image("round_button", colour, raycast=True), {"type": "Button"}, {"type": "ButPressedEffect"}],
                active=active)
    node.add(picture("Icon", icon, 0, 4, size * 0.62, size * 0.62))
    return node


# ---- the area screen -------------------------------------------------------------------------------

def top_button(name, fraction, caption, icon, colour):
    b = tinted_button(name, 0, -74, 116, colour, icon, anchor=(fraction, 1))
    b.add(label("Caption", caption, 0, -76, 150, 36, size=22, bold=True, overflow=True, outline=EDGE))
    return b


def top_buttons():
    # Five places across: the main menu's Duel button (tools/make_main_menu.py) takes the fifth.
    strip = Node("Top", top_strip(190))
    gift = strip.add(top_button("BtnNewDayGift", 0.11, "FREE GIFT", "icon_gift", "#ffb84d"))
    gift.add(picture("Video", "icon_video", 40, 38, 50, 50))
    strip.add(top_button("BtnLuckGift", 0.305, "LUCKY SPIN", "icon_wheel", "#7fc8ff"))
    bow = strip.add(top_button("BtnLoginRaward", 0.5, "BOW GIFT", "icon_bow", "#b68cff"))
    pill = bow.add(Node("Timer", at(0, -46, 120, 34), [image("bar_round", [0.05, 0.09, 0.16, 0.85], SLICED)]))
    pill.add(Node("Txt_LoginRawardCD", stretch(), text("", 22, GOLD, bold=True, overflow=True)))
    strip.add(top_button("BtnSubActive", 0.695, "SUPPLY", "icon_supply", "#8fdc6a"))
    return strip


def area_tile(index):
    colour = AREA_COLOURS[index % len(AREA_COLOURS)]
    column, row = index % AREA_COLUMNS, index // AREA_COLUMNS
    tile = Node(str(index), cell(column, row, AREA_COLUMNS, AREA_ROWS, 6),
                [image("tile", colour, SLICED, raycast=True), {"type": "Button"}, {"type": "ButPressedEffect"}])
    tile.add(Node("Name", at(0, -28, 150, 40, anchor=(0.5, 1)),
                  text("AREA %d" % (index + 1), 28, WHITE, bold=True, overflow=True, outline=EDGE)))
    tile.add(picture("Flag", "icon_flag", -46, 2, 40, 40))
    tile.add(Node("Text", at(16, 2, 96, 40), text("0/0", 28, WHITE, LEFT, bold=True, overflow=True, outline=EDGE)))
    price = tile.add(Node("price", at(0, -44, 150, 40)))
    price.add(picture("Star", "star_filled", -46, 0, 36, 36))
    price.add(Node("Text", at(16, 0, 96, 40), text("0/0", 28, GOLD, LEFT, bold=True, overflow=True, outline=EDGE)))
    shadow = tile.add(Node("shadow", stretch(3, 8, 3, 3), [image("tile", [0.08, 0.1, 0.14, 0.72], SLICED)]))
    shadow.add(picture("Lock", "padlock", -30, -22, 44, 44, anchor=(1, 0.5)))
    return tile


def area_screen():
    screen = Node("UIStageMainPanel", stretch(), [image("map_backdrop", raycast=True)])
    screen.add(top_buttons())
    title = screen.add(Node("Title", at(0, -240, 520, 96, anchor=(0.5, 1)), [image("ribbon", None, SLICED)]))
    title.add(Node("Txt_Title", at(0, 8, 460, 70), text("STAGE MAP", 46, WHITE, bold=True, overflow=True,
                                                        outline=(OUTLINE_DARK, [3, -3]))))
    grid = screen.add(Node("AreaGrid", area_of(18, 20, 18, 300)))
    tiles = [grid.add(area_tile(i)) for i in range(AREAS)]
    return screen, tiles


# ---- the stage screen ------------------------------------------------------------------------------

def stage_tile(index):
    column, row = index % STAGE_COLUMNS, index // STAGE_COLUMNS
    tile = Node("Stage%d" % (index + 1), cell(column, row, STAGE_COLUMNS, STAGE_ROWS, 10),
                [image("tile", "#2f80d9", SLICED, raycast=True), {"type": "Button"}, {"type": "ButPressedEffect"}])
    tile.add(Node("num", at(0, 16, 150, 84), text(str(index + 1), 66, WHITE, bold=True, overflow=True,
                                                   outline=(OUTLINE_DARK, [3, -3]))))
    tile.add(picture("suo", "padlock", 0, -40, 50, 50))
    tile.add(picture("star", "result_stars3", 0, -40, 126, 54, active=False))
    soon = tile.add(Node("soon", at(0, -40, 120, 36), [image("bar_round", [0.05, 0.09, 0.16, 0.85], SLICED)],
                         active=False))
    soon.add(Node("Text", stretch(), text("SOON", 22, GOLD, bold=True, overflow=True)))
    return tile


def star_group(k, x):
    g = group("SMD_GaStar%d" % k, x, 0, 180, 230)
    g.add(picture("Img_Stars", "result_stars%d" % k, 0, 70, 160, 69))
    g.add(label("Txt_Score", "SCORE", 0, 20, 170, 30, size=22, color=INK_SOFT, bold=True))
    g.add(label("SMD_TxtStar%d" % k, "0", 0, -16, 170, 48, size=40, color=INK, bold=True, overflow=True))
    g.add(picture("Img_Coin", "coin", -46, -66, 40, 40))
    g.add(Node("SMD_TxtMoney%d" % k, at(32, -64, 100, 44),
               text("0", 32, GOLD_DEEP, LEFT, bold=True, overflow=True, outline=([0.45, 0.25, 0, 1], [2, -2]))))
    return g


def mission_panel():
    panel = dim("ShowMissionDataPanel")
    bg = panel.add(card("ImgBG0", 0, 0, 640, 760))
    bg.add(picture("Img_Ribbon", "ribbon", 0, 350, 540, 110))
    bg.add(Node("SMD_TxtTitle", at(0, 360, 480, 70), text("LEVEL 1", 50, WHITE, bold=True, overflow=True,
                                                           outline=(OUTLINE_DARK, [3, -3]))))
    bg.add(close_button("SMD_BtnClose", 290, 340))
    mission = bg.add(Node("Mission", at(0, 190, 580, 170)))
    hard = mission.add(Node("Ga_Hard", at(0, 52, 170, 52), [image("button_red", None, SLICED)], active=False))
    hard.add(Node("Text", at(0, 3, 160, 44), text("HARD", 30, WHITE, bold=True, outline=EDGE)))
    normal = mission.add(Node("Ga_Normal", at(0, 52, 170, 52), [image("button_blue", None, SLICED)]))
    normal.add(Node("Text", at(0, 3, 160, 44), text("NORMAL", 28, WHITE, bold=True, outline=EDGE)))
    mission.add(label("Txt_Message", "", 0, -30, 560, 96, size=30, color=INK, bold=True))
    stars = bg.add(Node("Stars", at(0, 30, 600, 240)))
    groups = [stars.add(star_group(k, x)) for k, x in ((1, -195), (2, 0), (3, 195))]
    soon = bg.add(Node("SMD_GaUnavailable", at(0, 0, 560, 200), active=False))
    soon.add(picture("Img_Clock", "clock", 0, 40, 110, 110))
    soon.add(label("Txt_Soon", "NOT AVAILABLE YET", 0, -50, 560, 56, size=42, color=RED, bold=True, overflow=True))
    play = bg.add(button("SMD_BtnPlay", 0, -265, 400, 116, "button_green", "PLAY", size=48, icon="energy"))
    return panel, bg, mission, groups, soon, play


def stage_screen():
    screen = Node("UIStageAreaPanel", stretch(), [image("map_backdrop", raycast=True)])
    head = screen.add(Node("Header", top_strip(200)))
    back = head.add(tinted_button("_butClose", 72, -74, 104, "#63c2ff", "icon_back", anchor=(0, 1)))
    title = head.add(Node("Title", at(0, -70, 440, 96, anchor=(0.5, 1)), [image("ribbon", None, SLICED)]))
    title.add(Node("Txt_AreaTitle", at(0, 8, 400, 70), text("AREA 1", 46, WHITE, bold=True, overflow=True,
                                                            outline=(OUTLINE_DARK, [3, -3]))))
    head.add(Node("Txt_AreaStages", at(0, -158, 500, 44, anchor=(0.5, 1)),
                  text("STAGES 1 - 15", 30, WHITE, bold=True, overflow=True, outline=EDGE)))
    grid = screen.add(Node("StageGrid", area_of(24, 24, 24, 210)))
    tiles = [grid.add(stage_tile(i)) for i in range(STAGE_TILES)]
    panel, bg, mission, groups, soon, play = mission_panel()
    screen.add(panel)
    fields = {"type": "UIStageAreaPanel", "_butClose": back.ref(), "_stageList": [t.ref() for t in tiles],
              "_star1": "result_stars1", "_star2": "result_stars2", "_star3": "result_stars3",
              "Dic_HardMission": HARD_STAGES, "ShowMissionDataPanel": panel.ref(),
              "SMD_TxtTitle": bg["SMD_TxtTitle"].ref(), "Ga_Hard": mission["Ga_Hard"].ref(),
              "Ga_Normal": mission["Ga_Normal"].ref(), "SMD_BtnClose": bg["SMD_BtnClose"].ref(),
              "SMD_BtnPlay": play.ref(), "SMD_GaUnavailable": soon.ref(),
              "Txt_AreaTitle": title["Txt_AreaTitle"].ref(), "Txt_AreaStages": head["Txt_AreaStages"].ref()}
    for k, g in enumerate(groups, 1):
        fields["SMD_GaStar%d" % k] = g.ref()
        fields["SMD_TxtStar%d" % k] = g["SMD_TxtStar%d" % k].ref()
        fields["SMD_TxtMoney%d" % k] = g["SMD_TxtMoney%d" % k].ref()
    screen.components.append(fields)
    return screen


def stage_map():
    # The stage screen comes first: both screens wake when the template loads (the area screen hides
    # the stage screen when it shows), and the map hides the area screen on its first frame.
    root = Node("UIStageMap", stretch())
    stages = root.add(stage_screen())
    areas, tiles = area_screen()
    root.add(areas)
    areas.components.append({"type": "UIStageMainPanel", "_areaList": [t.ref() for t in tiles],
                             "_stagePanel": stages.ref(), "BtnNewDayGift": areas["BtnNewDayGift"].ref(),
                             "BtnLuckGift": areas["BtnLuckGift"].ref(), "BtnLoginRaward": areas["BtnLoginRaward"].ref(),
                             "BtnSubActive": areas["BtnSubActive"].ref(),
                             "Txt_LoginRawardCD": areas["Txt_LoginRawardCD"].ref()})
    root.components.append({"type": "UIStageMap", "AreaScreen": areas.ref(), "StageScreen": stages.ref()})
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UIStageMap.json")
    write_template(path, stage_map().to_json())
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
