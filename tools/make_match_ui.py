#!/usr/bin/env python3
"""Lays out the match screens for the 768 x 1366 reference screen and writes them as templates:
the PVE panel (assets/prefabs/UIPVEFightPanel.json), the banner and sparkle effects
(assets/prefabs/effects/*.json) and the UI root "UIManager" (assets/prefabs/UIManager.json, which
the game scene places) with the title screen, the offers, the message box, the busy overlay and the
developer panel.

Every screen is built with the shared kit (tools/ui_kit.py: one palette, one set of text sizes, one
way of building buttons); run the script again after changing it:

    tools/make_match_ui.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

# ---- the PVE panel --------------------------------------------------------------------------------

def mission_box():
    box = Node("Ga_MissionData", at(36, -125, 560, 180, anchor=(0.5, 1)),
               [image("panel_dark", [1, 1, 1, 0.9], SLICED)])
    box.add(label("Txt_Target", "Target score: <color=#ffff00>0</color> score", -72, 56, 400, 40, size=26,
                  overflow=True))
    # The score bar: 349 wide, its pivot where the third star stands (x = 22), so a star at
    # threshold t sits at t / Star3 x 349 - 327.
    bar = box.add(Node("PointBar", at(77, 6, 349, 30, pivot=(327 / 349, 0.5))))
    bar.add(Node("Img_PointBG", stretch(), [image("bar_round", [0.02, 0.05, 0.09, 0.95], SLICED)]))
    track = bar.add(Node("PointMask", stretch(4, 4, 4, 4)))
    track.add(Node("PointProfess", stretch(0, 0, 340, 0), [image("bar_round", GOLD, SLICED)], active=False))
    for k in (1, 2, 3):
        x = k / 3 * 349 - 327
        bar.add(Node("ImgStar%d" % k, at(x, 0, 128, 128, scale=0.3), [image("star_filled", [0.75, 0.75, 0.75, 1])]))
    box.add(label("Txt_Point", "<color=#ffff00>0</color>/0", -75, -42, 300, 44, size=30, bold=True, overflow=True))
    box.add(Node("Divider", at(132, 0, 2, 140), [image("white", [1, 1, 1, 0.18])]))
    box.add(label("Txt_ArrowTitle", "Arrows", 206, 50, 150, 34, size=24, color="#9fd4ff"))
    box.add(label("Txt_ArrowNumber", "0/0", 206, 2, 150, 56, size=46, bold=True, overflow=True))
    timeline = box.add(Node("Img_TimeLine", at(206, -50, 124, 16),
                            [image("white", GREEN, FILLED, fillMethod=0, fillOrigin=0, fillAmount=1.0)]))
    timeline.add(Node("Frame", stretch(-3, -3, -3, -3), [image("bar_frame", [1, 1, 1, 0.55], SLICED)]))
    return box


def wind_panel():
    panel = Node("WindPanel", at(270, -340, 170, 200, anchor=(0.5, 1)), active=False)
    panel.add(picture("Img_Dial", "wind_dial", 0, 22, 132, 132))
    arrow = panel.add(Node("GaWindJD", at(0, 22, 84, 84)))
    arrow.add(picture("Img_Arrow", "wind_arrow", 0, 0, 84, 84))
    panel.add(label("Txt_WindForce", "WIND 0.0", 0, -70, 220, 44, size=28, bold=True, overflow=True,
                    outline=(OUTLINE_DARK, [2, -2])))
    return panel


def success_panel():
    sp = dim("SuccessPanel")
    bg = sp.add(card("SP_BG", 0, 20, 640, 820))
    bg.add(picture("Img_Rays", "rays", 0, 250, 720, 720, color=[1, 0.9, 0.55, 0.7]))
    bg.add(picture("Img_Ribbon", "ribbon", 0, 400, 520, 110))
    bg.add(Node("TxtSP_MissionName", at(0, 410, 480, 70),
                text("LEVEL1", 50, WHITE, bold=True, outline=(OUTLINE_DARK, [3, -3]))))
    bg.add(picture("Img_StarGlow", "glow", 0, 250, 560, 420, color=[1, 0.92, 0.55, 0.85]))
    bg.add(Node("ImgSP_Star", at(0, 250, 460, 198), [image("result_stars3")]))
    bg.add(label("Txt_ScoreTitle", "SCORE", 0, 104, 300, 40, size=28, color=INK_SOFT, bold=True))
    bg.add(label("TxtSP_Score", "0", 0, 52, 400, 70, size=64, color=INK, bold=True, overflow=True))
    bg.add(picture("Img_Coin", "coin", -60, -50, 76, 76))
    bg.add(label("TxtSP_Money", "0", 115, -48, 200, 72, size=58, color=GOLD, align=LEFT, bold=True,
                 overflow=True, outline=([0.45, 0.25, 0, 1], [3, -3])))
    bg.add(button("BtnSP_Video", 0, -170, 400, 104, "button_green", "x2 COINS", icon="icon_video"))
    bg.add(button("BtnSP_Video5", 0, -170, 400, 104, "button_orange", "x5 COINS", icon="icon_video",
                  active=False))
    bg.add(button("BtnSP_Menu", -150, -315, 250, 104, "button_blue", "MENU"))
    bg.add(button("BtnSP_Next", 150, -315, 250, 104, "button_green", "NEXT"))
    sp.add(label("Receive", "Tap to continue", 0, -470, 600, 50, size=32, bold=True,
                 outline=(OUTLINE_DARK, [2, -2])))
    return sp


def failed_panel():
    fp = dim("FailedPanel")
    bg = fp.add(card("FP_BG", 0, 20, 640, 740))
    bg.add(picture("Img_Ribbon", "ribbon", 0, 360, 520, 110, color=[0.55, 0.65, 0.78, 1]))
    bg.add(Node("TxtFP_MissionName", at(0, 370, 480, 70),
                text("LEVEL1", 50, WHITE, bold=True, outline=(OUTLINE_DARK, [3, -3]))))
    bg.add(Node("Txt_Failed", at(0, 250, 560, 90), text("FAILED", 76, RED, bold=True,
                                                            outline=([0.35, 0.05, 0.02, 1], [3, -3]))))
    bg.add(label("Txt_ScoreTitle", "SCORE", 0, 160, 300, 40, size=28, color=INK_SOFT, bold=True))
    bg.add(label("TxtFP_Score", "0", 0, 110, 400, 70, size=60, color=INK, bold=True, overflow=True))
    row = bg.add(Node("FP_StarRow", at(0, -80, 560, 200)))
    for k, x in ((1, -170), (2, 0), (3, 170)):
        g = row.add(group("FP_GaStar%d" % k, x, 18, 150, 170))
        g.add(picture("Img_Star", "star_empty", 0, 26, 104, 104))
        g.add(label("FP_TxtStar%d" % k, "0", 0, -52, 150, 46, size=34, color=INK, bold=True, overflow=True))
    bg.add(label("Txt_Hint", "Reach the first star's score to pass!", 0, -175, 560, 40, size=SMALL,
                 color=INK_SOFT))
    bg.add(button("BtnFP_Menu", -150, -275, 250, 104, "button_blue", "MENU"))
    bg.add(button("BtnFP_Retry", 150, -275, 250, 104, "button_green", "RETRY"))
    return fp


def pause_dialog():
    d = dim("GaWatchVideoForHelp", components=[on_top(ORDER_RESULT)])
    bg = d.add(card("WV_BG", 0, 0, 560, 580))
    bg.add(label("WV_Txt_Title", "PAUSE", 0, 215, 480, 70, size=58, color=INK, bold=True))
    bg.add(picture("Ga_ImgHelp", "icon_video", 0, 100, 150, 150, active=False))
    bg.add(label("WV_Txt_Pause", "The game is paused.", 0, 95, 480, 50, size=BODY, color=INK_SOFT))
    bg.add(Node("WV_Txt_Contiune", at(0, 95, 480, 50), text("Watch a video to continue!", BODY, INK_SOFT),
                active=False))
    bg.add(button("WV_Btn_Resume", 0, -40, 380, 104, "button_green", "RESUME"))
    bg.add(button("WV_Btn_WatchVideo", 0, -40, 380, 104, "button_green", "WATCH", icon="icon_video",
                  active=False))
    bg.add(button("WV_Btn_Leave", 0, -175, 380, 104, "button_red", "LEAVE"))
    bg.add(close_button("WV_Btn_Close", 250, 260))
    return d


def pve_panel():
    root = Node("UIPVEFightPanel", stretch())
    root.add(Node("RedPanel", stretch(), [image("vignette_red", [1, 1, 1, 0])]))
    root.add(mission_box())
    root.add(wind_panel())
    root.add(Node("Img_GetScoreBG1", at(0, 190, 620, 140), [image("ribbon", None, SLICED)], active=False))
    root.add(Node("Txt_GetScore1", at(0, 200, 560, 140),
                  text("10", 100, WHITE, bold=True, overflow=True, outline=([0.35, 0.05, 0.02, 1], [4, -4]))
                  + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [6, -8]}],
                  active=False))
    pause = root.add(Node("BtnReturnMenu", at(62, -70, 92, 92, anchor=(0, 1)),
                          [image("button_blue", None, SLICED, raycast=True), {"type": "Button"},
                           {"type": "ButPressedEffect"}]))
    pause.add(picture("Icon", "icon_pause", 0, 3, 60, 60))
    result = root.add(Node("ResultPanel", stretch(), [on_top(ORDER_RESULT)], active=False))
    result.add(success_panel())
    result.add(failed_panel())
    root.add(pause_dialog())

    fields = {"type": "UIPVEFightPanel"}
    for name in ("Ga_MissionData", "Txt_Target", "Txt_Point", "Txt_ArrowTitle", "Txt_ArrowNumber", "Img_TimeLine",
                 "PointProfess", "ImgStar1", "ImgStar2", "ImgStar3", "Img_GetScoreBG1", "Txt_GetScore1", "GaWindJD",
                 "Txt_WindForce", "RedPanel", "BtnReturnMenu", "ResultPanel", "SuccessPanel", "SP_BG",
                 "TxtSP_MissionName", "ImgSP_Star", "TxtSP_Score", "TxtSP_Money", "BtnSP_Menu", "BtnSP_Next",
                 "BtnSP_Video", "BtnSP_Video5", "Receive", "FailedPanel", "FP_BG", "TxtFP_MissionName",
                 "TxtFP_Score", "FP_GaStar1", "FP_GaStar2", "FP_GaStar3", "FP_TxtStar1", "FP_TxtStar2",
                 "FP_TxtStar3", "BtnFP_Menu", "BtnFP_Retry", "GaWatchVideoForHelp", "WV_Txt_Title", "Ga_ImgHelp",
                 "WV_Txt_Pause", "WV_Txt_Contiune", "WV_Btn_Leave", "WV_Btn_Resume", "WV_Btn_WatchVideo",
                 "WV_Btn_Close"):
        fields[name] = root[name].ref()
    fields.update({"Sprite_Star1": "result_stars1", "Sprite_Star2": "result_stars2", "Sprite_Star3": "result_stars3"})
    root.components.append(fields)
    return root


# ---- effects ---------------------------------------------------------------------------------------

def banner_effect(name, parts):
    """parts: (node, delay, popTime, hold, fadeTime)."""
    root = Node(name, at(0, 0, 768, 420))
    steps = []
    for node, delay, pop, hold, fade in parts:
        root.add(node)
        steps.append({"target": node.ref(), "delay": delay, "popTime": pop, "hold": hold, "fadeTime": fade})
    root.components.append({"type": "UIBannerEffect", "steps": steps})
    return root


def banner_word(name, word, size, color, edge, ribbon=None, y=0):
    node = group(name, 0, y, 720, 220)
    if ribbon:
        node.add(picture("Img_Ribbon", "ribbon", 0, -6, 700, 170, color=ribbon))
    node.add(Node("Txt", at(0, 0, 720, 200), text(word, size, color, bold=True, overflow=True,
                                                  outline=(edge, [5, -5]))
                  + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.35], "effectDistance": [8, -10]}]))
    return node


def effects():
    dark = [0.1, 0.05, 0, 1]
    out = {}
    out["ready_go"] = banner_effect("ready_go", [
        (banner_word("Ready", "READY", 124, GOLD, dark, y=40), 0.0, 0.35, 1.3, 0.3),
        (banner_word("Go", "GO!", 170, GREEN, [0.05, 0.2, 0.02, 1], y=40), 2.5, 0.3, 0.7, 0.4),
    ])
    out["finish"] = banner_effect("finish", [
        (banner_word("Finish", "FINISH", 118, WHITE, [0.4, 0.08, 0.02, 1], ribbon=[1, 1, 1, 1]), 0.0, 0.4, 2.2, 0.5),
    ])
    out["time_up"] = banner_effect("time_up", [
        (banner_word("TimeUp", "TIME UP", 118, WHITE, [0.4, 0.2, 0, 1], ribbon=[1, 0.62, 0.15, 1]), 0.0, 0.4, 2.2, 0.5),
    ])
    dead = banner_word("Dead", "YOU ARE DEAD", 66, "#ff3b2f", [0, 0, 0, 1])
    dead.children.insert(0, Node("Img_Shade", at(0, 0, 900, 260), [image("glow", [0, 0, 0, 0.7])]))
    dead.children[0].parent = dead
    out["youareDead"] = banner_effect("youareDead", [(dead, 0.0, 0.5, 2.2, 0.6)])
    out["JS_par"] = Node("JS_par", at(0, 0, 10, 10), [{"type": "UIBurstEffect", "sprite": "spark",
                                                        "color": [1, 0.9, 0.45, 1], "count": 14, "distance": 300,
                                                        "duration": 0.9, "size": [44, 44], "spin": 240}])
    out["JS_Gold"] = Node("JS_Gold", at(0, -40, 10, 10), [{"type": "UIBurstEffect", "sprite": "coin",
                                                           "count": 7, "distance": 190, "duration": 1.1,
                                                           "size": [46, 46], "spin": 0, "loop": True,
                                                           "interval": 1.5}])
    return out


# ---- the UI root ------------------------------------------------------------------------------------

def title_screen():
    t = Node("GaGameTitle", stretch(), [image("sky_gradient", raycast=True)])
    t.add(picture("Img_Glow", "glow", 0, 250, 760, 760, color=[1, 1, 1, 0.45]))
    t.add(picture("Img_Target", "target_board", 0, 250, 470, 470))
    t.add(Node("Txt_Title", at(0, -110, 760, 160),
               text("QUIVERFALL", 104, WHITE, bold=True, overflow=True, outline=([0.04, 0.12, 0.3, 1], [5, -5]))
               + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.3], "effectDistance": [8, -10]}]))
    t.add(label("Txt_Subtitle", "ARCHERY CHALLENGE", 0, -205, 700, 50, size=36, color=GOLD, bold=True,
                overflow=True, outline=([0.25, 0.12, 0, 1], [2, -2])))
    t.add(Node("GGT_Txt", at(0, -430, 700, 70),
               text("TAP TO START", 48, [1, 1, 1, 0.2], bold=True, overflow=True, outline=(OUTLINE_DARK, [3, -3]))))
    return t


def supply_panel():
    root = Node("UISupplePanel", stretch(), [on_top(ORDER_OFFER)])
    ga = root.add(dim("This_Ga"))
    bg = ga.add(card("Img_BG", 0, 40, 700, 500))
    bg.add(label("Txt_Title", "NO MORE ARROWS!", 0, 190, 620, 70, size=46, color="#c0392b", bold=True,
                 overflow=True))
    bg.add(picture("Img_IconGlow", "glow", -80, 92, 200, 200, color=[1, 0.85, 0.4, 0.9]))
    bg.add(Node("Img_Icon", at(-80, 92, 116, 116), [image("icon_arrows")]))
    bg.add(label("Txt_Number", "+3", 100, 92, 200, 100, size=80, color=GREEN, align=LEFT, bold=True, overflow=True,
                 outline=([0.05, 0.25, 0.02, 1], [3, -3])))
    buy = bg.add(button("BtnBuy", -181, -31, 300, 112, "button_orange", None))
    buy.add(picture("Icon", "diamond", -70, 2, 70, 70))
    buy.add(Node("Text", at(30, 4, 150, 100), text("10", 50, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2]))))
    bg.add(button("BtnWV", 181, -31, 300, 112, "button_green", "FREE", size=42, icon="icon_video"))
    bg.add(label("Txt_Have", "You have", -150, -170, 200, 44, size=28, color=INK_SOFT, align=RIGHT))
    bg.add(picture("Img_Diamond", "diamond", -15, -170, 54, 54))
    bg.add(label("Txt_Diamond", "0", 105, -168, 180, 50, size=38, color=INK, align=LEFT, bold=True, overflow=True))
    bg.add(close_button("BtnClose", 318, 218))
    root.components.append({"type": "UISupplePanel", "This_Ga": ga.ref(), "Txt_Title": bg["Txt_Title"].ref(),
                            "Txt_Diamond": bg["Txt_Diamond"].ref(), "Img_Icon": bg["Img_Icon"].ref(),
                            "Txt_Number": bg["Txt_Number"].ref(), "BtnBuy": buy.ref(), "BtnWV": bg["BtnWV"].ref(),
                            "BtnClose": bg["BtnClose"].ref()})
    return root


def no_live_panel():
    root = Node("UINoLivePanel", stretch(), [on_top(ORDER_OFFER)])
    ga = root.add(dim("This_Ga"))
    bg = ga.add(card("Img_BG", 0, 40, 640, 600))
    bg.add(label("Txt_Title", "OUT OF ENERGY", 0, 235, 580, 70, size=48, color="#c0392b", bold=True, overflow=True))
    bg.add(picture("Img_IconGlow", "glow", 0, 95, 260, 260, color=[1, 0.85, 0.4, 0.9]))
    bg.add(picture("Img_Icon", "energy", 0, 95, 170, 170))
    bg.add(label("Txt_Info", "Watch a video to fill your energy up!", 0, -45, 560, 80, size=BODY, color=INK_SOFT))
    bg.add(button("BtnWatchVideo", 0, -175, 400, 112, "button_green", "REFILL", size=42, icon="icon_video"))
    bg.add(close_button("BtnClose", 290, 268))
    root.components.append({"type": "UINoLivePanel", "This_Ga": ga.ref(), "BtnClose": bg["BtnClose"].ref(),
                            "BtnWatchVideo": bg["BtnWatchVideo"].ref()})
    return root


def dialog_box():
    root = Node("DialogBox", stretch(), [image("white", DIM, raycast=True), on_top(ORDER_DIALOG)], active=False)
    bg = root.add(card("ImgDialogBoxBG", 0, 0, 580, 420))
    bg.add(Node("Txt_Title", at(0, 60, 500, 180), text("", 34, INK)))
    a = bg.add(button("Btn_A", -135, -125, 230, 96, "button_green", "OK", caption_name="Txt_BtnA"))
    b = bg.add(button("Btn_B", 135, -125, 230, 96, "button_red", "CANCEL", caption_name="Txt_BtnB"))
    close = bg.add(close_button("Btn_Close", 262, 182, 76))
    root.components.append({"type": "DialogBox", "ImgBackGround": root.ref(), "ImgDialogBoxBG": bg.ref(),
                            "Txt_Title": bg["Txt_Title"].ref(), "Btn_A": a.ref(), "Btn_B": b.ref(),
                            "Btn_Close": close.ref()})
    return root


def waiting_panel():
    w = Node("GaWaitingPanel", stretch(), [image("white", [0, 0, 0, 0.5], raycast=True), on_top(ORDER_BUSY)],
             active=False)
    w.add(picture("Img_Clock", "clock", 0, 60, 130, 130))
    w.add(label("Txt_Wait", "PLEASE WAIT...", 0, -60, 600, 60, size=HEADING, bold=True,
                outline=(OUTLINE_DARK, [2, -2])))
    return w


def gm_panel():
    gm = Node("GMPanel", stretch(), [image("white", [0, 0, 0, 0.55], raycast=True), on_top(ORDER_DEVELOPER)],
              active=False)
    bg = gm.add(card("Img_BG", 0, 0, 620, 900, dark=True))
    bg.add(label("Txt_Title", "DEVELOPER", 0, 395, 500, 60, size=HEADING, bold=True, color=GOLD))
    ticks = {}
    for k, (name, tick, caption) in enumerate((("BtnInfinite", "ChooseInfinite", "Infinite time and arrows"),
                                               ("BtnDoubleScore", "ChooseDoubleScore", "Double score"),
                                               ("BtnNoWind", "ChooseNoWind", "No wind"),
                                               ("BtnNoBowInertia", "ChooseNoBowInertia", "No bow inertia"))):
        b = bg.add(button(name, 0, 285 - k * 105, 540, 92, "button_grey", None))
        b.add(picture("Img_Box", "white", -225, 2, 56, 56, color=[0.1, 0.14, 0.2, 0.85]))
        ticks[tick] = b.add(picture(tick, "icon_tick", -225, 4, 60, 60, active=False))
        b.add(Node("Text", at(40, 4, 420, 80), text(caption, BODY, INK, align=LEFT, bold=True)))
    bg.add(button("BtnUnlockAllStage", 0, -150, 540, 92, "button_blue", "Unlock all stages", size=BODY))
    bg.add(button("BtnDoubleCoin", -140, -255, 260, 92, "button_orange", "Coins x2", size=BODY))
    bg.add(button("BtnDoubleDiamond", 140, -255, 260, 92, "button_orange", "Diamonds x2", size=BODY))
    bg.add(button("BtnDoubleLive", 0, -360, 540, 92, "button_green", "Energy x2", size=BODY))
    bg.add(close_button("BtnGMClose", 282, 422, 76))
    bg.add(label("Txt_Hint", "F10 opens and closes this panel", 0, -430, 560, 34, size=20, color=[1, 1, 1, 0.6]))
    return gm, ticks


def canvas():
    # The main menu, the stage editor and the duel panel come first, so that the match panels made
    # on demand land fourth among the root's children, above them and below the offers.
    root = Node("UIManager", {}, [{"type": "Canvas"}])
    white = Node("WhitePanel", stretch(), [image("white", [0, 0, 0, 0], raycast=True), on_top(ORDER_FADE)], active=False)
    # The main menu holds the stage map (tools/make_main_menu.py) and fades stage starts through the cover.
    main_menu = root.add(Placed("UIMainMenuPanel", overrides=[{"type": "UIMainMenuPanel", "WhitePanel": white.ref()}]))
    stage_edit = root.add(Placed("UIStageEditPanel"))  # tools/make_stage_editor.py
    pvp = root.add(Placed("UIPVPFightPanel"))  # tools/make_duel.py
    root.add(Placed("UIRateUsPanel"))
    root.add(Placed("UIDoubleRewardPanel"))
    root.add(supply_panel())
    root.add(no_live_panel())
    root.add(dialog_box())
    root.add(white)
    waiting = root.add(waiting_panel())
    gm, ticks = gm_panel()
    root.add(gm)
    title = root.add(title_screen())
    flash = root.add(Node("ImgFlash", stretch(), [image("white", [1, 1, 1, 0]), on_top(ORDER_FLASH)],
                          active=False))
    root.add(Placed("UISaveNoticePanel"))
    manager = {"type": "UIManager", "Ga_UIMainMenuPanel": main_menu.ref(), "Ga_UIStageEditPanel": stage_edit.ref(),
               "Ga_UIPVPFightPanel": pvp.ref(), "Prefab_UIPVEFightPanel": {"prefab": "UIPVEFightPanel"},
               "Prefab_UITutorialPanel": {"prefab": "UITutorialPanel"},
               "Prefab_UIGotBowPanel": {"prefab": "UIGotBowPanel"}, "Prefab_UIUnLockPanel": {"prefab": "UIUnLockPanel"},
               "Prefab_UILuckRewardPanel": {"prefab": "UILuckRewardPanel"},
               "Prefab_UIEquipmentPanel": {"prefab": "UIEquipmentPanel"},
               "Prefab_UISignInPanel": {"prefab": "UISignInPanel"},
               "Prefab_UISubActivePanel": {"prefab": "UISubActivePanel"},
               "Prefab_UIChallengePanel": {"prefab": "UIChallengePanel"},  # tools/make_challenge_map.py
               "GaGameTitle": title.ref(), "GGT_Txt": title["GGT_Txt"].ref(), "ImgFlash": flash.ref(),
               "GaWaitingPanel": waiting.ref(), "GMPanel": gm.ref()}
    for name in ("BtnInfinite", "BtnDoubleScore", "BtnNoWind", "BtnNoBowInertia", "BtnUnlockAllStage",
                 "BtnDoubleCoin", "BtnDoubleDiamond", "BtnDoubleLive", "BtnGMClose"):
        manager[name] = gm[name].ref()
    for name, node in ticks.items():
        manager[name] = node.ref()
    manager.update({"SpriteList_Coin": ["coin", "coins_few", "coins_pile", "coins_sack"], "SpriteList_Diamond": ["diamond"],
                    "SpriteList_Live": ["energy"],
                    "SpriteList_Arrow": ["icon_arrows"], "SpriteList_Time": ["clock"]})
    root.components.append(manager)
    return root


# ---- writing -------------------------------------------------------------------------------------

def write(path, data):
    write_template(path, data)
    print(os.path.relpath(path, ASSETS))


def main():
    write(os.path.join(ASSETS, "prefabs", "UIPVEFightPanel.json"), pve_panel().to_json())
    for name, node in effects().items():
        write(os.path.join(ASSETS, "prefabs", "effects", name + ".json"), node.to_json())
    write(os.path.join(ASSETS, "prefabs", "UIManager.json"), canvas().to_json())


if __name__ == "__main__":
    main()
