#pragma once
// A vibration back end that records every request, for tests. Fakes made by one factory can share
// one record so a test sees the calls of an object it did not make.
#include "engine/services/Vibration.h"
#include <memory>
#include <vector>

namespace qf {

class VibrationFake : public Vibration {
public:
    explicit VibrationFake(std::shared_ptr<std::vector<int>> calls = std::make_shared<std::vector<int>>())
        : calls_(std::move(calls)) {}
    bool Vibrate(int milliseconds) override {
        calls_->push_back(milliseconds);
        return true;
    }
    const std::vector<int>& calls() const { return *calls_; }

private:
    std::shared_ptr<std::vector<int>> calls_;
};

}  // namespace qf
