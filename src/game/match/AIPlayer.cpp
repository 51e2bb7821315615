/*
 * Plays the computer archer's side of a duel. StartFight picks a target, and Update then keeps the
 * aiming pivot on it every frame and picks another when it goes down. Shoot draws the aim error
 * and starts a timer whose end runs Fire, which builds the arrow under the parent of ArrowLine.
 * The steps share NowChooseTarget, stray_, pause_ and NowArrow; Busy reads the last two to refuse
 * a second shot.
 */
#include "game/match/AIPlayer.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Timers.h"
#include "game/match/GameManager.h"
#include "game/shooting/Arrow.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <cmath>
#include <vector>

namespace qf {

QF_REGISTER_COMPONENT(AIPlayer);

namespace {

// A standard normal draw from the game's generator (Box-Muller).
float Normal() {
    // The floor keeps log away from 0, which would give an infinite draw; with 1e-7 the result
    // stays within about 5.7 either way.
    const float u = std::max(Random::value(), 1e-7f);
    const float v = Random::value();
    return std::sqrt(-2.0f * std::log(u)) * std::cos(2.0f * math::kPi * v);
}

Transform* MassOf(const TargetPrefab& target) {
    for (Transform* child : target.transform()->children())
        if (child->gameObject()->name() == "Mass") return child;
    return nullptr;
}

}  // namespace

void AIPlayer::Awake() { _inst = this; }

// ---- choosing ----------------------------------------------------------------------------------

void AIPlayer::NewSearchTarget() {
    const bool best = Random::Range(0.0f, 100.0f) < static_cast<float>(Skill.Ratio);
    Log::Info(std::string("是否筛选最高分：") + (best ? "True" : "False"));
    int bestScore = 0;
    if (const GameManager* gm = GameManager::_inst.get()) {
        for (const Ref<TargetPrefab>& ref : gm->TargetList) {
            TargetPrefab* target = ref.get();
            if (!target || target->Shooted || target->Score <= 0) continue;
            if (target->Score > bestScore) {
                // Replaced only when a live scoring target is found, so with none left the earlier
                // choice stays. The strict comparison keeps the first of equal scores.
                NowChooseTarget = ref;
                bestScore = target->Score;
            }
            if (!best) break;
        }
    }
    Log::Info("期望最高分：" + std::to_string(bestScore));
    // Records the state at the moment of choosing, so Update can notice the later change from
    // alive to down.
    chosenAlive_ = ChosenAlive();
}

void AIPlayer::StartFight() {
    ClearOldArrows();
    // Emptied first because NewSearchTarget leaves the old choice in place when the list offers
    // nothing.
    NowChooseTarget.Reset();
    stray_ = Vector3(0);
    NewSearchTarget();
    TargetPrefab* target = NowChooseTarget.get();
    if (!target || !AimToWorld) return;
    Transform* t = target->transform();
    const Vector3 point = t->childCount() > 0 ? t->GetChild(0)->position() : t->position();
    AimToWorld->transform()->LookAt(point);
}

bool AIPlayer::ChosenAlive() const {
    const TargetPrefab* target = NowChooseTarget.get();
    return target && !target->Shooted;
}

// ---- aiming ------------------------------------------------------------------------------------

void AIPlayer::Update() {
    // The target went down (to the player's arrow, or its own) before the next arrow left.
    const bool alive = ChosenAlive();
    // Reacts only to the change from alive to down. While the AI's own arrow flies the loss is
    // merely recorded, and the next choice comes from a call to NewSearchTarget or from Fire.
    if (chosenAlive_ && !alive && !(NowArrow && NowArrow->arrowState == ArrowState::Shoot)) NewSearchTarget();
    else chosenAlive_ = alive;
    AimAtTarget();
}

void AIPlayer::AimAtTarget() {
    const TargetPrefab* target = NowChooseTarget.get();
    if (!target || !Sphere) return;
    const Transform* mass = MassOf(*target);
    const Vector3 centre = mass ? mass->position() : target->transform()->position();
    // With the centre at (2, 1, 30), AimRevise 0.5 and a stray of (0.1, -0.2, 0), the sphere goes
    // to (2.1, 1.3, 30). It must move before the pivot turns to it.
    Sphere->transform()->SetPosition(centre + Vector3(0, AimRevise, 0) + stray_);
    if (AimToWorld) AimToWorld->transform()->LookAt(Sphere->transform()->position());
}

// ---- shooting ----------------------------------------------------------------------------------

bool AIPlayer::Busy() const {
    return pause_.IsActive() || (NowArrow && NowArrow->arrowState == ArrowState::Shoot);
}

// The upper bound is exclusive: 2 and 5 give 2, 3 or 4 seconds.
int AIPlayer::DrawPause() const { return Random::Range(Skill.PauseMin, Skill.PauseMax); }

void AIPlayer::Shoot() {
    if (Busy()) return;
    // Drawn once per shot, not per frame, so the aim does not jitter during the pause and the
    // flight.
    stray_ = Vector3(Normal(), Normal(), 0.0f) * Skill.AimError;
    pause_ = Timers::After(this, static_cast<float>(DrawPause()), [this] { Fire(); });
}

void AIPlayer::Fire() {
    // The target may have gone down during the pause, so the choice is checked again before the
    // aim is taken.
    if (!ChosenAlive()) NewSearchTarget();
    AimAtTarget();  // the launch line of this very frame
    const Player* rig = Player::_inst.get();
    Transform* holder = ArrowLine ? ArrowLine->transform()->parent() : nullptr;
    if (!rig || !rig->ArrowPrefab || !holder) {
        Log::Error("AIPlayer: no arrow template (the bow rig's ArrowPrefab) or no ArrowLine to shoot from");
        return;
    }
    Arrow* arrow = Instantiate(rig->ArrowPrefab.get(), holder);
    if (!arrow) return;
    NowArrow = arrow;
    arrow->gameObject()->SetActive(true);
    Transform* t = arrow->transform();
    t->SetLocalScale(Vector3(1.0f));
    t->SetLocalPosition(Vector3(0.0f));
    t->SetLocalRotation(math::Euler(-90.0f, 0.0f, 0.0f));
    // Set before ShootBegin so that the launch already knows whose arrow this is.
    arrow->IsPlayer = false;
    arrow->ShootBegin();
    // Only the arrow, its first child and that child's first child change layer; deeper objects
    // and other children keep theirs.
    arrow->gameObject()->SetLayer(0);
    if (t->childCount() > 0) {
        Transform* model = t->GetChild(0);
        model->gameObject()->SetLayer(0);
        if (model->childCount() > 0) model->GetChild(0)->gameObject()->SetLayer(0);
    }
}

void AIPlayer::StopFight() {
    // A pause left running would still call Fire after the duel.
    pause_.Kill();
    NowChooseTarget.Reset();
    // Cleared along with the target, or Update would take the empty choice for a lost target and
    // search again.
    chosenAlive_ = false;
    stray_ = Vector3(0);
}

void AIPlayer::ClearOldArrows() {
    Transform* holder = ArrowLine ? ArrowLine->transform()->parent() : nullptr;
    if (!holder) return;
    std::vector<Arrow*> old;
    holder->gameObject()->GetComponentsInChildren(old, true);
    // The arrows are gathered into a list first, so destroying them does not disturb the walk
    // through the hierarchy.
    for (Arrow* arrow : old) Destroy(arrow->gameObject());
}

void AIPlayer::Reflect(FieldVisitor& v) {
    v.Field("NowChooseTarget", NowChooseTarget);
    v.Field("AimToWorld", AimToWorld);
    v.Field("ArrowLine", ArrowLine);
    v.Field("Sphere", Sphere);
    v.Field("AimRevise", AimRevise);
    v.Field("NowArrow", NowArrow);
    v.Field("Skill", Skill);
    v.Method("NewSearchTarget", this, &AIPlayer::NewSearchTarget);
    v.Method("StartFight", this, &AIPlayer::StartFight);
    v.Method("Shoot", this, &AIPlayer::Shoot);
    v.Method("StopFight", this, &AIPlayer::StopFight);
}

}  // namespace qf
