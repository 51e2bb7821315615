/*
 * Reads the first sheet of an .xlsx workbook into a rectangular grid of strings, using libzip for
 * the archive and pugixml for its parts. ReadFirstSheet opens the archive, has FindParts follow
 * the workbook's relationships to the sheet and the shared strings, loads those strings, then
 * gathers cells into a list while measuring the extent. The grid is laid out last, after the size
 * check, so a failed read leaves the caller's rows untouched. Helpers report a reason without the
 * file name, which ReadFirstSheet puts in front.
 */
#include "game/editor/XlsxSheet.h"
#include <zip.h>
#include <pugixml.hpp>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace qf {
namespace {

constexpr zip_uint64_t kMaxPartBytes = 64u << 20;  // a part larger than this is not a table to check

// zip_discard closes the archive without writing anything back, which suits a file opened for
// reading.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ZipCloser>;

// One part of the archive as text; false when it is missing ("missing" set) or unreadable.
bool ReadPart(zip_t* zip, const std::string& name, std::string& out, bool& missing, std::string& error) {
    missing = false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(zip, name.c_str(), 0, &st) != 0) {
        missing = true;
        error = "it has no part " + name;
        return false;
    }
    // The size must be known and within the limit before the buffer below is allocated from it.
    if (!(st.valid & ZIP_STAT_SIZE) || st.size > kMaxPartBytes) {
        error = "its part " + name + " is larger than " + std::to_string(kMaxPartBytes >> 20) + " MB";
        return false;
    }
    zip_file_t* file = zip_fopen(zip, name.c_str(), 0);
    if (!file) {
        error = "its part " + name + " cannot be opened (" + std::string(zip_strerror(zip)) + ")";
        return false;
    }
    out.assign(static_cast<size_t>(st.size), '\0');
    const zip_int64_t read = out.empty() ? 0 : zip_fread(file, out.data(), st.size);
    // A short read counts as a failure, so a truncated part never reaches the parser. An empty
    // part skips the read and passes with 0 == 0.
    const bool ok = read == static_cast<zip_int64_t>(st.size);
    if (!ok) error = "its part " + name + " cannot be read (" + std::string(zip_file_strerror(file)) + ")";
    zip_fclose(file);
    return ok;
}

// load_buffer parses its own copy, so callers can reuse the text buffer for the next part while
// the document is still in use.
bool ParseXml(const std::string& text, const std::string& part, pugi::xml_document& doc, std::string& error) {
    const pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        error = "its part " + part + " is not well-formed XML (" + result.description() + " at byte " +
                std::to_string(result.offset) + ")";
        return false;
    }
    return true;
}

// The element's local name (the name without its namespace prefix).
const char* LocalName(const pugi::xml_node& node) {
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// First child with this local name, whatever its prefix. The empty node returned otherwise can be
// queried like any other, so calls can be nested without a check at each level.
pugi::xml_node Child(const pugi::xml_node& node, const char* local) {
    for (pugi::xml_node c : node.children())
        if (std::strcmp(LocalName(c), local) == 0) return c;
    return {};
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each run <r>; phonetic runs
// (<rPh>) are left out.
std::string StringItem(const pugi::xml_node& item) {
    std::string out;
    for (pugi::xml_node c : item.children()) {
        const char* name = LocalName(c);
        if (std::strcmp(name, "t") == 0) out += c.text().get();
        else if (std::strcmp(name, "r") == 0) out += Child(c, "t").text().get();
    }
    return out;
}

// A relationship target, relative to the folder of the part that names it, as an archive path.
std::string Resolve(const std::string& base, const std::string& target) {
    // A leading slash means the archive's root: "/xl/a.xml" becomes "xl/a.xml". Otherwise
    // "../a.xml" under "xl" becomes "a.xml", with forward slashes on any platform, as archive
    // names have them.
    if (!target.empty() && target.front() == '/') return target.substr(1);
    std::filesystem::path p = std::filesystem::path(base) / target;
    return p.lexically_normal().generic_string();
}

struct Parts {
    std::string sheet;
    std::string sharedStrings;  // empty when the workbook names none
};

// The workbook gives the first sheet a relationship id, and the rels part maps that id to a file,
// so the sheet's part name is never assumed.
bool FindParts(zip_t* zip, Parts& parts, std::string& error) {
    std::string text;
    bool missing = false;
    if (!ReadPart(zip, "xl/workbook.xml", text, missing, error)) return false;
    pugi::xml_document workbook;
    if (!ParseXml(text, "xl/workbook.xml", workbook, error)) return false;
    pugi::xml_node sheet = Child(Child(workbook.document_element(), "sheets"), "sheet");
    if (!sheet) {
        error = "its workbook lists no sheet";
        return false;
    }
    std::string id;
    for (pugi::xml_attribute a : sheet.attributes()) {
        const char* name = a.name();
        const char* colon = std::strrchr(name, ':');
        // Only a prefixed id is the relationship's; the prefix itself is up to the file, so it is
        // not compared.
        if (colon && std::strcmp(colon + 1, "id") == 0) id = a.value();
    }
    if (!ReadPart(zip, "xl/_rels/workbook.xml.rels", text, missing, error)) return false;
    pugi::xml_document rels;
    if (!ParseXml(text, "xl/_rels/workbook.xml.rels", rels, error)) return false;
    for (pugi::xml_node r : rels.document_element().children()) {
        const std::string type = r.attribute("Type").value();
        const std::string target = r.attribute("Target").value();
        if (!id.empty() && id == r.attribute("Id").value()) parts.sheet = Resolve("xl", target);
        // The shared strings are found by the last 14 characters of the type, the length of
        // "/sharedStrings", so the URI in front of it may vary.
        if (type.size() >= 14 && type.compare(type.size() - 14, 14, "/sharedStrings") == 0)
            parts.sharedStrings = Resolve("xl", target);
    }
    if (parts.sheet.empty()) {
        error = "its first sheet (relationship \"" + id + "\") has no part";
        return false;
    }
    return true;
}

// "B12" -> column 1, row 11; false when the reference is not a cell's.
bool CellReference(const char* ref, size_t& column, size_t& row) {
    size_t c = 0, r = 0;
    const char* p = ref;
    for (; *p >= 'A' && *p <= 'Z'; ++p) {
        // Base 26 with A as 1: "AB" is 1 * 26 + 2 = 28, stored as index 27. Testing the sheet
        // format's limit of 16384 columns inside the loop also keeps a long run of letters from
        // overflowing.
        c = c * 26 + static_cast<size_t>(*p - 'A' + 1);
        if (c > 16384) return false;
    }
    // Refuses a reference without letters or without anything after them.
    if (p == ref || !*p) return false;
    for (; *p >= '0' && *p <= '9'; ++p) {
        r = r * 10 + static_cast<size_t>(*p - '0');
        if (r > 1048576) return false;
    }
    // Refuses trailing characters such as the "$" in "B1$", and row 0, which would wrap around
    // below.
    if (*p || r == 0) return false;
    column = c - 1;
    row = r - 1;
    return true;
}

struct Cell {
    size_t row, column;
    std::string text;
};

// Turns one cell into text according to its t attribute. The caller passes an empty text, which is
// what a cell without a value keeps.
bool CellText(const pugi::xml_node& c, const std::vector<std::string>& shared, std::string& text, std::string& error) {
    const std::string type = c.attribute("t").value();
    const pugi::xml_node v = Child(c, "v");
    if (type == "s") {
        if (!v) return true;
        const std::string value = v.text().get();
        char* end = nullptr;
        const unsigned long index = std::strtoul(value.c_str(), &end, 10);
        // The index must be a whole number below the count: with 2 strings, "1" is the last one
        // accepted and "2" is refused.
        if (value.empty() || *end || index >= shared.size()) {
            error = "cell " + std::string(c.attribute("r").value()) + " names shared string \"" + value +
                    "\", which the workbook does not have (" + std::to_string(shared.size()) + " strings)";
            return false;
        }
        text = shared[index];
    } else if (type == "inlineStr") {
        text = StringItem(Child(c, "is"));
    } else if (type == "b") {
        text = std::string(v.text().get()) == "1" ? "TRUE" : "FALSE";
        // Without a value the comparison above would yield FALSE, so an empty boolean cell is set
        // back to empty.
        if (!v) text.clear();
    } else {
        text = v.text().get();  // numbers, formula strings, errors, dates: as written
    }
    return true;
}

}  // namespace

bool XlsxSheet::ReadFirstSheet(const std::string& path, XlsxSheet& out, std::string& error) {
    auto fail = [&](const std::string& why) {
        error = path + ": " + why;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return fail("there is no such workbook");
    int code = 0;
    Archive zip(zip_open(path.c_str(), ZIP_RDONLY, &code));
    // zip_open hands back a bare code, which needs a zip_error_t to become a message; fini frees
    // what that holds.
    if (!zip) {
        zip_error_t z;
        zip_error_init_with_code(&z, code);
        const std::string why = zip_error_strerror(&z);
        zip_error_fini(&z);
        return fail("not a workbook (" + why + ")");
    }
    Parts parts;
    std::string why, text;
    bool missing = false;
    if (!FindParts(zip.get(), parts, why)) return fail(why);

    std::vector<std::string> shared;
    if (!parts.sharedStrings.empty()) {
        if (!ReadPart(zip.get(), parts.sharedStrings, text, missing, why)) return fail(why);
        pugi::xml_document doc;
        if (!ParseXml(text, parts.sharedStrings, doc, why)) return fail(why);
        // Position in this list is the index that cells refer to, so an item with no text still
        // takes a slot.
        for (pugi::xml_node si : doc.document_element().children())
            if (std::strcmp(LocalName(si), "si") == 0) shared.push_back(StringItem(si));
    }

    if (!ReadPart(zip.get(), parts.sheet, text, missing, why)) return fail(why);
    pugi::xml_document doc;
    if (!ParseXml(text, parts.sheet, doc, why)) return fail(why);
    pugi::xml_node data = Child(doc.document_element(), "sheetData");
    if (!data) return fail("its first sheet has no sheetData");

    std::vector<Cell> cells;
    size_t rows = 0, columns = 0, nextRow = 0;
    for (pugi::xml_node row : data.children()) {
        if (std::strcmp(LocalName(row), "row") != 0) continue;
        // A row without a number follows the one before it: after row 5 it is row 6, index 5.
        // Cells without a reference follow on in the same way.
        size_t r = nextRow;
        if (pugi::xml_attribute at = row.attribute("r")) {
            const long long n = at.as_llong(0);
            // Text that is not a number reads as 0 and is refused here too.
            if (n < 1 || n > 1048576) return fail("row \"" + std::string(at.value()) + "\" is not a row number");
            r = static_cast<size_t>(n - 1);
        }
        nextRow = r + 1;
        size_t nextColumn = 0;
        for (pugi::xml_node c : row.children()) {
            if (std::strcmp(LocalName(c), "c") != 0) continue;
            Cell cell{r, nextColumn, {}};
            if (pugi::xml_attribute ref = c.attribute("r")) {
                // The reference supplies the column; the row comes from the enclosing row element.
                size_t refRow = 0;
                if (!CellReference(ref.value(), cell.column, refRow))
                    return fail("cell reference \"" + std::string(ref.value()) + "\" is not a cell's");
            }
            nextColumn = cell.column + 1;
            if (!CellText(c, shared, cell.text, why)) return fail(why);
            rows = std::max(rows, r + 1);
            columns = std::max(columns, cell.column + 1);
            cells.push_back(std::move(cell));
        }
        // A row without cells still counts towards the height.
        rows = std::max(rows, r + 1);
    }
    // Checked before the grid is allocated, since a few far-off cells can span a huge area: a
    // single cell in column 16384 of row 100 makes 1,638,400. Counting at least one column applies
    // the limit to rows without cells as well.
    if (rows * std::max<size_t>(columns, 1) > kMaxCells)
        return fail("its first sheet spans " + std::to_string(rows) + " rows and " + std::to_string(columns) +
                    " columns, more than " + std::to_string(kMaxCells) + " cells");
    out.rows.assign(rows, std::vector<std::string>(columns));
    // When two cells name the same place, the later one wins.
    for (Cell& cell : cells) out.rows[cell.row][cell.column] = std::move(cell.text);
    return true;
}

}  // namespace qf
