// The spreadsheet viewer: a small workbook made here (shared strings, a rich-text string, an inline
// string, numbers, booleans, cells and rows left out), broken workbooks, the shipped coin table, and
// the viewer's page in the stage editor.
#include "EditorWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/editor/NewBehaviourScript.h"
#include "game/editor/XlsxSheet.h"
#include "game/runtime/ConfigureManager.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>
#include <zip.h>
#include <filesystem>
#include <fstream>
#include <map>

namespace qf::test {
namespace {

// The first sheet listed points to rId7, which the relationships below list second, so picking the
// right sheet takes following r:id: "first" -> rId7 -> xl/worksheets/coins.xml.
const char* kWorkbook =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="first" sheetId="1" r:id="rId7"/><sheet name="second" sheetId="2" r:id="rId8"/></sheets></workbook>)";
// Both forms of Target appear here: rId8's is relative to xl/, while rId7's starts with a slash
// and counts from the package root, though the zip entry itself is named without that slash. The
// shared strings sit in strings.xml, a name that only this list gives.
const char* kRels =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/other.xml"/>
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/coins.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
</Relationships>)";
// Cells name these strings by index from 0. String 1 is split into two runs that must be joined to
// 金币 without the phonetic "jin"; string 2 must keep its outer blanks and turn &amp; into &.
const char* kStrings =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">
<si><t>Stage</t></si><si><r><t>金</t></r><r><rPr><b/></rPr><t>币</t></r><rPh><t>jin</t></rPh></si><si><t xml:space="preserve"> a &amp; b </t></si>
</sst>)";
// Row 2 leaves out B2, row 3 is missing altogether, row 4 has a cell without a value.
const char* kSheet =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><dimension ref="A1:C5"/><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Star3</t></is></c></row>
<row r="2"><c r="A2"><v>1</v></c><c r="C2"><v>25.9</v></c></row>
<row r="4"><c r="A4" t="b"><v>1</v></c><c r="B4" s="3"/><c r="C4" t="s"><v>2</v></c></row>
<row r="5" spans="1:3"><c r="B5" t="str"><f>A2*2</f><v>2</v></c></row>
</sheetData></worksheet>)";
// The second sheet holds a lone 9, so reading the wrong sheet cannot pass for the right one.
const char* kOther =
    R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1"><v>9</v></c></row></sheetData></worksheet>)";

// A workbook of the given parts, compressed as office programs write them.
void MakeWorkbook(const std::string& path, const std::map<std::string, std::string>& parts) {
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, text] : parts) {
        // The last argument, 0, leaves the buffer with the caller. libzip reads it only in
        // zip_close, so `parts` has to outlive that call; a temporary string here would dangle.
        zip_source_t* source = zip_source_buffer(zip, text.data(), text.size(), 0);
        ASSERT_NE(source, nullptr);
        const zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0);
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // The archive is written to disk only here, so compression and write errors show up in this
    // result and not in the calls above.
    ASSERT_EQ(zip_close(zip), 0);
}

// Each call builds a new map, so a test can drop or replace a part without touching another case.
std::map<std::string, std::string> GoodParts() {
    return {{"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kRels},
            {"xl/strings.xml", kStrings},
            {"xl/worksheets/coins.xml", kSheet},
            {"xl/worksheets/other.xml", kOther}};
}

TEST(XlsxSheet, TheFirstSheetComesWithSharedAndInlineStringsNumbersAndEmptyCells) {
    TempDir dir;
    const std::string path = dir / "small.xlsx";
    MakeWorkbook(path, GoodParts());
    XlsxSheet sheet;
    std::string error;
    ASSERT_TRUE(XlsxSheet::ReadFirstSheet(path, sheet, error)) << error;
    // Gaps are filled up to three columns: B2 is "", the absent row 3 is a whole blank row, and
    // row 5 gets cells on both sides of B5. The boolean 1 reads TRUE, and the formula cell gives
    // its stored value 2, not "A2*2".
    const std::vector<std::vector<std::string>> expected = {
        {"Stage", "金币", "Star3"}, {"1", "", "25.9"}, {"", "", ""}, {"TRUE", "", " a & b "}, {"", "2", ""}};
    EXPECT_EQ(sheet.rows, expected);
    // In the heading row three blanks and a tab precede each cell; in later rows two tabs do. An
    // empty cell still brings its tabs, so the blank row 3 is six tabs and a line end.
    EXPECT_EQ(NewBehaviourScript::SheetText(sheet),
              "   \tStage   \t金币   \tStar3\n"
              "\t\t1\t\t\t\t25.9\n"
              "\t\t\t\t\t\t\n"
              "\t\tTRUE\t\t\t\t a & b \n"
              "\t\t\t\t2\t\t\n");
}

TEST(XlsxSheet, AMissingOrBrokenWorkbookIsAnErrorNamingTheFile) {
    TempDir dir;
    // Both helpers start from the good workbook, so each case has a single fault and its message
    // can have no other cause.
    auto without = [](std::string part) {
        auto parts = GoodParts();
        parts.erase(part);
        return parts;
    };
    auto with = [](std::string part, std::string text) {
        auto parts = GoodParts();
        parts[part] = std::move(text);
        return parts;
    };
    // "<sst/>" is well-formed but empty, so A1's index 0 already fails. The "huge" case has one
    // cell, yet its reference spans 1048576 rows by 16384 columns, about 17 billion cells: the
    // limit has to act on the extent of the grid, before it is filled.
    struct Case {
        const char* name;
        std::map<std::string, std::string> parts;
        const char* reason;
    } cases[] = {
        {"no-workbook", without("xl/workbook.xml"), "it has no part xl/workbook.xml"},
        {"no-sheet", without("xl/worksheets/coins.xml"), "it has no part xl/worksheets/coins.xml"},
        {"bad-xml", with("xl/worksheets/coins.xml", "<worksheet><sheetData><row>"), "is not well-formed XML"},
        {"bad-string", with("xl/strings.xml", "<sst/>"), "names shared string \"0\", which the workbook does not have"},
        {"bad-reference", with("xl/worksheets/coins.xml", "<worksheet><sheetData><row><c r=\"1A\"/></row></sheetData></worksheet>"),
         "cell reference \"1A\""},
        {"huge", with("xl/worksheets/coins.xml", "<worksheet><sheetData><row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row></sheetData></worksheet>"),
         "more than 1000000 cells"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / (std::string(c.name) + ".xlsx");
        MakeWorkbook(path, c.parts);
        XlsxSheet sheet;
        std::string error;
        EXPECT_FALSE(XlsxSheet::ReadFirstSheet(path, sheet, error)) << c.name;
        // rfind with position 0 can match only at the start, so this checks that the message
        // begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    XlsxSheet sheet;
    std::string error;
    { std::ofstream(dir / "text.xlsx") << "Stage,Coins\n1,50\n"; }
    // A file that exists but is no zip archive and a path with no file must give different
    // messages.
    EXPECT_FALSE(XlsxSheet::ReadFirstSheet(dir / "text.xlsx", sheet, error));
    EXPECT_NE(error.find("not a workbook"), std::string::npos) << error;
    EXPECT_FALSE(XlsxSheet::ReadFirstSheet(dir / "nowhere.xlsx", sheet, error));
    EXPECT_NE(error.find("there is no such workbook"), std::string::npos) << error;
}

TEST(XlsxSheet, TheShippedCoinTableHoldsTheStageCoinList) {
    XlsxSheet sheet;
    std::string error;
    ASSERT_TRUE(XlsxSheet::ReadFirstSheet(std::string(QF_ASSETS_DIR) + "/xlsx/coin.xlsx", sheet, error)) << error;
    ASSERT_FALSE(sheet.rows.empty());
    EXPECT_EQ(sheet.rows[0], (std::vector<std::string>{"Stage", "Star1Coin", "Star2Coin", "Star3Coin"}));
    // One row per stage (the page's test below checks them against the game scene's list).
    for (size_t r = 1; r < sheet.rows.size(); ++r) EXPECT_EQ(sheet.rows[r][0], std::to_string(r));
}

using SheetPage = EditorWorld;

TEST_F(SheetPage, TheStageEditorOpensTheViewerWhichShowsAndLogsTheCoinTable) {
    ASSERT_TRUE(Click(Panel("Img_BG/BtnSheet")));
    Step();
    ASSERT_TRUE(Showing(Panel("SheetPage")));
    auto* viewer = Find(Panel("SheetPage"))->GetComponent<NewBehaviourScript>();
    ASSERT_NE(viewer, nullptr);
    // The fresh data directory has no workbook of its own, so the viewer falls back to the
    // installed one.
    EXPECT_EQ(viewer->WorkbookPath(), std::string(QF_ASSETS_DIR) + "/xlsx/coin.xlsx");
    const std::vector<Vector3>& coins = ConfigureManager::Current().StageCoinList;
    const std::string& shown = viewer->readData->text;
    EXPECT_EQ(shown.rfind("   \tStage   \tStar1Coin   \tStar2Coin   \tStar3Coin\n", 0), 0u) << shown.substr(0, 80);
    // Each row ends in one line break, so the count is the heading plus one row per entry of the
    // game's coin list.
    EXPECT_EQ(static_cast<size_t>(std::count(shown.begin(), shown.end(), '\n')), coins.size() + 1);
    // The list holds floats, and std::to_string(50.0f) would give "50.000000" where the sheet's
    // text is "50".
    auto whole = [](float v) { return std::to_string(static_cast<int>(v)); };
    // Stages count from 1 and the list from 0, so coins[2] is stage 3, with x, y and z as its one,
    // two and three star coins. The tabs before and the line end after make this match a complete
    // row.
    EXPECT_NE(shown.find("\t\t3\t\t" + whole(coins[2].x) + "\t\t" + whole(coins[2].y) + "\t\t" + whole(coins[2].z) + "\n"),
              std::string::npos);
    EXPECT_TRUE(Logged("Star3Coin"));
    ASSERT_TRUE(Click(Panel("SheetPage/Img_BG/BtnSheetClose")));
    EXPECT_FALSE(Showing(Panel("SheetPage")));
}

TEST_F(SheetPage, TheDataDirectorysWorkbookComesFirstAndABrokenOneIsAnErrorLine) {
    // An output stream does not create folders, and WriteFile reports no failure, so the folder
    // has to exist first. The workbook is in place before the click that opens the page.
    std::filesystem::create_directories(directory + "/xlsx");
    WriteFile(directory + "/xlsx/coin.xlsx", "not a zip");
    ASSERT_TRUE(Click(Panel("Img_BG/BtnSheet")));
    Step();
    auto* viewer = Find(Panel("SheetPage"))->GetComponent<NewBehaviourScript>();
    // The broken workbook is still the one chosen: being unreadable does not send the viewer back
    // to the installed table.
    EXPECT_EQ(viewer->WorkbookPath(), directory + "/xlsx/coin.xlsx");
    // The log line is the viewer's prefix followed by the reader's own "path: reason" message; the
    // page shows the reason too.
    EXPECT_TRUE(log.Contains("spreadsheet viewer: " + directory + "/xlsx/coin.xlsx: not a workbook", LogLevel::Error));
    EXPECT_NE(viewer->readData->text.find("not a workbook"), std::string::npos);
}

}  // namespace
}  // namespace qf::test
