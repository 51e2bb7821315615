#!/usr/bin/env python3
"""Lays out the equipment locker for the 768 x 1366 reference screen and writes its template
assets/prefabs/UIEquipmentPanel.json (the UI root names it as Prefab_UIEquipmentPanel; the main
menu makes it in its content area). Built with the shared kit (tools/ui_kit.py); run it again after
changing it:

    tools/make_locker.py [assets folder]

From the top: the kind tabs, the detail area (name, the turning 3D preview, the statistics with
their bars, the buy / use buttons or the in-use badge, the time left of a time-limited item), the
currency tabs and the grid of item buttons, which fills what is left of the panel's height. The
preview is the kit's model_preview (its camera and lamp leave the UI for a spot of their own when
the panel is made).
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

TAB_Y = -62            # kind tabs, from the top
DETAIL_TOP = -118      # the detail area's top edge
DETAIL_H = 570
COST_Y = DETAIL_TOP - DETAIL_H - 46
GRID_TOP = -COST_Y + 44  # the grid's top offset from the panel's top
CELL = (168, 206)
GAP = 12


def top(x, y, w, h, pivot=(0.5, 0.5)):
    return at(x, y, w, h, anchor=(0.5, 1), pivot=pivot)


def tab(name, caption, x, y, w, h, sprite, size, color):
    node = Node(name, top(x, y, w, h), [image(sprite, None, SLICED, raycast=True), {"type": "Button"},
                                        {"type": "ButPressedEffect"}])
    node.add(Node("Txt_Des", at(0, 3, w - 16, h - 8), text(caption, size, color, bold=True)))
    return node


def statistic(name, caption, y):
    group = Node(name, at(0, y, 660, 50))
    group.add(Node("Des", at(-225, 0, 200, 46), text(caption, BODY - 2, INK_SOFT, align=RIGHT, bold=True)))
    group.add(Node("Track", at(55, 0, 320, 24), [image("bar_round", [0.12, 0.18, 0.26, 0.16], SLICED)]))
    group.add(Node("Bar", at(55, 0, 312, 18), [image("white", SKY, FILLED, fillMethod=0, fillOrigin=0,
                                                        fillAmount=0.5)]))
    group.add(Node("Text", at(275, 0, 120, 46), text("+0%", BODY, INK, align=LEFT, bold=True, overflow=True)))
    return group


def detail_area():
    area = Node("EquipmentPanel", top(0, DETAIL_TOP, 728, DETAIL_H, pivot=(0.5, 1)),
                [image("panel", None, SLICED)])
    inner = area.add(Node("Content", at(0, -DETAIL_H / 2, 728, DETAIL_H, anchor=(0.5, 1))))
    inner.add(Node("Img_Stage", at(0, 60, 600, 300), [image("glow", [0.55, 0.78, 1.0, 0.55])]))
    inner.add(Node("EP_EquipmentName", at(0, 245, 640, 60), text("Wooden Bow", HEADING, INK, bold=True,
                                                                  overflow=True)))
    inner.add(model_preview("Img_3DBow", 0, 60, 560, 300))
    inner.add(statistic("Ga_Des_Poundage", "Power", -115))
    inner.add(statistic("Ga_Des_OpenBowSpeed", "Draw Speed", -165))
    remaining = inner.add(Node("EP_Remaining", at(250, 190, 190, 56), [image("panel_dark", None, SLICED)],
                               active=False))
    remaining.add(picture("Icon", "clock", -62, 0, 40, 40))
    remaining.add(Node("Time", at(20, 2, 120, 48), text("30:00", BODY, WHITE, bold=True, overflow=True)))
    inner.add(button("EP_BtnBuy", 0, -235, 300, 84, "button_green", "BUY"))
    inner.add(button("EP_BtnUse", 0, -235, 300, 84, "button_blue", "USE", active=False))
    using = inner.add(Node("EP_ImgUsing", at(0, -235, 300, 84), [image("panel_dark", None, SLICED)], active=False))
    using.add(picture("Icon", "icon_tick", -95, 2, 58, 58))
    using.add(Node("Text", at(28, 4, 200, 80), text("IN USE", BODY + 4, GREEN, bold=True)))
    return area


def item_button():
    node = Node("BowPrefab", at(0, 0, CELL[0], CELL[1]), [image("panel", None, SLICED, raycast=True),
                                                          {"type": "Button"}, {"type": "ButPressedEffect"}],
                active=False)
    node.add(Node("ImgBowIcon", at(0, 22, 150, 150), [image(None, None, preserveAspect=True)]))
    node.add(Node("Name", at(0, -57, 160, 30), text("", 20, INK_SOFT, bold=True, overflow=True)))
    money = node.add(Node("ImgMoney", at(-44, -84, 34, 34), [image("coin")]))
    money.add(Node("TxtMoney", at(72, 0, 100, 36), text("0", 26, INK, align=LEFT, bold=True, overflow=True)))
    node.add(Node("TxtUnlock", at(0, -84, 150, 34), text("OWNED", 26, "#2f9a3a", bold=True)))
    node.add(Node("ImgUsed", at(58, 78, 46, 46), [image("icon_tick")]))
    node.add(Node("ImgBGUsed", stretch(-6, -6, -6, -6), [image("bar_frame", GOLD, SLICED)]))
    return node


def grid():
    sv = Node("BowSV", stretch(14, 14, 14, GRID_TOP), [image("panel_dark", [1, 1, 1, 0.55], SLICED, raycast=True),
                                                      {"type": "RectMask2D"}])
    content = sv.add(Node("BowGrid", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                      "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}, [
        {"type": "GridLayoutGroup", "padding": {"left": 10, "right": 10, "top": 12, "bottom": 12},
         "cellSize": list(CELL), "spacing": [GAP, GAP], "constraint": 1, "constraintCount": 4, "childAlignment": 1},
        {"type": "ContentSizeFitter", "verticalFit": 2}]))
    sv.components.append({"type": "ScrollRect", "content": content.ref(), "horizontal": False,
                          "movementType": 1})
    return sv


def message_box(name, text_name, button_name, caption):
    box = Node(name, stretch(), [image("white", DIM, raycast=True), on_top(ORDER_DIALOG)], active=False)
    bg = box.add(card("Img_BG", 0, 0, 560, 340))
    bg.add(Node(text_name, at(0, 55, 500, 150), text("", HEADING - 4, INK, bold=True)))
    bg.add(button(button_name, 0, -95, 260, 96, "button_green", caption))
    return box


def panel():
    root = Node("UIEquipmentPanel", stretch())
    root.add(Node("Img_BG", stretch(), [image("sky_gradient", raycast=True)]))
    for k, (name, caption) in enumerate((("BtnBow", "BOW"), ("BtnArrow", "ARROW"), ("BtnAim", "SCOPE"))):
        root.add(tab(name, caption, (k - 1) * 244, TAB_Y, 232, 88, "panel" if k == 0 else "button_blue",
                     BODY + 4, SKY if k == 0 else WHITE))
    root.add(detail_area())
    for k, (name, caption) in enumerate((("BtnCoin", "COINS"), ("BtnDiamond", "DIAMONDS"), ("BtnOwned", "OWNED"))):
        root.add(tab(name, caption, (k - 1) * 244, COST_Y, 232, 70, "panel" if k == 0 else "panel_dark",
                     BODY - 2, "#3a3a3a" if k == 0 else "#c8c8c8"))
    root.add(grid())
    waiting = root.add(Node("Ga_WaitBtnList", at(0, 0, CELL[0], CELL[1]), active=False))
    templates = root.add(Node("Templates", at(0, 0, CELL[0], CELL[1]), active=False))
    templates.add(item_button())
    root.add(message_box("EP_ImgMessageBG", "EP_TxtMessage", "EP_BtnOK", "OK"))
    root.add(message_box("Ep_NotEnough", "Msg_NotEnough", "Msg_Close", "OK"))

    fields = {"type": "UIEquipmentPanel"}
    for name in ("EquipmentPanel", "EP_EquipmentName", "Ga_Des_Poundage", "Ga_Des_OpenBowSpeed", "EP_Remaining",
                 "EP_BtnUse", "EP_BtnBuy", "EP_ImgUsing", "BtnBow", "BtnArrow", "BtnAim", "BtnCoin", "BtnDiamond",
                 "BtnOwned", "BowSV", "BowGrid", "BowPrefab", "EP_ImgMessageBG", "EP_TxtMessage", "EP_BtnOK",
                 "Ep_NotEnough", "Msg_NotEnough", "Msg_Close"):
        fields[name] = root[name].ref()
    fields["Ga_WaitBtnList"] = waiting.ref()
    fields["_3DBow"] = root["Img_3DBow"].ref()
    fields.update({"EP_Sprite_BtnOn": "panel", "EP_Sprite_BtnOff": "button_blue", "EP_Sprite_BtnOn2": "panel",
                   "EP_Sprite_BtnOff2": "panel_dark", "EP_Sprite_Coin": "coin", "EP_Sprite_Diamond": "diamond"})
    root.components.append(fields)
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UIEquipmentPanel.json")
    write_template(path, panel().to_json())
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
