#pragma once
// A preference store that keeps its values in memory only: for tests that need no disk, and the
// fallback when no database file can be used.
#include "engine/services/PreferenceStore.h"
#include <string>
#include <unordered_map>
#include <variant>

namespace qf {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string GetRaw(const std::string& key) override;
    bool persistent() const override { return false; }

private:
    std::unordered_map<std::string, std::variant<int, std::string>> values_;
};

}  // namespace qf
