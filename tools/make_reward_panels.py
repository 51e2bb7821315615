#!/usr/bin/env python3
"""Lays out the reward panels for the 768 x 1366 reference screen and writes their templates, which
the UI root places or makes on demand (tools/make_match_ui.py):

- assets/prefabs/UIDoubleRewardPanel.json: the common reward panel (an icon and "X<amount>", or an
  equipment's preview and name; OK, and the double button of the sign-in reward);
- assets/prefabs/UISignInPanel.json: the seven-day sign-in calendar;
- assets/prefabs/UISubActivePanel.json: the daily supply claim with its countdown.

Built with the shared kit (tools/ui_kit.py); run the script again after changing it:

    tools/make_reward_panels.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

# What each sign-in day pays, as its cell shows it: (icon, amount text).
SIGN_IN_DAYS = [("coin", "1000"), ("diamond", "5"), ("energy", "3"), ("coins_few", "1500"), ("diamond", "10"),
                ("energy", "3")]
SIGN_IN_PRIZE = ("icon_arrows", "Steel Arrow")


def best_fit(components, smallest):
    components[0].update({"horizontalOverflow": OVERFLOW, "resizeTextForBestFit": True,
                          "resizeTextMinSize": smallest, "resizeTextMaxSize": components[0]["fontSize"]})
    return components


def title_ribbon(parent, caption, y, width=520):
    parent.add(picture("Img_Ribbon", "ribbon", 0, y, width, 108))
    parent.add(Node("Txt_Title", at(0, y + 10, width - 140, 72),
                    best_fit(text(caption, 44, WHITE, bold=True, outline=(OUTLINE_DARK, [3, -3])), 26)))


def top_stretch(w, h, y=0):
    """A rect pinned to its parent's top edge, centred."""
    return {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 0.5], "sizeDelta": [w, h],
            "anchoredPosition": [0, y]}


# ---- the common reward panel ------------------------------------------------------------------------

def reward_panel():
    root = Node("UIDoubleRewardPanel", stretch())
    ga = root.add(Node("This_Ga", stretch(), [image("white", [0, 0, 0, 0.85], raycast=True), on_top(ORDER_REWARD)],
                       active=False))
    ga.add(picture("Img_Rays", "rays", 0, 140, 820, 820, color=[1, 0.92, 0.6, 0.75]))
    particle = ga.add(picture("particle", "glow_gold", 0, 140, 520, 520))
    title_ribbon(ga, "YOU GOT", 470)
    row = ga.add(Node("Row_Amount", at(0, 60, 600, 520)))
    icon = row.add(Node("rewardImage", at(0, 90, 240, 240), [image("coin", preserveAspect=True)]))
    num = row.add(Node("_num", at(0, -120, 560, 110),
                       best_fit(text("X0", 84, GOLD, bold=True, outline=([0.35, 0.18, 0, 1], [4, -4]))
                                + [{"type": "Shadow", "effectColor": [0, 0, 0, 0.4], "effectDistance": [5, -6]}], 40)))
    holder = ga.add(Node("Holder_3D", at(0, 60, 600, 520), active=False))
    holder.add(picture("Img_Back", "glow_gold", 0, 90, 420, 420))
    kind = holder.add(Node("m_3dBowIcon", at(0, 90, 240, 240), [image("icon_bow", preserveAspect=True)]))
    # The kind's icon stands in until the turning model's picture is ready.
    bow = holder.add(model_preview("m_3dBow", 0, 90, 360, 360))
    name = holder.add(Node("m_3dBowName", at(0, -120, 600, 90),
                           best_fit(text("", 60, GOLD, bold=True, outline=([0.35, 0.18, 0, 1], [3, -3])), 30)))
    buttons = ga.add(Node("Buttons", at(0, -330, 700, 130), [{"type": "HorizontalLayoutGroup",
                                                             "childAlignment": CENTER, "spacing": 40}]))
    double = buttons.add(button("butDouble", 0, 0, 300, 112, "button_orange", "x2", size=44, icon="icon_video"))
    ok = buttons.add(button("butOk", 0, 0, 300, 112, "button_green", "OK", size=44))
    root.components.append({"type": "UIDoubleRewardPanel", "This_Ga": ga.ref(), "butDouble": double.ref(),
                            "butOk": ok.ref(), "_num": num.ref(), "rewardImage": icon.ref(), "m_3dBow": bow.ref(),
                            "m_3dBowName": name.ref(), "m_3dBowIcon": kind.ref(),
                            "equipIcons": ["icon_bow", "icon_arrows", "icon_steady", "icon_bow"], "particle": particle.ref(),
                            "parTex": ["glow_blue", "glow_gold", "glow_green", "glow_gold", "glow_blue"]})
    return root


# ---- the sign-in calendar ---------------------------------------------------------------------------

def day_cell(index, x, y, w, h, icon, amount, wide=False):
    cell = Node("Day%d" % (index + 1), at(x, y, w, h), [image("panel", "#e3f1ff", SLICED, raycast=True),
                                                        {"type": "Button"}, {"type": "ButPressedEffect"}])
    if wide:
        cell.add(picture("Img_Glow", "glow_gold", -190, 0, 220, 220))
        cell.add(picture("Icon", icon, -190, 0, 140, 140))
        cell.add(label("Txt_Day", "DAY %d" % (index + 1), 70, 44, 340, 46, size=30, color=INK_SOFT, bold=True))
        cell.add(Node("Txt_Amount", at(70, -10, 340, 60), best_fit(text(amount, 44, INK, bold=True), 24)))
        cell.add(Node("Txt_Prize", at(70, -58, 360, 36), best_fit(text("A new arrow for your quiver", 24, INK_SOFT), 16)))
    else:
        cell.add(label("Txt_Day", "DAY %d" % (index + 1), 0, h / 2 - 32, w - 20, 40, size=26, color=INK_SOFT, bold=True))
        cell.add(picture("Icon", icon, 0, 4, 96, 96))
        cell.add(Node("Txt_Amount", at(0, -h / 2 + 36, w - 24, 48), best_fit(text(amount, 34, INK, bold=True), 20)))
    taken = cell.add(Node("Img_Taken", stretch(4, 4, 4, 4), [image("panel", [1, 1, 1, 0.6], SLICED)], active=False))
    taken.add(picture("Img_Stamp", "stamp_taken", 0, 0, 96, 96))
    return cell, taken


def sign_in_panel():
    root = Node("UISignInPanel", stretch(), [on_top(ORDER_POPUP)])
    root.add(Node("Img_Dim", stretch(), [image("white", DIM, raycast=True)]))
    body = root.add(Node("m_Ga", at(0, -10, 700, 1000)))
    body.add(card("Img_BG", 0, 0, 700, 1000))
    title_ribbon(body, "DAILY SIGN-IN", 490)
    body.add(label("Txt_Info", "A reward every day you play!", 0, 400, 600, 46, size=30, color=INK_SOFT, bold=True))
    days, marks = [], []
    w, h = 196, 232
    for k, (icon, amount) in enumerate(SIGN_IN_DAYS):
        x = (k % 3 - 1) * 214
        y = 240 if k < 3 else -10
        cell, taken = day_cell(k, x, y, w, h, icon, amount)
        days.append(body.add(cell))
        marks.append(taken)
    cell, taken = day_cell(6, 0, -262, 624, 220, *SIGN_IN_PRIZE, wide=True)
    days.append(body.add(cell))
    marks.append(taken)
    select = body.add(Node("m_select", stretch(-10, -10, -10, -10), [image("frame_gold", None, SLICED)], active=False))
    tag = select.add(Node("Img_Today", top_stretch(150, 44, 4), [image("button_orange", None, SLICED)]))
    tag.add(Node("Txt_Today", stretch(0, 2, 0, 0), text("TODAY", 26, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2]))))
    body.add(label("Txt_Hint", "Tap today's reward to claim it", 0, -428, 600, 44, size=28, color=INK_SOFT))
    close = body.add(close_button("m_butClose", 318, 470))
    root.components.append({"type": "UISignInPanel", "m_Ga": body.ref(), "m_signDays": [d.ref() for d in days],
                            "m_signIn": [m.ref() for m in marks], "m_select": select.ref(), "m_butClose": close.ref()})
    return root


# ---- the daily supply ----------------------------------------------------------------------------------

def supply_item(name, x, icon, amount):
    item = Node(name, at(x, 0, 170, 150), [image("panel", "#e3f1ff", SLICED)])
    item.add(picture("Icon", icon, 0, 22, 80, 80))
    item.add(Node("Txt_Amount", at(0, -44, 150, 44), best_fit(text(amount, 32, INK, bold=True), 18)))
    return item


def supply_panel():
    root = Node("UISubActivePanel", stretch(), [on_top(ORDER_POPUP)])
    root.add(Node("Img_Dim", stretch(), [image("white", DIM, raycast=True)]))
    bg = root.add(card("Img_BG", 0, 0, 640, 760))
    title_ribbon(bg, "DAILY SUPPLY", 370)
    bg.add(picture("Img_Glow", "glow_gold", 0, 170, 360, 360))
    bg.add(picture("Img_Chest", "chest", 0, 170, 240, 240))
    items = bg.add(Node("Items", at(0, -50, 600, 150)))
    items.add(supply_item("Item_Energy", -190, "energy", "+1"))
    items.add(supply_item("Item_Coins", 0, "coins_pile", "+60000"))
    items.add(supply_item("Item_Diamonds", 190, "diamond", "+20"))
    bg.add(label("Txt_Info", "Free every 24 hours", 0, -160, 560, 40, size=28, color=INK_SOFT))
    claim = bg.add(button("But_Raward", 0, -265, 380, 112, "button_green", "CLAIM", size=42))
    wait = bg.add(button("But_UnRaward", 0, -265, 380, 112, "button_grey", None, active=False))
    wait.add(Node("Txt_Next", at(0, 24, 340, 34), text("NEXT SUPPLY IN", 24, INK_SOFT, bold=True)))
    timer = wait.add(Node("Text_rawardTime", at(0, -14, 340, 50), text("", 40, INK, bold=True)))
    close = bg.add(close_button("But_Close", 300, 360))
    root.components.append({"type": "UISubActivePanel", "But_Raward": claim.ref(), "But_UnRaward": wait.ref(),
                            "But_Close": close.ref(), "Text_rawardTime": timer.ref()})
    return root


def write(path, data):
    write_template(path, data)
    print(os.path.relpath(path, ASSETS))


def main():
    write(os.path.join(ASSETS, "prefabs", "UIDoubleRewardPanel.json"), reward_panel().to_json())
    write(os.path.join(ASSETS, "prefabs", "UISignInPanel.json"), sign_in_panel().to_json())
    write(os.path.join(ASSETS, "prefabs", "UISubActivePanel.json"), supply_panel().to_json())


if __name__ == "__main__":
    main()
