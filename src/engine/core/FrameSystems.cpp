/*
 * Keeps one callback list per frame phase, sorted on Add so that Run only walks it.
 */
#include "engine/core/FrameSystems.h"
#include <algorithm>
#include <array>
#include <vector>

namespace qf {
namespace {
struct Entry {
    int order;
    const char* name;
    FrameSystems::Fn fn;
};
std::array<std::vector<Entry>, static_cast<size_t>(FramePhase::Count)>& Phases() {
    // Built on first use, so static initialisers elsewhere can register in whatever order they
    // run.
    static std::array<std::vector<Entry>, static_cast<size_t>(FramePhase::Count)> phases;
    return phases;
}
}  // namespace

void FrameSystems::Add(FramePhase phase, int order, const char* name, Fn fn) {
    auto& list = Phases()[static_cast<size_t>(phase)];
    list.push_back({order, name, fn});
    // Stable, so systems of equal order run as registered.
    std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
}

void FrameSystems::Run(FramePhase phase, Scene& scene) {
    for (const Entry& e : Phases()[static_cast<size_t>(phase)]) e.fn(scene);
}

}  // namespace qf
