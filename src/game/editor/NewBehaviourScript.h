#pragma once
// The spreadsheet viewer, for checking table data: on its first frame it reads the first sheet of
// the workbook data folder + "/xlsx/coin.xlsx" (the player's data directory's copy when there is
// one, else the installed one) and, for every row and every column, logs the cell's text and
// appends it to `readData`, after three blanks and a TAB in the first row and two TABs in the
// later ones; each row ends with a line feed. A missing or broken workbook is an error line, which
// `readData` shows too.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>

namespace qf {

class Text;
struct XlsxSheet;

class NewBehaviourScript : public Component {
    QF_COMPONENT(NewBehaviourScript)
public:
    Ref<Text> readData;
    std::string WorkbookFile = "xlsx/coin.xlsx";  // under the data folder

    // The text the viewer shows for a sheet.
    static std::string SheetText(const XlsxSheet& sheet);
    // The workbook read: the player's copy, else the installed one.
    std::string WorkbookPath() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
};

}  // namespace qf
