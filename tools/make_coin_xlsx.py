#!/usr/bin/env python3
"""Writes assets/xlsx/coin.xlsx, the per-stage coin table as a workbook for the stage editor's
spreadsheet viewer: one sheet "coin" with a heading row (Stage, Star1Coin, Star2Coin, Star3Coin) and
one row per stage, from the tuning values' StageCoinList as the game scene sets it
(assets/scenes/GameScene.json, ConfigureManager). Run it again when that list changes.

Only Python's own zipfile and XML text are used; the archive is stored without compression and with
fixed dates, so the same table always gives the same bytes (tools/check_generated.py compares them).

    tools/make_coin_xlsx.py [assets folder]
"""
import json
import os
import zipfile
from xml.sax.saxutils import escape

from asset_files import REPOSITORY, assets_folder

SCENE = os.path.join(REPOSITORY, "assets", "scenes", "GameScene.json")
HEADINGS = ["Stage", "Star1Coin", "Star2Coin", "Star3Coin"]
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PACKAGE_RELS = "http://schemas.openxmlformats.org/package/2006/relationships"


def stage_coins():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    for obj in scene["objects"]:
        for component in obj.get("components", []):
            if component.get("type") == "ConfigureManager":
                return component["StageCoinList"]
    raise SystemExit("%s: no ConfigureManager with a StageCoinList" % SCENE)


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def number(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def sheet_xml(rows):
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
           '<worksheet xmlns="%s" xmlns:r="%s"><sheetData>' % (MAIN, RELS)]
    for r, row in enumerate(rows, 1):
        out.append('<row r="%d">' % r)
        for c, (kind, value) in enumerate(row):
            ref = "%s%d" % (column(c), r)
            if kind == "s":
                out.append('<c r="%s" t="s"><v>%d</v></c>' % (ref, value))
            else:
                out.append('<c r="%s"><v>%s</v></c>' % (ref, value))
        out.append("</row>")
    out.append("</sheetData></worksheet>")
    return "".join(out)


def workbook_parts(coins):
    strings = list(HEADINGS)
    rows = [[("s", i) for i in range(len(HEADINGS))]]
    for stage, stars in enumerate(coins, 1):
        rows.append([("n", str(stage))] + [("n", number(v)) for v in stars])
    shared = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n',
              '<sst xmlns="%s" count="%d" uniqueCount="%d">' % (MAIN, len(strings), len(strings))]
    shared += ["<si><t>%s</t></si>" % escape(s) for s in strings]
    shared.append("</sst>")
    return [
        ("[Content_Types].xml",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
         '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
         '<Default Extension="xml" ContentType="application/xml"/>'
         '<Override PartName="/xl/workbook.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
         '<Override PartName="/xl/worksheets/sheet1.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
         '<Override PartName="/xl/sharedStrings.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
         '<Override PartName="/xl/styles.xml" '
         'ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
         '</Types>'),
        ("_rels/.rels",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/>'
         '</Relationships>' % (PACKAGE_RELS, RELS)),
        ("xl/workbook.xml",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="coin" sheetId="1" r:id="rId1"/></sheets>'
         '</workbook>' % (MAIN, RELS)),
        ("xl/_rels/workbook.xml.rels",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<Relationships xmlns="%s">'
         '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
         '<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
         '<Relationship Id="rId3" Type="%s/styles" Target="styles.xml"/>'
         '</Relationships>' % (PACKAGE_RELS, RELS, RELS, RELS)),
        ("xl/styles.xml",
         '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
         '<styleSheet xmlns="%s"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
         '<fills count="1"><fill><patternFill patternType="none"/></fill></fills>'
         '<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>'
         '<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>'
         '<cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs>'
         '</styleSheet>' % MAIN),
        ("xl/sharedStrings.xml", "".join(shared)),
        ("xl/worksheets/sheet1.xml", sheet_xml(rows)),
    ]


def main():
    path = os.path.join(assets_folder(), "xlsx", "coin.xlsx")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        for name, text in workbook_parts(stage_coins()):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED
            info.create_system = 0
            info.external_attr = 0
            archive.writestr(info, text.encode("utf-8"))
    print(os.path.relpath(path, assets_folder()))


if __name__ == "__main__":
    main()
