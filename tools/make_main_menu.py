#!/usr/bin/env python3
"""Lays out the main menu for the 768 x 1366 reference screen and writes its templates, which the UI
root places (tools/make_match_ui.py):

- assets/prefabs/UIMainMenuPanel.json: the home screen around the stage map: the top bar (avatar,
  energy with its countdown, coins, diamonds, settings), the content area the stage map and the
  equipment panel go into, the Duel button, the bottom buttons, the settings box (music, sound, steady aim) and
  the avatar chooser (four built-in pictures and one from a picture file);
- assets/prefabs/UIRateUsPanel.json: the request to rate the game in the store.

Built with the shared kit (tools/ui_kit.py); run the script again after changing it:

    tools/make_main_menu.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

TOP_BAR = 160     # the top bar's height, from the top edge of the screen
BOTTOM_BAR = 170  # the bottom bar's height
FACE_RATIO = 215 / 180  # height / width of the avatar pictures


def best_fit(components, smallest):
    """A one-line text that shrinks (down to `smallest`) rather than leave its box."""
    components[0].update({"horizontalOverflow": OVERFLOW, "resizeTextForBestFit": True,
                          "resizeTextMinSize": smallest, "resizeTextMaxSize": components[0]["fontSize"]})
    return components


def shadowed(components, distance=(3, -4)):
    return components + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": list(distance)}]


def icon_button(name, x, y, size, skin, icon, icon_scale=0.62):
    b = Node(name, at(x, y, size, size), [image(skin, None, SLICED, raycast=True), {"type": "Button"},
                                         {"type": "ButPressedEffect"}])
    b.add(picture("Icon", icon, 0, 3, size * icon_scale, size * icon_scale))
    return b


def title_ribbon(parent, caption, y, width=500):
    parent.add(picture("Img_Ribbon", "ribbon", 0, y, width, 104))
    parent.add(Node("Txt_Title", at(0, y + 10, width - 130, 70),
                    best_fit(text(caption, 44, WHITE, bold=True, outline=(OUTLINE_DARK, [3, -3])), 26)))


# ---- the top bar ----------------------------------------------------------------------------------

def counter(name, x, width, icon, value, text_name):
    """A dark capsule with an icon on its left and a number."""
    pill = Node(name, at(x, 22, width, 62), [image("pill", None, SLICED)])
    pill.add(picture("Icon", icon, -width / 2 + 30, 1, 62, 62))
    pill.add(Node(text_name, at(24, 2, width - 74, 52),
                  best_fit(text(value, 32, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2])), 16)))
    return pill


def top_bar():
    bar = Node("ImgTop", {"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0.5, 1], "sizeDelta": [0, TOP_BAR],
                          "anchoredPosition": [0, 683]}, [image("shade_top", None, raycast=True)])
    face_w = 100
    avatar = bar.add(Node("BtnChooseFace", at(-318, 12, face_w, face_w * FACE_RATIO),
                          [image("white", INK, raycast=True), {"type": "Button"}, {"type": "ButPressedEffect"}]))
    avatar.add(Node("ImgPlayerFace", stretch(5, 5, 5, 5), [image("face_1", preserveAspect=True)]))
    avatar.add(Node("Img_Frame", stretch(-2, -2, -2, -2), [image("frame_white", None, SLICED)]))
    bar.add(counter("Img_HP", -176, 160, "energy", "5/5", "Txt_PlayerHP"))
    bar.add(Node("Txt_PlayerHPRecoveTime", at(-168, -28, 150, 34),
                 text("", 26, GOLD, bold=True, outline=(OUTLINE_DARK, [2, -2]))))
    bar.add(counter("Img_Money", 1, 170, "coin", "2000", "Txt_PlayerMoney"))
    bar.add(counter("Img_Diamond", 173, 150, "diamond", "0", "Txt_PlayerDiamond"))
    bar.add(icon_button("BtnSetting", 310, 22, 86, "button_blue", "icon_settings"))
    return bar


# ---- the bottom buttons ---------------------------------------------------------------------------

def bottom_button(name, skin, caption, icon, w=206, h=112):
    """A bottom button: its icon on the left, its caption beside it shrinking to fit; with room
    between the buttons for the one that stands out (scaled 1.2)."""
    node = button(name, 0, 0, w, h, skin, None)
    node.add(picture("Icon", icon, -w / 2 + 44, 2, 56, 56))
    node.add(Node("Text", stretch(w / 2 - 27 + 2, 10, 8, 6),
                  best_fit(text(caption, 24, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2])), 14)))
    return node


def bottom_bar():
    bar = Node("ImgBottom", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, BOTTOM_BAR],
                             "anchoredPosition": [0, 0]}, [image("shade_bottom", None, raycast=True)])
    # The row centres whichever buttons show, so the map's button stands alone in the middle while
    # there is no equipment panel.
    row = bar.add(Node("Row", at(0, -4, 700, 130), [{"type": "HorizontalLayoutGroup", "childAlignment": CENTER,
                                                     "spacing": 30}]))
    # The challenge map's button shows only once the UI root has its template (tools/make_challenge_map.py).
    row.add(bottom_button("BtnGame", "button_green", "STAGES", "icon_map"))
    row.add(bottom_button("BtnChallengeMap", "button_blue", "CHALLENGE", "icon_flag"))
    row.add(bottom_button("BtnEquipment", "button_orange", "EQUIPMENT", "icon_bow"))
    return bar


# ---- the duel -------------------------------------------------------------------------------------

def duel_button():
    """The Duel button over the stage map, the fifth of the map's row of top buttons
    (tools/make_stage_map.py), so that it covers none of the map's areas: its holder carries
    DuelEntry, which offers the duel against the AI archer and shows the button while the map is
    showing."""
    holder = Node("Ga_Duel", {"anchorMin": [0.89, 1], "anchorMax": [0.89, 1], "pivot": [0.5, 0.5], "sizeDelta": [150, 170],
                              "anchoredPosition": [0, -(TOP_BAR - 20 + 74 + 16)]})
    b = holder.add(icon_button("BtnDuel", 0, 16, 124, "button_red", "icon_duel", icon_scale=0.7))
    b.add(Node("Txt_Duel", at(0, -82, 150, 40),
                    best_fit(text("DUEL", 30, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2])), 18)))
    holder.components.append({"type": "DuelEntry", "BtnDuel": b.ref()})
    return holder


# ---- settings -------------------------------------------------------------------------------------

def switch_row(parent, y, icon, caption, button_name, mark_name, hint=None):
    row = parent.add(Node("Row_" + button_name, at(0, y, 540, 110)))
    row.add(picture("Img_IconBack", "circle", -222, 0, 88, 88, color=SKY))
    row.add(picture("Icon", icon, -222, 0, 58, 58))
    if hint:
        row.add(Node("Txt_Name", at(-20, 16, 300, 46), best_fit(text(caption, 34, INK, align=LEFT, bold=True), 22)))
        row.add(Node("Txt_Hint", at(-20, -24, 300, 34), best_fit(text(hint, 22, INK_SOFT, align=LEFT), 16)))
    else:
        row.add(Node("Txt_Name", at(-20, 0, 300, 50), best_fit(text(caption, 34, INK, align=LEFT, bold=True), 22)))
    sw = row.add(Node(button_name, at(196, 0, 136, 68), [image("switch_off", raycast=True), {"type": "Button"},
                                                        {"type": "ButPressedEffect"}]))
    sw.add(Node(mark_name, stretch(), [image("switch_on")]))
    return row


def setting_panel():
    panel = dim("SettingPanel")
    card_ = panel.add(card("Img_BG", 0, 0, 620, 520))
    title_ribbon(card_, "SETTINGS", 240)
    switch_row(card_, 90, "icon_music", "Music", "BtnMusic", "BtnMusicOpen")
    card_.add(Node("Divider1", at(0, 30, 520, 3), [image("white", [0.1, 0.16, 0.22, 0.1])]))
    switch_row(card_, -30, "icon_sound", "Sound", "BtnSound", "BtnSoundOpen")
    card_.add(Node("Divider2", at(0, -90, 520, 3), [image("white", [0.1, 0.16, 0.22, 0.1])]))
    switch_row(card_, -150, "icon_steady", "Steady aim", "BtnSteadyAim", "BtnSteadyAimOpen",
               hint="The aim follows your finger")
    card_.add(close_button("BtnSettingClose", 282, 232))
    return panel


# ---- the avatar chooser ---------------------------------------------------------------------------

def face_panel():
    panel = dim("FacePanel")
    card_ = panel.add(card("Img_BG", 0, 0, 680, 880))
    title_ribbon(card_, "CHOOSE AVATAR", 410, 560)
    faces = card_.add(Node("BtnFaceList", at(0, 60, 640, 480)))
    w = 168
    h = round(w * FACE_RATIO)
    places = [(-205, 120), (0, 120), (205, 120), (-102, -120), (102, -120)]
    sprites = ["face_1", "face_2", "face_3", "face_4", "face_add"]
    marks = []
    for k, ((x, y), sprite) in enumerate(zip(places, sprites), 1):
        b = faces.add(Node(str(k), at(x, y, w, h), [image(sprite, raycast=True, preserveAspect=True), {"type": "Button"},
                                                    {"type": "ButPressedEffect"}]))
        b.add(Node("Img_Frame", stretch(-3, -3, -3, -3), [image("frame_white", None, SLICED)]))
        mark = b.add(Node("ImgChoose", stretch(-10, -10, -10, -10), active=False))
        mark.add(Node("Img_Gold", stretch(), [image("frame_gold", None, SLICED)]))
        mark.add(picture("Img_Tick", "stamp_taken", w / 2 - 4, h / 2 - 4, 56, 56))
        marks.append(mark)
    card_.add(Node("Txt_Hint", at(0, -228, 600, 70),
                   text("Picture 5 is your own: choose a picture file, or drop one on the window.", 24, INK_SOFT)))
    card_.add(button("BtnFaceOK", 0, -338, 300, 104, "button_green", "OK"))
    card_.add(close_button("BtnFaceClose", 312, 412))
    return panel, faces, marks


# ---- the panel ------------------------------------------------------------------------------------

def main_menu():
    root = Node("UIMainMenuPanel", stretch())
    backdrop = root.add(Node("ImgBackground", stretch(), [image("sky_gradient", raycast=True)]))
    backdrop.add(picture("Img_Glow", "glow", 0, 250, 900, 900, color=[1, 1, 1, 0.35]))
    backdrop.add(picture("Img_Target", "target_board", 0, 60, 520, 520, color=[1, 1, 1, 0.1]))
    content = root.add(Node("ImgContent", stretch(0, BOTTOM_BAR - 20, 0, TOP_BAR - 20)))
    # The stage map (tools/make_stage_map.py) fills the content area; its area screen is the one the
    # menu's start and its Game button show.
    content.add(Placed("UIStageMap"))
    root.add(duel_button())
    bottom = root.add(bottom_bar())
    top = root.add(top_bar())
    settings = root.add(setting_panel())
    faces, face_list, marks = face_panel()
    root.add(faces)

    fields = {"type": "UIMainMenuPanel", "ImgContent": content.ref(), "ImgTop": top.ref(), "ImgBottom": bottom.ref(),
              "_UIChallengePanel": {"path": content.path() + "/UIStageMap/UIStageMainPanel"},
              "SettingPanel": settings.ref(), "FacePanel": faces.ref(),
              "BtnFaceList": [c.ref() for c in face_list.children], "ImgFaceChoose": [m.ref() for m in marks]}
    for name in ("Txt_PlayerMoney", "Txt_PlayerDiamond", "Txt_PlayerHP", "Txt_PlayerHPRecoveTime", "BtnGame",
                 "BtnChallengeMap", "BtnEquipment", "BtnSetting", "BtnMusic", "BtnMusicOpen", "BtnSound", "BtnSoundOpen", "BtnSteadyAim",
                 "BtnSteadyAimOpen", "BtnSettingClose", "BtnChooseFace", "BtnFaceClose", "BtnFaceOK"):
        fields[name] = root[name].ref()
    root.components.append(fields)
    return root


# ---- rate us --------------------------------------------------------------------------------------

def rate_us_panel():
    root = Node("UIRateUsPanel", stretch())
    ga = root.add(dim("This_Ga", components=[on_top(ORDER_POPUP)]))
    card_ = ga.add(card("Img_BG", 0, 20, 640, 660))
    title_ribbon(card_, "RATE US", 310)
    card_.add(label("Txt_Question", "Enjoying Quiverfall?", 0, 190, 560, 60, size=42, color=INK, bold=True))
    stars = card_.add(Node("Stars", at(0, 80, 560, 110)))
    for k in range(5):
        stars.add(picture("Img_Star%d" % (k + 1), "star_big", (k - 2) * 104, 0, 96, 96))
    card_.add(Node("Txt_Info", at(0, -40, 560, 100),
                   text("If you like the game, please rate it in the store. It helps us a lot!", 28, INK_SOFT)))
    card_.add(button("BtnOK", 0, -190, 380, 110, "button_green", "RATE NOW", size=38))
    card_.add(close_button("BtnClose", 300, 310))
    root.components.append({"type": "UIRateUsPanel", "This_Ga": ga.ref(), "BtnOK": card_["BtnOK"].ref(),
                            "BtnClose": card_["BtnClose"].ref()})
    return root


def write(path, data):
    write_template(path, data)
    print(os.path.relpath(path, ASSETS))


def main():
    write(os.path.join(ASSETS, "prefabs", "UIMainMenuPanel.json"), main_menu().to_json())
    write(os.path.join(ASSETS, "prefabs", "UIRateUsPanel.json"), rate_us_panel().to_json())


if __name__ == "__main__":
    main()
