#!/usr/bin/env python3
"""Lays out the notice that progress cannot be saved for the 768 x 1366 reference screen and writes
it as a template (assets/prefabs/UISaveNoticePanel.json), which the UI root places: a small card at
the top of the screen, above every panel, that touches pass through (nothing in it is a raycast
target), with a title and a message of two lines. Its component, UISaveNoticePanel, shows the card
when saving fails and when it works again.

Built with the shared kit (tools/ui_kit.py); run it again after changing it:

    tools/make_save_notice.py [assets folder]
"""
import os

from asset_files import assets_folder, write_template
from ui_kit import *  # noqa: F401,F403

ASSETS = assets_folder()


def save_notice():
    root = Node("UISaveNoticePanel", stretch(), [on_top(ORDER_NOTICE)])
    notice = root.add(Node("Ga_Notice", at(0, -40, 700, 176, anchor=(0.5, 1), pivot=(0.5, 1)),
                           [image("panel_dark", None, SLICED)], active=False))
    title = notice.add(Node("Txt_Title", at(0, 42, 640, 56), text("Progress not saved", 36, GOLD, bold=True)))
    message = notice.add(Node("Txt_Message", at(0, -36, 640, 84),
                              text("The save file is in use by another program.\n"
                                   "Your progress is kept and saved as soon as possible.", SMALL, WHITE)))
    root.components.append({"type": "UISaveNoticePanel", "Ga_Notice": notice.ref(), "Txt_Title": title.ref(),
                            "Txt_Message": message.ref(), "ShowSeconds": 8, "SavedSeconds": 4})
    return root


def main():
    path = os.path.join(ASSETS, "prefabs", "UISaveNoticePanel.json")
    write_template(path, save_notice().to_json())
    print(os.path.relpath(path, ASSETS))


if __name__ == "__main__":
    main()
