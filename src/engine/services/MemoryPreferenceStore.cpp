/*
 * Keeps preferences in a map from key to an int or a string. The getters return the default both
 * for a missing key and for a value of the other type, without converting. A store built with a
 * problem works the same way but reports its contents as unsaved.
 */
#include "engine/services/MemoryPreferenceStore.h"

namespace qf {

MemoryPreferenceStore::MemoryPreferenceStore(SaveProblem problem) {
    status_.problem = problem;
    // The problem counts as one failure from the start.
    status_.failures = problem == SaveProblem::None ? 0 : 1;
}

PreferenceStore::SaveStatus MemoryPreferenceStore::saveStatus() const {
    SaveStatus status = status_;
    // The unsaved count is worked out at each call: with a problem set and three keys held, it is
    // 3.
    if (status.problem != SaveProblem::None) status.unsaved = values_.size();
    return status;
}

const MemoryPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

// Replaces whatever the key held, a string included.
void MemoryPreferenceStore::SetInt(const std::string& key, int value) { values_[key] = value; }

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : defaultValue;
}

void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { values_[key] = value; }

bool MemoryPreferenceStore::HasKey(const std::string& key) { return values_.contains(key); }

void MemoryPreferenceStore::DeleteKey(const std::string& key) { values_.erase(key); }

void MemoryPreferenceStore::DeleteAll() { values_.clear(); }

// A missing key gives the text null, unlike a stored string "null", which goes through RawString.
std::string MemoryPreferenceStore::GetRaw(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return "null";
    if (const int* value = std::get_if<int>(&it->second)) return RawInt(*value);
    return RawString(std::get<std::string>(it->second));
}

}  // namespace qf
