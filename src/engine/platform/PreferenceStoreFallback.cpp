// Stand-in for the preference store until the SQLite store is in the tree: an in-memory store per
// path (reopening a path sees the values set before, as a file would), defined weak so the real
// definitions replace these without a link error. Remove this file when the SQLite store lands.
#include "engine/platform/PreferenceStore.h"
#include <map>
#include <variant>

namespace qf {
namespace {
using Value = std::variant<int, std::string>;

class MemoryPreferenceStore : public PreferenceStore {
public:
    explicit MemoryPreferenceStore(std::map<std::string, Value>& values) : values_(values) {}
    int GetInt(const std::string& key, int defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
        return std::get<int>(it->second);
    }
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return defaultValue;
        return std::get<std::string>(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    bool HasKey(const std::string& key) override { return values_.count(key) > 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }
    std::string GetRaw(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return "null";
        if (std::holds_alternative<int>(it->second)) return std::to_string(std::get<int>(it->second));
        return "\"" + std::get<std::string>(it->second) + "\"";
    }

private:
    std::map<std::string, Value>& values_;
};

std::map<std::string, Value>& ValuesAt(const std::string& path) {
    static std::map<std::string, std::map<std::string, Value>> files;
    return files[path];
}

std::unique_ptr<PreferenceStore>& Slot() {
    static std::unique_ptr<PreferenceStore> current;
    return current;
}
}  // namespace

__attribute__((weak)) std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::string& path) {
    return std::make_unique<MemoryPreferenceStore>(ValuesAt(path));
}

__attribute__((weak)) PreferenceStore& PreferenceStore::Current() {
    auto& slot = Slot();
    if (!slot) slot = Open(":memory:");
    return *slot;
}

__attribute__((weak)) void PreferenceStore::SetCurrent(std::unique_ptr<PreferenceStore> store) {
    Slot() = std::move(store);
}

}  // namespace qf
