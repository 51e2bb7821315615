#pragma once
// A live scene with a "TargetParent" for target tests, frames run through the game loop, and
// TargetServices answers that the test reads back (live count, cues, vibrations, debris
// templates, stage editor mode).
#include "engine/assets/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/GameLoop.h"
#include "engine/tween/Tweens.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TargetServices.h"
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf::test {

class RecordingTargetServices : public TargetServices {
public:
    void OneTargetCreate(TargetPrefab& target) override {
        created.emplace_back(&target);
        ++live;
    }
    void OneTargetDead() override {
        ++deaths;
        --live;
    }
    int* TargetRange() override { return &range; }
    bool IsEdit() override { return edit; }
    void PlayCue(AudioEnum cue) override { cues.push_back(cue); }
    void Vibrate(int milliseconds) override { vibrations.push_back(milliseconds); }
    GameObject* ChipsFor(const std::string& targetName) override {
        auto it = chips.find(targetName);
        return it == chips.end() ? nullptr : it->second;
    }
    float ChipsBoomPower() override { return boomPower; }
    Color WorldColor() override { return worldColor; }

    std::vector<Ref<TargetPrefab>> created;
    int live = 0;
    int deaths = 0;
    int range = 60;
    bool edit = false;
    std::vector<AudioEnum> cues;
    std::vector<int> vibrations;
    std::map<std::string, GameObject*> chips;  // target name -> debris template
    float boomPower = 3.0f;
    Color worldColor = Color::White();
};

class TargetStageTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.01f;

    void SetUp() override {
        SceneManager::Reset();
        Tweens::KillAll();
        Time::Reset();
        TargetServices::Install(&services);
        scene = &SceneManager::SetActiveScene(std::make_unique<Scene>("targets"));
        parent = scene->CreateGameObject("TargetParent");
    }
    void TearDown() override {
        Tweens::KillAll();
        SceneManager::Reset();
        TargetServices::Install(nullptr);
    }

    void Frames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) GameLoop::Frame(dt);
    }
    // Runs frames of kDt until `seconds` of game time have passed.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    // A target below the target parent with a TargetPrefab and a TargetAnimation.
    GameObject* MakeTarget(const std::string& name = "Target_7", Vector3 position = Vector3(0, 0, 30)) {
        GameObject* go = scene->CreateGameObject(name, parent->transform());
        go->transform()->SetLocalPosition(position);
        go->AddComponent<TargetPrefab>();
        go->AddComponent<TargetAnimation>();
        return go;
    }
    // A target whose motion program is `program`; it starts moving 0.01 s after its first frame.
    TargetAnimation* MakeMover(const std::string& program, Vector3 position = Vector3(0, 0, 30)) {
        GameObject* go = MakeTarget("Target_7", position);
        auto* motion = go->GetComponent<TargetAnimation>();
        EXPECT_TRUE(motion->StrDataToTargetAnimation(program)) << program;
        return motion;
    }

    RecordingTargetServices services;
    Scene* scene = nullptr;
    GameObject* parent = nullptr;
    LogCapture log;
};

}  // namespace qf::test
