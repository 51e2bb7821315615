/*
 * Reads a workbook's first sheet once at start, logs its cells and shows them as tab-separated
 * text, or shows the read error instead.
 */
#include "game/editor/NewBehaviourScript.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/editor/XlsxSheet.h"
#include "game/runtime/GameFolders.h"

namespace qf {

QF_REGISTER_COMPONENT(NewBehaviourScript);

std::string NewBehaviourScript::WorkbookPath() const { return GameFolders::Locate(WorkbookFile); }

std::string NewBehaviourScript::SheetText(const XlsxSheet& sheet) {
    std::string out;
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        for (const std::string& cell : sheet.rows[r]) {
            // The separator goes before each cell, so a first row of A and B becomes three blanks,
            // a tab, A, three blanks, a tab, B.
            out += r == 0 ? "   \t" : "\t\t";
            out += cell;
        }
        out += '\n';
    }
    return out;
}

void NewBehaviourScript::Start() {
    const std::string path = WorkbookPath();
    XlsxSheet sheet;
    std::string error;
    if (!XlsxSheet::ReadFirstSheet(path, sheet, error)) {
        Log::Error("spreadsheet viewer: " + error);
        // An error replaces the text in the panel, whereas a sheet that was read is appended to
        // what stands there.
        if (Text* t = readData.get()) t->text = error;
        return;
    }
    for (const auto& row : sheet.rows)
        for (const std::string& cell : row) Log::Info(cell);
    if (Text* t = readData.get()) t->text += SheetText(sheet);
}

void NewBehaviourScript::Reflect(FieldVisitor& v) {
    v.Field("readData", readData);
    v.Field("WorkbookFile", WorkbookFile);
    v.Method("WorkbookPath", this, &NewBehaviourScript::WorkbookPath);
}

}  // namespace qf
