/*
 * Turns the "equipment" list of a JSON file into EquipmentDataPrefab records.
 * ReadEquipmentCatalogueFile fetches the text and passes it on with the path, which the text
 * reader uses in its messages. Failures are logged and not returned, so an empty result can mean
 * either a broken file or an empty list.
 */
#include "game/equipment/EquipmentCatalogueFile.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace qf {

std::vector<EquipmentDataPrefab> ReadEquipmentCatalogueFile(const std::string& path) {
    std::string text, error;
    if (!JsonFile::ReadText(path, text, error)) {
        Log::Error(path + ": the equipment records cannot be opened");
        return {};
    }
    return ReadEquipmentCatalogueText(text, path);
}

std::vector<EquipmentDataPrefab> ReadEquipmentCatalogueText(std::string_view text, const std::string& path) {
    std::vector<EquipmentDataPrefab> records;
    Json root;
    std::string error;
    if (!JsonFile::Parse(text, path, root, error)) {
        Log::Error(error + "; no equipment records loaded");
        return records;
    }
    // find is called on objects only; the check below repeats is_object so that another kind of
    // root is reported in the same way.
    const auto list = root.is_object() ? root.find("equipment") : root.end();
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        Log::Error(path + ": /equipment: expected a list of equipment records");
        return records;
    }
    NullFieldContext ctx;
    for (size_t i = 0; i < list->size(); ++i) {
        // Gives the reader the record's place in the file, such as "/equipment/3".
        const std::string where = "/equipment/" + std::to_string(i);
        const Json& j = (*list)[i];
        if (!j.is_object()) {
            Log::Error(path + ": " + where + ": expected a record (JSON object)");
            continue;
        }
        EquipmentDataPrefab record;
        FieldVisitor reader = FieldVisitor::Reader(j, ctx, where);
        record.Reflect(reader);
        reader.FinishRead();
        if (!reader.ok()) {
            for (const std::string& e : reader.errors()) Log::Error(path + ": " + e);
            // One bad record is dropped whole and the rest still load, so positions in the result
            // can differ from those in the file.
            continue;
        }
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace qf
