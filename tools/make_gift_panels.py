#!/usr/bin/env python3
"""Lays out the two pop-ups of progression moments for the 768 x 1366 reference screen and writes
them as templates, which the UI root holds and the game makes on first use:

- the bow gift panel (assets/prefabs/UIGotBowPanel.json): the trial bow, bow 3 after mission 5 and
  the first-login gift, with the bow turning in its 3D preview and its name as text;
- the unlock notice (assets/prefabs/UIUnLockPanel.json): new equipment in the locker, with GO.

Built with the shared kit (tools/ui_kit.py); run it again after changing it:

    tools/make_gift_panels.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()
WARM = [1, 0.88, 0.5, 0.85]


def title_ribbon(name, value, y, width=500):
    ribbon = Node("Img_Ribbon", at(0, y, width, 124), [image("ribbon", None, SLICED)])
    ribbon.add(Node(name, at(0, 12, width - 90, 80),
                    text(value, 40, WHITE, bold=True, outline=([0.35, 0.05, 0.02, 1], [3, -3]))))
    return ribbon


def gift_panel():
    root = Node("UIGotBowPanel", stretch(), [on_top(ORDER_POPUP)])
    bg = root.add(dim("m_Bg", active=True))
    body = root.add(Node("m_Effct", at(0, 30, 660, 980)))
    body.add(picture("Img_Rays", "rays", 0, 190, 900, 900, color=WARM))
    card_node = body.add(card("Img_Card", 0, -20, 600, 760))
    body.add(title_ribbon("m_Title", "Congratulations!", 372))

    card_node.add(picture("Img_Glow", "glow", 0, 195, 470, 470, color=[1, 0.9, 0.55, 0.95]))
    icon = card_node.add(picture("m_bowIcon", "icon_bow", 0, 195, 300, 300))
    # The preview starts see-through: the panel shows it, and hides the stand-in icon, once it draws.
    preview = card_node.add(model_preview("m_3DBow", 0, 195, 420, 420))
    preview.components[0]["color"] = [1, 1, 1, 0]
    ename = card_node.add(Node("m_Ename", at(0, -55, 560, 74),
                               text("Recurve Bow", 50, INK, bold=True), active=False))
    watch_text = card_node.add(Node("m_watchTest", at(0, -60, 560, 110),
                                    text("You can try the Legend Bow\nfor free for 30 minutes.", 32, INK_SOFT)))
    bow2 = card_node.add(Node("m_bow2", at(0, -55, 560, 70), active=False))
    bow2.add(picture("Img_Clock", "clock", -228, 0, 52, 52))
    countdown = bow2.add(Node("m_bow2Test", at(40, 2, 460, 60),
                              text("Claim for free in 24:00:00", 30, INK_SOFT, align=LEFT, bold=True)))

    equip = card_node.add(button("m_butEquip", 0, -215, 380, 116, "button_green", "EQUIP", size=44,
                                 caption_name="m_butText", active=False))
    watch = card_node.add(button("m_butWatch", 0, -215, 380, 116, "button_orange", "TRY IT", size=44,
                                 icon="icon_video"))
    watch["Icon"].name = "m_watch"
    close = card_node.add(close_button("m_butClose", 292, 372))

    message = card_node.add(Node("m_messg", at(0, -318, 440, 72), [image("panel_dark", None, SLICED)], active=False))
    message.add(picture("Img_Tick", "icon_tick", -150, 2, 56, 56))
    message.add(Node("Txt_Message", at(30, 2, 330, 60), text("EQUIPPED!", 36, GREEN, bold=True,
                                                              outline=(OUTLINE_DARK, [2, -2]))))

    root.components.append({
        "type": "UIGotBowPanel", "m_Bg": bg.ref(), "m_Effct": body.ref(), "m_butEquip": equip.ref(),
        "m_butText": equip["m_butText"].ref(), "m_butWatch": watch.ref(), "m_watch": watch["m_watch"].ref(),
        "m_butClose": close.ref(), "m_Title": body["m_Title"].ref(), "m_Ename": ename.ref(),
        "m_watchTest": watch_text.ref(), "m_3DBow": preview.ref(), "m_bowIcon": icon.ref(),
        "m_messg": message.ref(), "m_bow2": bow2.ref(), "m_bow2Test": countdown.ref()})
    return root


def unlock_panel():
    root = Node("UIUnLockPanel", stretch(), [on_top(ORDER_POPUP)])
    root.add(dim("Img_Dim", active=True))
    body = root.add(Node("m_effect", at(0, 20, 620, 760)))
    body.add(picture("Img_Rays", "rays", 0, 150, 820, 820, color=WARM))
    card_node = body.add(card("Img_Card", 0, -20, 600, 680))
    body.add(title_ribbon("Txt_Title", "NEW GEAR!", 330))

    card_node.add(picture("Img_Glow", "glow", 0, 150, 380, 380, color=[1, 0.9, 0.55, 0.95]))
    card_node.add(picture("Img_Bow", "icon_bow", -30, 150, 250, 250))
    card_node.add(picture("Img_Arrows", "icon_arrows", 95, 90, 120, 120))
    card_node.add(picture("Img_Star", "star_filled", -120, 235, 60, 60))
    card_node.add(label("Txt_Info", "New bows, arrows and scopes\nare waiting in the locker!", 0, -55, 540, 110,
                        size=32, color=INK_SOFT))
    go = card_node.add(button("m_butGo", 0, -205, 360, 116, "button_green", "GO", size=48))
    close = card_node.add(close_button("m_butColse", 292, 332))
    root.components.append({"type": "UIUnLockPanel", "m_effect": body.ref(), "m_butColse": close.ref(),
                            "m_butGo": go.ref()})
    return root


def write(path, data):
    write_template(path, data)
    print(os.path.relpath(path, ASSETS))


def main():
    write(os.path.join(ASSETS, "prefabs", "UIGotBowPanel.json"), gift_panel().to_json())
    write(os.path.join(ASSETS, "prefabs", "UIUnLockPanel.json"), unlock_panel().to_json())


if __name__ == "__main__":
    main()
