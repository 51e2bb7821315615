#!/usr/bin/env python3
"""Lays out the duel against the AI archer for the 768 x 1366 reference screen and writes:

- assets/prefabs/UIPVPFightPanel.json: the duel panel, which the UI root places
  (tools/make_match_ui.py): the two fighter cards (portrait, name, points, arrows left) with the
  clock between them and its bar below, the field's target kinds with their points, the wind, the
  range, each fighter's shot banner (the player's from the left in blue, the AI's from the right in
  red), the message line and the result card;
- assets/data/duel_field.txt: the field the duel is shot on, one stage line in the stage editor's
  format (tools/world/make_stages.py writes it the same way): two bobbing balloons near, a board
  sliding across the range and a big board at the back, on the farm range in a light wind.

Built with the shared kit (tools/ui_kit.py); run the script again after changing it:

    tools/make_duel.py [assets folder]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "world"))
from asset_files import assets_folder, write_template, write_text  # noqa: E402
from make_stages import ARROWS, bob, slide, stage, target  # noqa: E402
from ui_kit import *  # noqa: E402,F401,F403

ASSETS = assets_folder()

PLAYER_BLUE = "#2a86e0"
AI_RED = "#d6392e"
ORDER_DUEL_RESULT = ORDER_FADE + 5  # the result card stays readable while the fade darkens the field


# ---- the field ------------------------------------------------------------------------------------

def field():
    # The AI takes the first live scoring target or, now and then, the best: the balloons first, the
    # boards once they are gone. The boards score by their rings.
    return stage(0, ARROWS, 1, (0, 0, 0), [
        target("Target_12", -2.5, 2, 30, score=6, **bob(2.5, 3)),
        target("Target_12", 2.5, 2.5, 34, score=6, **bob(3, 2.5)),
        target("Target_7", -3, 0, 42, **slide(6, 3, 1)),
        target("Target_6", 2.5, 0, 56),
    ], arrows=5, wind=3)


# ---- the panel ------------------------------------------------------------------------------------

def fighter_card(k, x, colour, face, name):
    """Fighter k's card: the portrait on the outer side, name, points and arrows left."""
    side = -1 if k == 1 else 1  # the portrait's side
    card = Node("Player%d" % k, at(x, -118, 290, 176, anchor=(0.5, 1)), [image("panel_dark", [1, 1, 1, 0.92], SLICED)])
    card.add(Node("Img_Stripe", at(0, -80, 270, 8), [image("white", colour)]))
    portrait = card.add(Node("Img_FaceBack", at(side * 78, 4, 112, 134), [image("white", colour)]))
    portrait.add(Node("Player%d_Face" % k, stretch(5, 5, 5, 5), [image(face, preserveAspect=True)]))
    align = LEFT if k == 1 else RIGHT
    tx = -side * 58
    card.add(Node("Player%d_Name" % k, at(tx, 52, 150, 36), text(name, 26, WHITE, align=align, bold=True)))
    card.add(Node("Player%d_Score" % k, at(tx, 2, 150, 64),
                  text("0", 56, GOLD, align=align, bold=True, overflow=True, outline=(OUTLINE_DARK, [2, -2]))))
    arrows = card.add(Node("Row_Arrows", at(tx, -48, 150, 40)))
    ix = -52 if k == 1 else 52
    arrows.add(picture("Img_Arrows", "icon_arrows", ix, 0, 40, 40))
    arrows.add(Node("Player%d_Arrow" % k, at(ix + side * -58, 0, 70, 40),
                    text("5", 30, WHITE, align=align, bold=True, overflow=True)))
    return card


def clock():
    c = Node("Ga_Clock", at(0, -118, 140, 140, anchor=(0.5, 1)))
    c.add(picture("Img_ClockBack", "circle", 0, 0, 132, 132, color=[0.05, 0.09, 0.16, 0.92]))
    c.add(Node("Txt_Time", at(0, 6, 130, 80), text("60", 60, WHITE, bold=True, overflow=True,
                                                   outline=(OUTLINE_DARK, [2, -2]))))
    c.add(label("Txt_Seconds", "SEC", 0, -40, 120, 30, size=20, color="#9fd4ff", bold=True))
    return c


def time_line():
    bar = Node("Ga_TimeBar", at(0, -226, 640, 18, anchor=(0.5, 1)), [image("bar_round", [0.02, 0.05, 0.09, 0.9], SLICED)])
    bar.add(Node("Img_TimeLine", stretch(3, 3, 3, 3),
                 [image("white", GREEN, FILLED, fillMethod=0, fillOrigin=0, fillAmount=1.0)]))
    return bar


def target_kinds():
    """Three slots down the left edge: a kind's icon with its points below."""
    column = Node("Ga_TargetKinds", at(70, -340, 120, 340, anchor=(0, 1), pivot=(0.5, 1)))
    column.add(label("Txt_Kinds", "TARGETS", 0, -14, 120, 28, size=20, color=GOLD, bold=True,
                     outline=(OUTLINE_DARK, [2, -2])))
    slots = []
    for k in range(3):
        y = -80 - k * 108
        column.add(picture("Img_SlotBack%d" % (k + 1), "circle", 0, y, 90, 90, color=[0.05, 0.09, 0.16, 0.55]))
        slot = column.add(Node("Slot%d" % (k + 1), at(0, y, 78, 78), [image("white", None, preserveAspect=True)]))
        slot.add(Node("Txt_Point", at(0, -50, 130, 30),
                      text("Point:10", 22, WHITE, bold=True, overflow=True, outline=(OUTLINE_DARK, [2, -2]))))
        slots.append(slot)
    return column, slots


def wind_panel():
    panel = Node("WindPanel", at(-84, -320, 150, 180, anchor=(1, 1), pivot=(0.5, 1)), active=False)
    panel.add(picture("Img_Dial", "wind_dial", 0, -62, 116, 116))
    arrow = panel.add(Node("GaWindJD", at(0, -62, 74, 74)))
    arrow.add(picture("Img_Arrow", "wind_arrow", 0, 0, 74, 74))
    panel.add(label("Txt_WindTitle", "WIND", 0, -134, 150, 28, size=20, color="#9fd4ff", bold=True,
                    outline=(OUTLINE_DARK, [2, -2])))
    panel.add(label("Txt_WindForce", "0.0", 0, -164, 150, 38, size=30, bold=True, overflow=True,
                    outline=(OUTLINE_DARK, [2, -2])))
    return panel


def range_box():
    # Below the wind panel's force text; the children stand around the box's centre.
    box = Node("Ga_Range", at(-84, -640, 150, 90, anchor=(1, 1), pivot=(0.5, 1)), [image("pill", None, SLICED)])
    box.add(label("Txt_RangeTitle", "RANGE", 0, 22, 150, 26, size=20, color="#9fd4ff", bold=True))
    box.add(Node("Txt_Range", at(-8, -14, 100, 44), text("50", 36, WHITE, align=RIGHT, bold=True, overflow=True)))
    box.add(label("Txt_RangeUnit", "m", 52, -16, 40, 36, size=26, color=WHITE, align=LEFT, bold=True))
    return box


def banner(k, y, colour):
    bg = Node("Img_GetScoreBG%d" % k, at(-150 if k == 1 else 150, y, 360, 120),
              [image("ribbon", colour, SLICED)], active=False)
    txt = Node("Txt_GetScore%d" % k, at(-150 if k == 1 else 150, y + 8, 340, 120),
               text("10", 88, WHITE, bold=True, overflow=True, outline=([0.1, 0.05, 0.05, 1], [4, -4]))
               + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [5, -6]}], active=False)
    return bg, txt


def result_card():
    result = Node("Ga_Result", stretch(), [on_top(ORDER_DUEL_RESULT)], active=False)
    bg = result.add(card("Img_ResultBG", 0, -20, 600, 470))
    bg.add(picture("Img_Ribbon", "ribbon", 0, 200, 520, 110))
    bg.add(Node("Txt_ResultTitle", at(0, 210, 460, 76),
                text("YOU WIN!", 54, WHITE, bold=True, overflow=True, outline=(OUTLINE_DARK, [3, -3]))))
    bg.add(label("Txt_You", "YOU", -150, 95, 200, 40, size=30, color=PLAYER_BLUE, bold=True))
    bg.add(label("Txt_Rival", "RIVAL", 150, 95, 200, 40, size=30, color=AI_RED, bold=True))
    bg.add(label("Txt_ResultScore", "0 : 0", 0, 25, 520, 100, size=84, color=INK, bold=True, overflow=True))
    bg.add(picture("Img_Coin", "coin", -150, -100, 70, 70))
    bg.add(Node("Txt_ResultPrize", at(90, -98, 360, 70),
                text("+300 coins", 46, GOLD, align=LEFT, bold=True, overflow=True,
                     outline=([0.45, 0.25, 0, 1], [3, -3]))))
    bg.add(label("Txt_Back", "Back to the menu...", 0, -190, 520, 40, size=SMALL, color=INK_SOFT))
    return result


def pvp_panel():
    root = Node("UIPVPFightPanel", stretch(), active=False)
    root.add(fighter_card(1, -222, PLAYER_BLUE, "face_1", "YOU"))
    root.add(fighter_card(2, 222, AI_RED, "face_ai", "Robin"))
    root.add(clock())
    root.add(time_line())
    kinds, slots = target_kinds()
    root.add(kinds)
    root.add(wind_panel())
    root.add(range_box())
    bg1, txt1 = banner(1, 250, PLAYER_BLUE)
    bg2, txt2 = banner(2, 110, AI_RED)
    for node in (bg1, txt1, bg2, txt2):
        root.add(node)
    root.add(Node("TxtPVPMessage", at(0, 250, 700, 50, anchor=(0.5, 0)),
                  text("Win: 300 coins  \u00b7  Draw: 100 coins", BODY, WHITE, bold=True, overflow=True,
                       outline=(OUTLINE_DARK, [2, -2]))))
    root.add(result_card())

    fields = {"type": "UIPVPFightPanel", "ImgTargetIcon": [s.ref() for s in slots]}
    for name in ("Player1", "Player2", "Player1_Face", "Player2_Face", "Player1_Name", "Player2_Name", "Player1_Score",
                 "Player2_Score", "Player1_Arrow", "Player2_Arrow", "Txt_Time", "Img_TimeLine", "Txt_Range",
                 "Img_GetScoreBG1", "Txt_GetScore1", "Img_GetScoreBG2", "Txt_GetScore2", "GaWindJD", "Txt_WindForce",
                 "TxtPVPMessage", "Ga_Result", "Txt_ResultTitle", "Txt_ResultScore", "Txt_ResultPrize"):
        fields[name] = root[name].ref()
    root.components.append(fields)
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UIPVPFightPanel.json")
    write_template(path, pvp_panel().to_json())
    print(os.path.relpath(path, ASSETS))
    path = os.path.join(ASSETS, "data", "duel_field.txt")
    write_text(path, field() + "\n")
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
