#pragma once
// The cells of the first sheet of an Office Open XML workbook (.xlsx), as text: shared strings,
// inline strings, numbers as the sheet writes them, booleans ("TRUE", "FALSE"), formula results
// and error values. Every row from the first to the last one used is there, each as long as the
// widest; a cell the sheet leaves out is empty.
//
//     XlsxSheet sheet;
//     std::string error;
//     if (!XlsxSheet::ReadFirstSheet(path, sheet, error)) Log::Error(error);
#include <string>
#include <vector>

namespace qf {

struct XlsxSheet {
    std::vector<std::vector<std::string>> rows;  // rows[r][c], row 1 and column A first

    // False, with the reason in `error` (naming the file), when the file is missing, is not a zip
    // archive, lacks a part of a workbook, holds malformed XML, or spans more than kMaxCells cells.
    static bool ReadFirstSheet(const std::string& path, XlsxSheet& out, std::string& error);

    // A sheet larger than this is refused rather than laid out in memory.
    static constexpr size_t kMaxCells = 1000000;
};

}  // namespace qf
