/*
 * Fallback answers for the data owner: the two placement calls log an error each time, while the
 * match question quietly answers no.
 */
#include "game/data/DataServices.h"
#include "engine/core/Log.h"

namespace qf {

void DataServices::DataToTargets(std::string_view, Transform*, const std::vector<Ref<GameObject>>&) {
    Log::Error("DataToTargets: no placement codec answers the data owner; no target is placed");
}

std::string DataServices::TargetsToData(Transform*) {
    Log::Error("TargetsToData: no placement codec answers the data owner; the placement string is empty");
    return "";
}

bool DataServices::IsPveMatchRunning() { return false; }

}  // namespace qf
