#pragma once
// A component that writes its lifecycle calls into a shared journal ("name.Event"), with an
// optional hook so a test can act from inside any callback.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf::test {

class Recorder : public Component {
    QF_COMPONENT(Recorder)
public:
    static inline std::vector<std::string> journal;
    static inline std::function<void(Recorder&, std::string_view)> hook;
    static void ResetJournal() {
        journal.clear();
        hook = nullptr;
    }

    std::string label;  // defaults to the object's name
    int updates = 0;

    std::string Name() const { return label.empty() ? gameObject()->name() : label; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(std::string_view event) {
        journal.push_back(Name() + "." + std::string(event));
        if (hook) hook(*this, event);
    }
};

// One frame of the game loop's scene phases.
inline void RunFrame(Scene& scene, float dt = 1.0f / 60.0f) {
    Time::BeginFrame(dt);
    scene.RunStarts();
    scene.RunUpdate();
    scene.RunLateUpdate();
    scene.FlushDestroyed(Time::deltaTime());
}

// The journal entries that start with `prefix`.
inline std::vector<std::string> Only(std::string_view prefix) {
    std::vector<std::string> out;
    for (const std::string& e : Recorder::journal)
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// The journal entries of one event ("OnDestroy"), in order.
inline std::vector<std::string> OfEvent(std::string_view event) {
    const std::string suffix = "." + std::string(event);
    std::vector<std::string> out;
    for (const std::string& e : Recorder::journal)
        if (e.ends_with(suffix)) out.push_back(e);
    return out;
}

}  // namespace qf::test
