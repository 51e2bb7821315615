#!/usr/bin/env python3
"""Lays out the luck wheel for the 768 x 1366 reference screen and writes its template
(assets/prefabs/UILuckRewardPanel.json), which the UI root holds and the game makes on first use,
and the wheel's spin curve (assets/curves/LuckWheelSpin.json).

The wheel's six sectors follow the prizes' order: sector a is centred a x 60 degrees
counter-clockwise from the pointer at the top, so that a spin ending at -60a degrees (plus whole
turns) stops on prize a. Built with the shared kit (tools/ui_kit.py); run it again after changing it:

    tools/make_luck_wheel.py [assets folder]
"""
import os

from asset_files import assets_folder, write_json, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

FACE = 560  # the wheel's face in reference units (its sprite is 600 pixels for a radius of 300)
RIM = round(FACE * 680 / 600)  # the rim's sprite is 680 pixels across, laid around the face

# By sector: the icon and the caption (bow 5, 1 diamond, 2000 coins, arrow 1006, 2 diamonds, 500 coins).
PRIZES = [("icon_bow", "BOW"), ("diamond", "x1"), ("coin", "2000"), ("icon_arrows", "ARROW"), ("diamond", "x2"),
          ("coin", "500")]


# ---- the spin curve --------------------------------------------------------------------------------

# The authored keys (normalised time, share of the final angle, slope): a quick wind-up, a fast run
# of several turns, then a long slow-down that creeps onto the prize. Sampled densely into the
# curve file, which the game reads linearly between its keys.
SPIN_KEYS = [(0.0, 0.0, 0.0), (0.06, 0.07, 2.3), (0.4, 0.7, 1.35), (0.75, 0.955, 0.33), (1.0, 1.0, 0.0)]
SAMPLES = 100


def hermite(keys, t):
    for (t0, v0, m0), (t1, v1, m1) in zip(keys, keys[1:]):
        if t <= t1:
            h = t1 - t0
            s = (t - t0) / h
            s2, s3 = s * s, s * s * s
            return ((2 * s3 - 3 * s2 + 1) * v0 + (s3 - 2 * s2 + s) * h * m0 + (-2 * s3 + 3 * s2) * v1
                    + (s3 - s2) * h * m1)
    return keys[-1][1]


def spin_curve():
    keys = []
    for i in range(SAMPLES + 1):
        t = i / SAMPLES
        keys.append({"time": round(t, 4), "value": round(hermite(SPIN_KEYS, t), 5)})
    values = [k["value"] for k in keys]
    assert values[0] == 0 and values[-1] == 1, "the spin must start at rest and end on the prize"
    assert all(b >= a for a, b in zip(values, values[1:])), "the wheel must never turn back"
    return {"keys": keys}


# ---- the panel --------------------------------------------------------------------------------------

def wheel():
    group = Node("Ga_Wheel", at(0, 10, RIM, RIM))
    group.add(picture("Img_Glow", "glow", 0, 0, RIM + 160, RIM + 160, color=[1, 0.85, 0.45, 0.8]))
    group.add(picture("Img_Rim", "wheel_rim", 0, 0, RIM, RIM))
    face = group.add(Node("m_Rotate", at(0, 0, FACE, FACE), [image("wheel_face")]))
    light = face.add(Node("m_Light", at(0, 0, FACE / 2, FACE / 2, pivot=(0.5, 0)), [image("wheel_light")],
                          active=False))
    for a, (icon, caption) in enumerate(PRIZES):
        sector = face.add(Node("Prize%d" % a, at(0, 0, FACE, FACE, euler=[0, 0, 60 * a])))
        sector.add(picture("Img_Icon", icon, 0, 180, 92, 92))
        sector.add(Node("Txt_Prize", at(0, 112, 170, 48),
                        text(caption, 30, WHITE, bold=True, overflow=True, outline=(OUTLINE_DARK, [2, -2]))))
    group.add(picture("Img_Hub", "wheel_hub", 0, 0, 140, 140))
    group.add(picture("Img_Pointer", "wheel_pointer", 0, FACE / 2 + 28, 92, 120))
    return group, face, light


def luck_panel():
    root = Node("UILuckRewardPanel", stretch(), [on_top(ORDER_POPUP)])
    root.add(dim("Img_Dim", active=True))
    body = root.add(Node("m_effect", at(0, 0, 720, 1220)))
    body.add(picture("Img_Rays", "rays", 0, 10, 980, 980, color=[1, 0.88, 0.5, 0.7]))

    ribbon = body.add(Node("Img_Ribbon", at(0, 545, 560, 124), [image("ribbon", None, SLICED)]))
    ribbon.add(Node("Txt_Title", at(0, 12, 430, 80),
                    text("LUCKY SPIN", 54, WHITE, bold=True, outline=([0.35, 0.05, 0.02, 1], [3, -3]))))
    close = body.add(close_button("m_ButClose", 318, 545))

    ticker = body.add(Node("Ga_Ticker", at(0, 440, 560, 58),
                           [image("panel_dark", [1, 1, 1, 0.85], SLICED), {"type": "RectMask2D"}]))
    messg = ticker.add(Node("m_Messg", at(490, 0, 560, 50, pivot=(0, 0.5)),
                            text("", 22, GOLD, align=LEFT, bold=True, overflow=True)))

    group, face, light = wheel()
    body.add(group)

    count = body.add(Node("m_countText", at(0, -378, 500, 46),
                          text("Spins left: 0", 32, WHITE, bold=True, outline=(OUTLINE_DARK, [2, -2]))))
    free = body.add(button("m_ButSpin2", 0, -470, 430, 124, "button_green", "FREE SPIN", size=48, active=False))
    video = body.add(button("m_ButSpin1", 0, -470, 430, 124, "button_orange", "SPIN", size=48, icon="icon_video",
                            caption_name="m_spinText", active=False))
    body.add(label("Txt_Hint", "One free spin every day!", 0, -565, 600, 40, size=SMALL, color=[1, 1, 1, 0.85],
                   outline=(OUTLINE_DARK, [1, -1])))

    root.components.append({
        "type": "UILuckRewardPanel", "m_Rotate": face.ref(), "m_Light": light.ref(), "m_ButSpin1": video.ref(),
        "m_spinText": video["m_spinText"].ref(), "m_ButSpin2": free.ref(), "m_ButClose": close.ref(),
        "m_countText": count.ref(), "m_Curve": "LuckWheelSpin", "m_effect": body.ref(), "m_Messg": messg.ref()})
    return root


def write(path, data, template=True):
    (write_template if template else write_json)(path, data)
    print(os.path.relpath(path, ASSETS))


def main():
    write(os.path.join(ASSETS, "prefabs", "UILuckRewardPanel.json"), luck_panel().to_json())
    write(os.path.join(ASSETS, "curves", "LuckWheelSpin.json"), spin_curve(), template=False)


if __name__ == "__main__":
    main()
