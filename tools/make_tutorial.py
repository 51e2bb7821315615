#!/usr/bin/env python3
"""Lays out the first-stage lesson's panel and writes it as a template,
assets/prefabs/UITutorialPanel.json (the UI root's Prefab_UITutorialPanel): the top banner, the
press hint, the two hit marks, the wind notice with its large wind indicator and the place it flies
to (where the HUD shows the wind), and the picture of the lesson passed. The match controller makes
the panel over the whole UI root; its code hides every part on its first frame.

    tools/make_tutorial.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()
EDGE = (OUTLINE_DARK, [3, -3])
# Where the HUD shows the wind (the PVE panel's WindPanel, tools/make_match_ui.py), less a little so
# that the larger indicator stays inside the screen.
WIND_HOME = (250, -340)


def top_banner():
    top = Node("Ga_Top", at(0, -150, 700, 190, anchor=(0.5, 1)), [image("panel_dark", None, SLICED)])
    top.add(Node("Txt_TopMessage", stretch(24, 16, 24, 16), text("", 36, WHITE, bold=True, outline=EDGE)))
    return top


def press_hint():
    press = Node("Ga_Press", at(0, 150, 640, 260, anchor=(0.5, 0)))
    press.add(picture("Img_Hand", "icon_hand", 0, 60, 150, 150))
    press.add(label("Txt_Press", "PRESS AND HOLD TO DRAW", 0, -60, 640, 56, size=HEADING, bold=True,
                    overflow=True, outline=EDGE))
    return press


def wind_indicator(name, x, y, anchor=(0.5, 0.5)):
    wind = Node(name, at(x, y, 210, 240, anchor=anchor))
    wind.add(picture("Img_Dial", "wind_dial", 0, 30, 170, 170))
    arrow = wind.add(Node("WindJD", at(0, 30, 110, 110)))
    arrow.add(picture("Img_Arrow", "wind_arrow", 0, 0, 110, 110))
    wind.add(Node("Txt_WindForce", at(0, -88, 220, 60), text("0.0", 50, WHITE, bold=True, overflow=True,
                                                              outline=EDGE)))
    return wind


def pass_picture():
    done = Node("ImgPass", stretch(), [image("white", DIM, raycast=True)])
    done.add(picture("Img_Rays", "rays", 0, 120, 760, 760, color=[1, 0.9, 0.55, 0.7]))
    done.add(picture("Img_Glow", "glow", 0, 120, 600, 460, color=[1, 0.92, 0.55, 0.85]))
    done.add(picture("Img_Stars", "result_stars3", 0, 130, 480, 206))
    ribbon = done.add(Node("Img_Ribbon", at(0, 330, 600, 120), [image("ribbon", None, SLICED)]))
    ribbon.add(Node("Txt_Passed", at(0, 10, 540, 80), text("WELL DONE!", 56, WHITE, bold=True, overflow=True,
                                                            outline=EDGE)))
    done.add(label("Txt_Lesson", "You are ready for the stages!", 0, -60, 700, 60, size=HEADING, bold=True,
                   overflow=True, outline=EDGE))
    done.add(label("Txt_Tap", "Tap to continue", 0, -420, 600, 56, size=34, bold=True, outline=EDGE))
    return done


def tutorial_panel():
    root = Node("UITutorialPanel", stretch())
    bg = root.add(Node("ImgBG", stretch(), [image("white", DIM)], active=False))
    top = root.add(top_banner())
    hit1 = root.add(picture("ImgHit1", "target_board", -60, -305, 92, 92, anchor=(0.5, 1)))
    hit2 = root.add(picture("ImgHit2", "target_board", 60, -305, 92, 92, anchor=(0.5, 1)))
    press = root.add(press_hint())
    home = root.add(Node("GaWindMB", at(WIND_HOME[0], WIND_HOME[1], 210, 240, anchor=(0.5, 1))))
    wind_bg = root.add(Node("ImgWindBG", stretch(), [image("white", [0, 0, 0, 0.55], raycast=True)]))
    wind = root.add(wind_indicator("GaWind", 0, 150))
    wind_text = root.add(Node("Txt_Wind", at(0, -110, 720, 150),
                              text("Take care of the wind\nTap to continue", 44, WHITE, bold=True, outline=EDGE)))
    done = root.add(pass_picture())
    root.components.append({"type": "UITutorialPanel", "ImgBG": bg.ref(), "ImgWindBG": wind_bg.ref(),
                            "Ga_Top": top.ref(), "Txt_TopMessage": top["Txt_TopMessage"].ref(), "Ga_Press": press.ref(),
                            "ImgHit1": hit1.ref(), "ImgHit2": hit2.ref(), "GaWind": wind.ref(), "GaWindMB": home.ref(),
                            "Txt_Wind": wind_text.ref(), "ImgPass": done.ref()})
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UITutorialPanel.json")
    write_template(path, tutorial_panel().to_json())
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
