#include "game/autoplay/AutoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "game/autoplay/AutoPlayAim.h"
#include "game/autoplay/AutoPlayGame.h"
#include "game/autoplay/AutoPlayLocker.h"
#include "game/shooting/Player.h"
#include "game/stage/StageData.h"
#include "game/targets/TargetPrefab.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <sstream>

namespace qf {
namespace {

constexpr float kTapEvery = 0.75f;     // seconds between taps on notices
constexpr float kTitleWait = 2.5f;     // after the title, how long a lesson may take to appear
constexpr float kResultLinger = 0.5f;  // the result stays this long before the player leaves it
// How long the player waits for the best score once the aim is on the target (or since the aim
// began), then for half of it, before it takes any hit; and when it looses whatever it meets.
constexpr int kPatientFrames = 60, kPatientTotal = 360;
constexpr int kSettleFrames = 150, kSettleTotal = 540;
constexpr int kGiveUpFrames = 900;
constexpr float kOnTarget = 0.003f;    // aim offsets this close to the wanted one are on the target
constexpr int kLeadFrames = 3;         // a moving target is led by this many frames
constexpr float kMaxShift = 1.1f;      // the rig's aim range
constexpr int kSettledFrames = 3;      // the launcher has caught up with an aim at rest after this
constexpr float kDrawFrames = 70.0f;   // about the frames from pointer down to the scope up
constexpr int kDrawGiveUpFrames = 300; // a draw not up by then is let down
constexpr int kUnreachableFrames = 600; // standing targets out of reach this long: shoot anyway
constexpr int kFirstAreaLastStage = 15;  // the duel comes after this stage (or the run's last one)

// The part of a target named `name`, a child or a grandchild of it.
Transform* Part(const TargetPrefab& target, const char* name) {
    for (Transform* child : target.transform()->children()) {
        if (child->gameObject()->name() == name) return child;
        for (Transform* grandchild : child->children())
            if (grandchild->gameObject()->name() == name) return grandchild;
    }
    return nullptr;
}

// The middle of the live colliders on `t` and below it; false when there are none.
bool ColliderCentre(Transform* t, Vector3& centre) {
    if (!t) return false;
    static std::vector<Collider*> colliders;
    colliders.clear();
    t->gameObject()->GetComponentsInChildren(colliders);
    float biggest = -1;
    for (Collider* c : colliders) {
        if (!c->enabled()) continue;
        const Bounds b = c->bounds();
        const float size = b.extents.x * b.extents.y + b.extents.y * b.extents.z + b.extents.x * b.extents.z;
        if (size > biggest) {
            biggest = size;
            centre = b.center;
        }
    }
    return biggest >= 0;
}

// QF_AUTOPLAY_TRACE=1 writes what the player sees and decides to the log.
bool Tracing() {
    static const bool on = [] {
        const char* v = std::getenv("QF_AUTOPLAY_TRACE");
        return v && *v && *v != '0';
    }();
    return on;
}

}  // namespace

AutoPlayer::AutoPlayer(std::ostream& out, Settings settings)
    : out_(out), settings_(settings), hand_(settings.skill, settings.seed) {
    pointer_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.35f);
    Input::SetPointerPosition(pointer_);
}

void AutoPlayer::Step() {
    ++frames_;
    if (tapping_) {  // the second half of a tap: the pointer goes up a frame after it went down
        Input::PointerUp(0);
        tapping_ = false;
    }
    switch (phase_) {
        case Phase::Loading: Loading(); break;
        case Phase::Title: Title(); break;
        case Phase::Lesson: Lesson(); break;
        case Phase::Starting: Starting(); break;
        case Phase::Playing: Playing(); break;
        case Phase::Result: Result(); break;
        case Phase::Duel: Duel(); break;
        case Phase::Done: break;
    }
    phaseTime_ += settings_.dt;
}

// ---- phases --------------------------------------------------------------------------------------

void AutoPlayer::SetPhase(Phase phase) {
    phase_ = phase;
    phaseTime_ = 0;
    lastTap_ = -1;
}

bool AutoPlayer::TraceNow() const {
    return Tracing() && static_cast<int>(phaseTime_ / 5.0f) != static_cast<int>((phaseTime_ - settings_.dt) / 5.0f);
}

void AutoPlayer::Loading() {
    if (!AutoPlayGame::Ready()) {
        if (phaseTime_ > 60.0f) {
            out_ << "autoplay: the game scene did not come up\n";
            ++stuck_;
            SetPhase(Phase::Done);
        }
        return;
    }
    stageCount_ = AutoPlayGame::StageCount();
    if (settings_.stages > 0) stageCount_ = std::min(stageCount_, settings_.stages);
    if (!settings_.stageList.empty()) stageCount_ = static_cast<int>(settings_.stageList.size());
    out_ << "autoplay: " << stageCount_ << (stageCount_ == 1 ? " stage" : " stages") << " to play";
    if (!settings_.skill.Exact()) out_ << " at skill " << settings_.skill.level;
    out_ << "\n";
    SetPhase(AutoPlayGame::TitleShowing() ? Phase::Title : Phase::Starting);
}

void AutoPlayer::Title() {
    if (AutoPlayGame::TutorialShowing()) {
        out_ << "lesson: started\n";
        SetPhase(Phase::Lesson);
        return;
    }
    if (AutoPlayGame::TitleShowing()) {
        if (lastTap_ < 0 || phaseTime_ - lastTap_ > 2.0f) Tap();  // again if the first was missed
        return;
    }
    if (phaseTime_ - lastTap_ > kTitleWait) {
        SetPhase(Phase::Starting);
    }
}

void AutoPlayer::Lesson() {
    if (TraceNow()) Trace("lesson");
    if (!AutoPlayGame::MatchRunning() && AutoPlayGame::ResultShowing()) {
        // The lesson ended like a stage of its own: leave its result and go on.
        ReleasePointer();
        AutoPlayGame::LeaveResult();
        out_ << "lesson: ended with a result, not passed\n";
        SetPhase(Phase::Starting);
        return;
    }
    if (!AutoPlayGame::TutorialShowing()) {
        ReleasePointer();
        out_ << "lesson: passed\n";
        SetPhase(Phase::Starting);
        return;
    }
    if (phaseTime_ > settings_.stageSeconds) {
        ReleasePointer();
        out_ << "lesson: no end after " << settings_.stageSeconds << " s; going on to the stages\n";
        ++stuck_;
        SetPhase(Phase::Starting);
        return;
    }
    // The lesson switches the rig off while it shows a notice and waits for a tap.
    if (!AutoPlayGame::Rig() && shot_ != Shot::Flying) {
        ReleasePointer();
        if (lastTap_ < 0 || phaseTime_ - lastTap_ > kTapEvery) Tap();
        return;
    }
    Shoot("lesson");
}

void AutoPlayer::Starting() {
    if (gifts_.Step()) return;
    // The duel comes after the first area's last stage (or the run's last one, in a shorter run).
    if (!duel_.played() && begun_ > 0 && begun_ == std::min(stageCount_, kFirstAreaLastStage) && duel_.Start()) {
        shots_ = 0;
        shot_ = Shot::Idle;
        SetPhase(Phase::Duel);
        return;
    }
    if (begun_ >= stageCount_) {
        Finish();
        return;
    }
    stage_ = settings_.stageList.empty() ? begun_ + 1 : settings_.stageList[static_cast<size_t>(begun_)];
    ++begun_;
    shots_ = 0;
    started_ = false;
    resultCleared_ = false;
    shot_ = Shot::Idle;
    avoided_.clear();
    lastMissed_ = Ref<TargetPrefab>();
    log_.Clear();
    if (!AutoPlayGame::StartStage(stage_)) {
        out_ << "stage " << stage_ << ": cannot be read\n";
        ++stuck_;
        return;
    }
    SetPhase(Phase::Playing);
}

void AutoPlayer::Playing() {
    const std::string label = "stage " + std::to_string(stage_);
    const StageData* playing = AutoPlayGame::CurrentStage();
    if (AutoPlayGame::MatchRunning() && playing && playing->StageID == stage_) started_ = true;
    if (!AutoPlayGame::ResultShowing()) resultCleared_ = true;
    if (TraceNow()) Trace(label);
    // The result of this stage: after its match ran and ended (a result left from before does not count).
    if (started_ && resultCleared_ && !AutoPlayGame::MatchRunning() && AutoPlayGame::ResultShowing()) {
        if (shot_ == Shot::Flying) EndShot(label.c_str());
        ReleasePointer();
        const int stars = AutoPlayGame::ResultStars();
        ++played_;
        if (stars >= 1) ++won_;
        out_ << label << " result: " << EndMessage() << ", " << stars << (stars == 1 ? " star, " : " stars, ")
             << AutoPlayGame::ResultCoins() << " coins\n";
        SetPhase(Phase::Result);
        return;
    }
    if (phaseTime_ > settings_.stageSeconds) {
        ReleasePointer();
        out_ << label << ": no result after " << settings_.stageSeconds << " s\n";
        ++stuck_;
        SetPhase(Phase::Starting);
        return;
    }
    if (AutoPlayGame::OfferShowing()) {
        ReleasePointer();
        if (Tracing()) Log::Info("autoplay: declining the offer");
        AutoPlayGame::DeclineOffer();
        return;
    }
    if (started_) Shoot(label.c_str());
}

void AutoPlayer::Trace(const std::string& label) {
    std::ostringstream t;
    const Player* rig = Player::_inst.get();
    AutoPlayGame::LiveTargets(live_);
    t << "autoplay: " << label << " at " << phaseTime_ << " s: shot " << static_cast<int>(shot_) << ", rig "
      << (rig ? static_cast<int>(rig->playerState) : -1) << (AutoPlayGame::Rig() ? " on" : " off") << ", "
      << live_.size() << " standing, points " << AutoPlayGame::Points() << ", match "
      << (AutoPlayGame::MatchRunning() ? "running" : "over") << (AutoPlayGame::ResultShowing() ? ", result" : "")
      << (AutoPlayGame::OfferShowing() ? ", offer" : "");
    Log::Info(t.str());
}

void AutoPlayer::Result() {
    if (phaseTime_ < kResultLinger) return;
    if (AutoPlayGame::ResultShowing()) {
        AutoPlayGame::LeaveResult();
        if (phaseTime_ < kResultLinger + 3.0f) return;
    }
    AutoPlayLocker::BuyBetterBow(out_);
    SetPhase(Phase::Starting);
}

void AutoPlayer::Duel() {
    const bool on = duel_.Step();
    if (on && phaseTime_ > settings_.stageSeconds) {
        out_ << "duel: no end after " << settings_.stageSeconds << " s\n";
        ++stuck_;
    }
    if (!on || phaseTime_ > settings_.stageSeconds) {
        ReleasePointer();
        shot_ = Shot::Idle;
        SetPhase(Phase::Starting);
        return;
    }
    // The rig is put away after the last arrow, so the count tells when that shot has landed.
    if (duel_.PlayerScored() && shot_ == Shot::Flying) EndShot("duel");
    else if (duel_.PlayerHasArrows() || shot_ == Shot::Flying) Shoot("duel");
}

void AutoPlayer::Finish() {
    out_ << "autoplay: " << won_ << " of " << played_ << (played_ == 1 ? " stage" : " stages") << " won in " << frames_
         << " frames\n";
    out_.flush();
    SetPhase(Phase::Done);
}

// ---- shooting ------------------------------------------------------------------------------------

void AutoPlayer::Shoot(const char* label) {
    Player* rig = AutoPlayGame::Rig();
    switch (shot_) {
        case Shot::Idle:
            // A rig may come into a match still drawn from the last one: the shot goes on from there.
            if (!rig || rig->playerState == PlayerState::WaitForEnd) return;
            // With nothing left standing (or nothing in reach for long) the arrows left are loosed
            // into the range, so that the stage ends instead of waiting for ever.
            if (!ChooseTarget(*rig)) {
                if (!live_.empty() && ++unreachable_ < kUnreachableFrames) return;
            }
            unreachable_ = 0;
            // A person looks for the next target before drawing.
            if (paused_ < hand_.PauseFrames(settings_.dt) && rig->playerState != PlayerState::Aim) {
                ++paused_;
                return;
            }
            paused_ = 0;
            hand_.BeginShot();
            steady_ = 0;
            pointer_ = Vector2(Screen::width() * 0.5f, Screen::height() * 0.35f);
            Input::SetPointerPosition(pointer_);
            Input::PointerDown(0);
            pointsBefore_ = AutoPlayGame::Points();
            aimFrames_ = 0;
            settled_ = 0;
            onTarget_ = 0;
            hasLastPoint_ = false;
            shot_ = rig->playerState == PlayerState::Aim ? Shot::Aiming : Shot::Drawing;
            return;
        case Shot::Drawing:
            // A draw the rig does not finish (a match that ended mid-draw leaves its hand behind) is
            // let down and begun again, as a person would.
            if (!rig || ++aimFrames_ > kDrawGiveUpFrames) {
                ReleasePointer();
                shot_ = Shot::Idle;
            } else if (rig->playerState == PlayerState::Aim) {
                aimFrames_ = 0;
                shot_ = Shot::Aiming;
            }
            return;
        case Shot::Aiming:
            if (!rig || rig->playerState != PlayerState::Aim) {
                ReleasePointer();
                shot_ = rig && rig->playerState == PlayerState::WaitForEnd ? Shot::Flying : Shot::Idle;
                return;
            }
            Aim(*rig);
            return;
        case Shot::Flying:
            if (!AutoPlayGame::MatchRunning() || (rig && rig->playerState == PlayerState::Stay)) EndShot(label);
            return;
    }
}

bool AutoPlayer::AimPointOf(const TargetPrefab& target, Vector3& point) const {
    if (target.ScoringRing && ColliderCentre(Part(target, "10"), point)) return true;
    if (target.Animal && (ColliderCentre(Part(target, "10"), point) || ColliderCentre(Part(target, "5"), point)))
        return true;
    return ColliderCentre(target.transform(), point);
}

bool AutoPlayer::ChooseTarget(const Player& rig) {
    AutoPlayGame::LiveTargets(live_);
    const StageData* stage = AutoPlayGame::CurrentStage();
    const bool zombies = stage && stage->StageType == 2;
    TargetPrefab* chosen = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    // Targets missed twice are passed over while any other stands.
    const bool avoidSome = std::any_of(live_.begin(), live_.end(), [this](const Ref<TargetPrefab>& t) {
        return std::find(avoided_.begin(), avoided_.end(), t) == avoided_.end();
    });
    for (const Ref<TargetPrefab>& ref : live_) {
        TargetPrefab* t = ref.get();
        if (avoidSome && std::find(avoided_.begin(), avoided_.end(), ref) != avoided_.end()) continue;
        Vector3 point;
        if (!AimPointOf(*t, point)) continue;
        const Vector2 s = AutoPlayAim::ShiftFor(rig, point);
        if (std::abs(s.x) > kMaxShift || std::abs(s.y) > kMaxShift) continue;
        // Zombies: the nearest first. Otherwise the most points for the time: the draw, then the aim
        // moving at its top speed.
        const float travel = std::max(std::abs(s.x - rig.shift.x), std::abs(s.y - rig.shift.y)) / rig.SlidingMax;
        const float cost = zombies ? point.z : (kDrawFrames + travel) / static_cast<float>(BestScore(*t));
        if (cost < bestCost) {
            bestCost = cost;
            chosen = t;
        }
    }
    target_ = Ref<TargetPrefab>(chosen);
    if (!chosen) return false;
    targetName_ = chosen->gameObject()->name();
    best_ = BestScore(*chosen);
    return true;
}

int AutoPlayer::BestScore(const TargetPrefab& target) {
    return target.ScoringRing || target.Animal ? 10 : std::max(1, target.Score);
}

int AutoPlayer::Wanted() const {
    if (onTarget_ < kPatientFrames && aimFrames_ < kPatientTotal) return best_;
    if (onTarget_ < kSettleFrames && aimFrames_ < kSettleTotal) return std::max(1, best_ / 2);
    return 1;
}

void AutoPlayer::Aim(Player& rig) {
    ++aimFrames_;
    AutoPlayGame::LiveTargets(live_);
    if (std::find(live_.begin(), live_.end(), target_) == live_.end()) {
        if (!ChooseTarget(rig)) {
            ReleasePointer();  // nothing left standing: loose the arrow and let the stage end
            shot_ = Shot::Flying;
            return;
        }
        hand_.ForgetSeen();
    }
    Vector3 point;
    if (!AimPointOf(*target_, point)) point = target_->transform()->position();
    // A moving target is led by the frames between this aim and the release that uses it.
    const Vector3 motion = hasLastPoint_ ? point - lastPoint_ : Vector3(0);
    lastPoint_ = point;
    hasLastPoint_ = true;

    // The forecast reads the launcher as the release will use it, and the targets stand still while
    // an arrow flies, so it tells exactly what a release now would strike.
    const ShotForecast f = AutoPlayAim::Forecast(rig);
    // Below full skill the player aims where it believes the target is (late, and off by the
    // shot's errors) instead of reading the forecast.
    const bool exact = hand_.skill().Exact();
    const Vector3 aimAt = exact ? point + motion * static_cast<float>(kLeadFrames) : hand_.Seen(rig, point, settings_.dt);
    if (ReadyToLoose(f.target, f.score)) {
        if (f.target) targetName_ = f.target->gameObject()->name();
        if (Tracing()) {
            std::ostringstream t;
            t << "autoplay: loose at " << targetName_ << " for " << f.score << " (wanted " << Wanted() << ") after "
              << aimFrames_ << " frames, shift " << rig.shift.x << ", " << rig.shift.y;
            Log::Info(t.str());
        }
        ReleasePointer();
        shot_ = Shot::Flying;
        return;
    }
    // Once the aim rests on a still target, the path shows how far the optics model is off here.
    settled_ = glm::length(rig.Pos_Axis) < 1e-7f ? settled_ + 1 : 0;
    if (settled_ >= kSettledFrames && glm::length(motion) < 1e-4f)
        bias_ = AutoPlayAim::ShiftFor(rig, AutoPlayAim::NearestOnPath(rig, point)) - rig.shift;
    const Vector2 wanted = AutoPlayAim::ShiftFor(rig, aimAt) - bias_;
    const Vector2 gap = glm::abs(wanted - rig.shift);
    onTarget_ = std::max(gap.x, gap.y) < kOnTarget ? onTarget_ + 1 : onTarget_;
    steady_ = std::max(gap.x, gap.y) < kOnTarget ? steady_ + 1 : 0;
    const Vector2 velocity = AutoPlayAim::VelocityToward(rig, rig.shift, wanted);
    pointer_ += AutoPlayAim::MotionFor(rig, velocity, settings_.dt);
    Input::SetPointerPosition(pointer_);
}

// The exact player looses when the forecast strikes what it wants; below full skill the player
// looses once the aim has rested on where it believes the target is for its hold time.
bool AutoPlayer::ReadyToLoose(const TargetPrefab* struck, int score) const {
    if (aimFrames_ >= kGiveUpFrames) return true;
    if (hand_.skill().Exact()) return struck && score >= Wanted() && (target_ == struck || Wanted() < best_);
    return steady_ >= hand_.HoldFrames(settings_.dt);
}

void AutoPlayer::EndShot(const char* label) {
    ++shots_;
    const int scored = AutoPlayGame::Points() - pointsBefore_;
    out_ << label << " shot " << shots_ << ": " << (targetName_.empty() ? "nothing" : targetName_) << " scored "
         << scored << "\n";
    // A target missed twice in a row (something stands in the way) is left for the others.
    if (scored <= 0 && target_) {
        if (target_ == lastMissed_) avoided_.push_back(target_);
        lastMissed_ = target_;
    } else if (scored > 0) {
        lastMissed_ = Ref<TargetPrefab>();
    }
    shot_ = Shot::Idle;
    targetName_.clear();
}

void AutoPlayer::ReleasePointer() { Input::PointerUp(0); }

void AutoPlayer::Tap() {
    Input::SetPointerPosition(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f));
    Input::PointerDown(0);
    tapping_ = true;
    lastTap_ = phaseTime_;
}

std::string AutoPlayer::EndMessage() {
    static const std::string key = "showMessage:";
    std::string message = "no end message";
    for (const LogLine& line : log_.lines())
        if (line.text.rfind(key, 0) == 0) message = line.text.substr(key.size());
    log_.Clear();
    return message;
}

}  // namespace qf
