#!/usr/bin/env python3
"""Lays out the stage editor's panel for the 768 x 1366 reference screen and writes it as the template
assets/prefabs/UIStageEditPanel.json, which the UI root places (tools/make_match_ui.py).

The panel is a card along the top of the screen, so the range stays in view below it (the track
editor draws there): the title (where messages show), the ten fields of a stage record, Load, Save and
Create, the track row (speed, walking mode, what the track holds), the stage folder, Close, and the
Sheet button, which opens the spreadsheet viewer's page over the whole screen.

    tools/make_stage_editor.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()

# Above the match panels, the title screen and the offers (ui_kit's ORDER_OFFER), below the developer
# panel, the busy overlay and the flash.
ORDER_EDITOR = ORDER_OFFER + 2

FIELDS = ["StageID", "StageType", "ArrowNumber", "Star1", "Star2", "Star3", "WindForce", "WindDirection",
          "TimeLimit", "StageMap"]
CARD_W, CARD_H = 752, 700
ROW_TOP, ROW_STEP = 235, 70


def input_field(name, x, y, w, h, placeholder="", limit=12):
    field = Node(name, at(x, y, w, h), [image("panel", None, SLICED, raycast=True)])
    field.add(Node("Text", stretch(14, 4, 14, 4), text("", SMALL + 2, INK, align=LEFT, overflow=True)))
    # The placeholder names the field; a long name shrinks to the field's width.
    hint = field.add(Node("Placeholder", stretch(14, 4, 14, 4), text(placeholder, SMALL, [0.32, 0.4, 0.48, 0.7],
                                                                    align=LEFT, overflow=True)))
    hint.components[0].update({"resizeTextForBestFit": True, "resizeTextMinSize": 12, "resizeTextMaxSize": SMALL})
    field.components.append({"type": "InputField", "textComponent": field["Text"].ref(),
                             "placeholder": field["Placeholder"].ref(), "characterLimit": limit,
                             "caretColor": INK})
    return field


def small_label(name, value, x, y, w, h, size=SMALL, color=WHITE, align=LEFT):
    return Node(name, at(x, y, w, h), text(value, size, color, align=align))


def sheet_page():
    page = dim("SheetPage", components=[on_top(ORDER_EDITOR + 1)])
    bg = page.add(card("Img_BG", 0, 0, 720, 1180, dark=True))
    bg.add(label("Txt_Title", "xlsx/coin.xlsx", 0, 545, 560, 60, size=HEADING, bold=True, color=GOLD))
    bg.add(close_button("BtnSheetClose", 316, 548, 72))
    view = bg.add(Node("Viewport", at(0, -30, 660, 1060), [image("white", [0, 0, 0, 0.25], raycast=True),
                                                           {"type": "RectMask2D"}]))
    # The table's text grows to its own size and scrolls both ways inside the viewport.
    content = view.add(Node("readData", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                         "sizeDelta": [636, 0], "anchoredPosition": [12, -12]},
                            text("", SMALL - 2, WHITE, align=0, overflow=True)))
    content.components.append({"type": "ContentSizeFitter", "horizontalFit": 2, "verticalFit": 2})
    view.components.append({"type": "ScrollRect", "content": content.ref(), "viewport": view.ref(),
                            "movementType": 2})
    page.components.append({"type": "NewBehaviourScript", "readData": content.ref()})
    return page


def panel():
    # The panel's own invisible picture covers the screen: taps on the range reach the track editor,
    # not what lies below the editor (the title, the menus).
    root = Node("UIStageEditPanel", stretch(), [image("white", [0, 0, 0, 0], raycast=True), on_top(ORDER_EDITOR)],
                active=False)
    top = root.add(Node("Img_BG", at(0, -8, CARD_W, CARD_H, anchor=(0.5, 1), pivot=(0.5, 1)),
                        [image("panel_dark", [1, 1, 1, 0.9], SLICED, raycast=True)]))
    # The card's children are placed from its centre.
    top.add(Node("Txt_Title", at(0, 305, 600, 64), text("StageEditor", HEADING, GOLD, bold=True) +
                 [{"type": "Outline", "effectColor": OUTLINE_DARK, "effectDistance": [2, -2]}]))
    top["Txt_Title"].components[0].update({"resizeTextForBestFit": True, "resizeTextMinSize": 16,
                                           "resizeTextMaxSize": HEADING})
    top.add(close_button("BtnClose", 336, 305, 64))
    fields = []
    for k, name in enumerate(FIELDS):
        column, row = k % 2, k // 2
        cx = -186 if column == 0 else 186
        y = ROW_TOP - row * ROW_STEP
        top.add(small_label("Lbl_" + name, name, cx - 92, y, 170, 44))
        fields.append(top.add(input_field("Input_" + name, cx + 92, y, 172, 56, name)))
    top.add(button("BtnLoad", -240, -125, 210, 72, "button_blue", "Load"))
    top.add(button("BtnSave", 0, -125, 210, 72, "button_green", "Save"))
    top.add(button("BtnCreate", 240, -125, 210, 72, "button_orange", "Create"))
    top.add(small_label("Lbl_TrackSpeed", "Track speed", -300, -205, 140, 44, size=SMALL - 2))
    speed = top.add(input_field("Input_TrackSpeed", -165, -205, 120, 56, "2", limit=8))
    go_back = top.add(button("BtnTrackGoBack", 40, -205, 250, 60, "button_blue", "Circuit", size=SMALL + 2,
                             caption_name="Txt_TrackGoBack"))
    top.add(button("BtnSheet", 270, -205, 170, 60, "button_grey", "Sheet", size=SMALL + 2))
    top.add(Node("Txt_TrackInfo", at(0, -264, 720, 54), text("", SMALL - 4, [1, 1, 1, 0.85], align=LEFT)))
    folder = top.add(Node("Txt_Folder", at(0, -318, 720, 44), text("", SMALL - 4, [0.62, 0.83, 1, 0.9], align=LEFT)))
    folder.components[0].update({"resizeTextForBestFit": True, "resizeTextMinSize": 10, "resizeTextMaxSize": SMALL - 4})
    page = root.add(sheet_page())
    root.components.append({
        "type": "StageEditManager", "Txt_Title": top["Txt_Title"].ref(), "Input_Text": [f.ref() for f in fields],
        "BtnLoad": top["BtnLoad"].ref(), "BtnSave": top["BtnSave"].ref(), "BtnCreate": top["BtnCreate"].ref(),
        "BtnSheet": top["BtnSheet"].ref(), "BtnSheetClose": page["BtnSheetClose"].ref(), "Ga_SheetPage": page.ref(),
        "BtnClose": top["BtnClose"].ref(), "Txt_Folder": top["Txt_Folder"].ref()})
    root.components.append({
        "type": "TrackEditManager", "TrueTrackPrefab": {"prefab": "Track_1"}, "Target": {"prefab": "TrackPreview"},
        "Input_TrackSpeed": speed.ref(), "BtnTrackGoBack": go_back.ref(),
        "Txt_TrackGoBack": go_back["Txt_TrackGoBack"].ref(), "Txt_TrackInfo": top["Txt_TrackInfo"].ref()})
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UIStageEditPanel.json")
    write_template(path, panel().to_json())
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
