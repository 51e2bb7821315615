#pragma once
// A preference store that keeps its values in memory only: for tests that need no disk, the
// fallback when no database file can be used, and the values the SQLite store holds in memory.
#include "engine/services/PreferenceStore.h"
#include <string>
#include <unordered_map>
#include <variant>

namespace qf {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    using Value = std::variant<int, std::string>;

    MemoryPreferenceStore() = default;
    // A store standing in for a file that cannot be used: its status says that nothing is saved,
    // for `problem`, and that nothing will be.
    explicit MemoryPreferenceStore(SaveProblem problem);

    int GetInt(const std::string& key, int defaultValue = 0) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::string GetRaw(const std::string& key) override;
    bool persistent() const override { return false; }
    SaveStatus saveStatus() const override;
    bool SaveNow() override { return status_.problem == SaveProblem::None; }

    // The value under `key`, or null.
    const Value* Find(const std::string& key) const;
    const std::unordered_map<std::string, Value>& values() const { return values_; }

private:
    std::unordered_map<std::string, Value> values_;
    SaveStatus status_;
};

}  // namespace qf
