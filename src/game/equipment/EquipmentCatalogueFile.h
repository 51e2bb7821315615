#pragma once
// Reading the authored equipment records: a JSON file holding {"equipment": [record, ...]}, each
// record an object of EquipmentDataPrefab's fields (enums as their numbers).
#include "game/equipment/EquipmentDataPrefab.h"
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Every well-formed record in file order. A record with a broken field is reported (file and JSON
// path) and left out; a missing or unreadable file gives no records and an error line.
std::vector<EquipmentDataPrefab> ReadEquipmentCatalogueFile(const std::string& path);
// The same for the file's text; `path` names it in the error lines.
std::vector<EquipmentDataPrefab> ReadEquipmentCatalogueText(std::string_view text, const std::string& path);

}  // namespace qf
