#pragma once
// A headless shooting range: the active scene holds the data layer (tuning values, the data owner
// and, from its first frame, the profile over an in-memory store), the bow rig made from its
// template, and whatever targets a test builds. Frames run through the real game loop. What the rig
// and the arrows ask of the rest of the game is recorded (and otherwise answered as the game does).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/match/MatchShootingServices.h"
#include "game/stage/StageData.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Arrow;
class ConfigureManager;
class Player;
class Scene;
class TargetPrefab;

struct ShootingRecorder : MatchShootingServices {
    std::vector<AudioEnum> cues, stoppedCues;
    std::vector<int> vibrations, playerScores, aiScores;
    int pauses = 0, plays = 0, flashes = 0;
    std::vector<bool> cameraSwitches;
    std::optional<StageData> stage;
    bool hud = false;
    int nowArrows = 5;
    float gameTime = 30.0f;
    bool edit = false, noInertia = false, noWind = false;

    void SetTargetListPause() override { ++pauses; }
    void SetTargetListPlay() override { ++plays; }
    void SetMatchCamerasEnabled(bool on) override { cameraSwitches.push_back(on); }
    const StageData* NowStage() override { return stage ? &*stage : nullptr; }
    bool PveHud(int& arrows, float& time) override {
        arrows = nowArrows;
        time = gameTime;
        return hud;
    }
    void ReportPlayerScore(int score) override { playerScores.push_back(score); }
    void ReportAiScore(int score) override { aiScores.push_back(score); }
    bool IsEdit() override { return edit; }
    bool NoBowInertia() override { return noInertia; }
    bool NoWind() override { return noWind; }
    void Flash(Arrow&) override { ++flashes; }
    void PlayCue(AudioEnum cue) override { cues.push_back(cue); }
    void StopCue(AudioEnum cue) override { stoppedCues.push_back(cue); }
    void Vibrate(int ms) override { vibrations.push_back(ms); }

    int CountCue(AudioEnum cue) const;
};

class PlayerRange {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    // `configure` runs on the tuning values before the first frame.
    explicit PlayerRange(const std::function<void(ConfigureManager&)>& configure = {});
    ~PlayerRange();
    PlayerRange(const PlayerRange&) = delete;
    PlayerRange& operator=(const PlayerRange&) = delete;

    Scene& scene();
    Player& player();

    void Frame(float dt = kDt);
    void Frames(int count, float dt = kDt);
    // Runs frames until `done` holds (checked before each frame); false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 900, float dt = kDt);

    // Pointer edges and motion show in the next frame. Motion is in screen pixels.
    void PointerDown();
    void PointerUp();
    void MovePointer(Vector2 pixels);
    // Holds the pointer until the rig is aiming; false if it never gets there.
    bool DrawToAim();

    // The catch-all colliders: a wall "Air" across the range at `depth` and the ground "Plane".
    void AddCatchAll(float depth = 120.0f);
    // A target object named `name` with a TargetPrefab, and its collider parts: each part is
    // {path below the target, collider size}; every object of a path is created, the last one gets
    // a box collider on layer 9. Parts sit at the target's position plus `offset`.
    struct Part {
        std::string path;
        Vector3 size{1, 1, 0.02f};
        Vector3 offset{0, 0, 0};
    };
    TargetPrefab* AddTarget(const std::string& name, const Vector3& position, const std::vector<Part>& parts,
                            const std::function<void(TargetPrefab&)>& flags = {});
    // An arrow made from the arrow template (with the model `model`), launched from `position`
    // along `direction`.
    Arrow* LaunchArrow(const Vector3& position, const Vector3& direction = {0, 0, 1}, bool isPlayer = true,
                       const std::string& model = "Arrow_1001");

    ShootingRecorder services;

private:
    Player* player_ = nullptr;
};

}  // namespace qf
