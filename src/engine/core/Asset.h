#pragma once
// Base of named assets (sprites, clips, materials, meshes, fonts, animation clips): loaded once by
// name through Resources and shared.
#include <string>

namespace qf {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

}  // namespace qf
