/*
 * Builds and drives a shooting scene for tests by replacing the engine's global state, creating
 * the scene objects and stepping the game loop. The constructor installs the substitutes before
 * any object exists, and the destructor takes them away again. Since that state and the pointer
 * position here are shared by the whole process, only one range may live at a time. Input calls
 * merely set state; a later frame lets the rig act on it.
 */
#include "PlayerRange.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/GameLoop.h"
#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsCapture.h"
#include "engine/services/Notifications.h"
#include "engine/services/NotificationsFake.h"
#include "engine/services/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "game/data/DataManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>

namespace qf {

int ShootingRecorder::CountCue(AudioEnum cue) const {
    // Counts repeats too, and a later StopCue does not lower the result.
    return static_cast<int>(std::count(cues.begin(), cues.end(), cue));
}

namespace {
Vector2 pointer{384.0f, 683.0f};
}  // namespace

PlayerRange::PlayerRange(const std::function<void(ConfigureManager&)>& configure) {
    Tweens::KillAll();
    Time::Reset();
    Input::Reset();
    pointer = Vector2(384.0f, 683.0f);
    Input::SetPointerPosition(pointer);
    Clock::Set(DateTime::FromParts(2026, 3, 10, 12, 0, 0));
    PreferenceStore::SetCurrent(PreferenceStore::InMemory());
    Analytics::SetCurrent(std::make_unique<AnalyticsCapture>());
    Notifications::SetCurrent(std::make_unique<NotificationsFake>());
    // The game gets the address of a member, so the destructor must uninstall it before this
    // object goes.
    ShootingServices::Install(&services);

    Scene& s = SceneManager::SetActiveScene(std::make_unique<Scene>("GameScene"));
    auto* config = s.CreateGameObject("ConfigureManager")->AddComponent<ConfigureManager>();
    // Runs before the data owner and the rig are created, so both start with the adjusted values.
    if (configure) configure(*config);
    s.CreateGameObject("DataManager")->AddComponent<DataManager>();
    GameObject* rig = Instantiate(Resources::LoadPrefab("Player"));
    if (!rig) {
        ADD_FAILURE() << "the rig template 'Player' does not load";
        return;
    }
    player_ = rig->GetComponent<Player>();
    Frame();
}

PlayerRange::~PlayerRange() {
    // The scene goes first, while the services and stores its objects may call during teardown are
    // still installed.
    SceneManager::Reset();
    Tweens::KillAll();
    ShootingServices::Install(nullptr);
    PreferenceStore::SetCurrent(nullptr);
    Analytics::SetCurrent(nullptr);
    Notifications::SetCurrent(nullptr);
    Clock::Release();
    Input::Reset();
    Time::Reset();
}

Scene& PlayerRange::scene() { return SceneManager::GetActiveScene(); }
Player& PlayerRange::player() { return *player_; }

void PlayerRange::Frame(float dt) { GameLoop::Frame(dt); }

void PlayerRange::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) Frame(dt);
}

bool PlayerRange::RunUntil(const std::function<bool()>& done, int maxFrames, float dt) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Frame(dt);
    }
    // One more check, so that a condition met by the last frame still counts.
    return done();
}

void PlayerRange::PointerDown() { Input::PointerDown(0); }
void PlayerRange::PointerUp() { Input::PointerUp(0); }

void PlayerRange::MovePointer(Vector2 pixels) {
    pointer += pixels;
    Input::SetPointerPosition(pointer);
}

bool PlayerRange::DrawToAim() {
    PointerDown();
    // The pointer stays down on success and on failure; the caller releases it with PointerUp.
    return RunUntil([this] { return player_->playerState == PlayerState::Aim; });
}

void PlayerRange::AddCatchAll(float depth) {
    if (GameObject* air = Instantiate(Resources::LoadPrefab("Air"))) air->transform()->SetPosition({0, 0, depth});
    Instantiate(Resources::LoadPrefab("Plane"));
}

TargetPrefab* PlayerRange::AddTarget(const std::string& name, const Vector3& position, const std::vector<Part>& parts,
                                     const std::function<void(TargetPrefab&)>& flags) {
    GameObject* root = scene().CreateGameObject(name);
    root->transform()->SetPosition(position);
    auto* target = root->AddComponent<TargetPrefab>();
    if (flags) flags(*target);
    for (const Part& part : parts) {
        Transform* at = root->transform();
        std::stringstream names(part.path);
        std::string piece;
        // Existing objects are reused: "A/B" followed by "A/C" gives one A with two children. An
        // empty path yields no pieces, so the collider lands on the root.
        while (std::getline(names, piece, '/')) {
            Transform* next = at->Find(piece);
            if (!next) {
                next = scene().CreateGameObject(piece, at)->transform();
                next->SetLocalPosition(Vector3(0.0f));
            }
            at = next;
        }
        // This is a world position, and moving a parent carries its children along. List "A"
        // before "A/B" if A has an offset, or B is shifted by it.
        at->SetPosition(position + part.offset);
        at->gameObject()->SetLayer(Arrow::kTargetLayer);
        at->gameObject()->AddComponent<BoxCollider>()->SetSize(part.size);
    }
    return target;
}

// Returns null if the arrow template does not load. The direction may have any length except zero,
// as it is normalized. The -90 degree pitch applies first and turns -Y to +Z, which LookRotation
// then turns to the direction.
Arrow* PlayerRange::LaunchArrow(const Vector3& position, const Vector3& direction, bool isPlayer,
                                const std::string& model) {
    GameObject* go = Instantiate(Resources::LoadPrefab("Arrow"));
    if (!go) return nullptr;
    if (Transform* holder = go->transform()->Find("Prefab")) Instantiate(Resources::LoadPrefab(model), holder);
    go->transform()->SetPosition(position);
    // The arrow flies along its own -Y.
    go->transform()->SetRotation(math::LookRotation(glm::normalize(direction)) * math::Euler(-90.0f, 0.0f, 0.0f));
    auto* arrow = go->GetComponent<Arrow>();
    // Set before the launch, so ShootBegin already sees whose arrow it is.
    arrow->IsPlayer = isPlayer;
    arrow->ShootBegin();
    return arrow;
}

}  // namespace qf
