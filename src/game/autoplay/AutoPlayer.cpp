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
constexpr float kFailedLinger = 1.5f;  // ... and a failed one until its stars have come in
constexpr float kSettle = 0.7f;        // after a tap on the map or a result, its animations play out
constexpr float kMapPatience = 60.0f;  // the map has this long to start the next stage
constexpr int kAttempts = 3;           // tries of a stage before the player gives up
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
        case Phase::Map: Map(); break;
        case Phase::Starting: Starting(); break;
        case Phase::Playing: Playing(); break;
        case Phase::Result: Result(); break;
        case Phase::Duel: Duel(); break;
        case Phase::Done: break;
    }
    if (phase_ != Phase::Loading && phase_ != Phase::Done) NoteScreen();
    phaseTime_ += settings_.dt;
}

// ---- phases --------------------------------------------------------------------------------------

void AutoPlayer::SetPhase(Phase phase) {
    if (phase == Phase::Map) giftsLooked_ = false;
    phase_ = phase;
    phaseTime_ = 0;
    lastTap_ = -1;
}

bool AutoPlayer::TraceNow() const {
    return Tracing() && static_cast<int>(phaseTime_ / 5.0f) != static_cast<int>((phaseTime_ - settings_.dt) / 5.0f);
}

void AutoPlayer::NoteScreen() {
    using Kind = AutoPlayGame::Screen::Kind;
    const AutoPlayGame::Screen now = AutoPlayGame::OnScreen();
    // The offer stays up for the frame in which the video just played pays.
    if (screen_.kind == Kind::Video && now.kind == Kind::OutOfEnergy) return;
    if (now.kind == Kind::None || now == screen_) return;
    screen_ = now;
    out_ << "screen: " << AutoPlayGame::Describe(now) << "\n";
}

bool AutoPlayer::Settled() const { return !tapping_ && (lastTap_ < 0 || phaseTime_ - lastTap_ > kSettle); }

bool AutoPlayer::Click(GameObject* widget) {
    if (!AutoPlayGame::Tappable(widget)) {
        // Something covers it: on the map, a pop-up to answer.
        if (widget && widget->activeInHierarchy()) giftsLooked_ = false;
        return false;
    }
    TapAt(AutoPlayGame::CentreOf(widget));
    return true;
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
    if (Listed()) stageCount_ = static_cast<int>(settings_.stageList.size());
    out_ << "autoplay: " << stageCount_ << (stageCount_ == 1 ? " stage" : " stages") << " to play";
    if (!settings_.skill.Exact()) out_ << " at skill " << settings_.skill.level;
    out_ << "\n";
    stage_ = 1;
    SetPhase(AutoPlayGame::TitleShowing() ? Phase::Title : Listed() ? Phase::Starting : Phase::Map);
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
    if (phaseTime_ - lastTap_ > kTitleWait) SetPhase(Listed() ? Phase::Starting : Phase::Map);
}

void AutoPlayer::Lesson() {
    if (TraceNow()) Trace("lesson");
    if (!AutoPlayGame::MatchRunning() && AutoPlayGame::ResultShowing()) {
        // The lesson ended like a stage of its own: its result is stage 1's.
        ReleasePointer();
        out_ << "lesson: ended with a result, not passed\n";
        if (Listed()) {  // a list of stages leaves it for its own
            AutoPlayGame::LeaveResult();
            SetPhase(Phase::Starting);
            return;
        }
        resultCleared_ = true;
        SetPhase(Phase::Playing);
        return;
    }
    if (!AutoPlayGame::TutorialShowing()) {
        ReleasePointer();
        out_ << "lesson: passed\n";
        if (Listed()) {
            SetPhase(Phase::Starting);
            return;
        }
        // The lesson is stage 1's first play, and it counts as won.
        ++played_;
        ++won_;
        stage_ = 2;
        SetPhase(Phase::Map);
        return;
    }
    if (phaseTime_ > settings_.stageSeconds) {
        ReleasePointer();
        GiveUp("lesson: no end after " + std::to_string(static_cast<int>(settings_.stageSeconds)) + " s");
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

void AutoPlayer::BeginStage() {
    shots_ = 0;
    shot_ = Shot::Idle;
    resultCleared_ = false;
    avoided_.clear();
    lastMissed_ = Ref<TargetPrefab>();
    log_.Clear();
}

// With a list of stages, each listed stage is started directly (as the driver's stage command does,
// without the map's locks and energy): a way to measure any stage, in any order.
void AutoPlayer::Starting() {
    if (gifts_.Step()) return;
    if (listed_ >= settings_.stageList.size()) {
        Finish();
        return;
    }
    stage_ = settings_.stageList[listed_++];
    attempts_ = 1;
    reachedResult_ = false;
    BeginStage();
    if (!AutoPlayGame::StartStage(stage_)) {
        out_ << "stage " << stage_ << ": cannot be read\n";
        ++stuck_;
        return;
    }
    SetPhase(Phase::Playing);
}

void AutoPlayer::Map() {
    const StageData* current = AutoPlayGame::CurrentStage();
    if (AutoPlayGame::MatchRunning() && current && current->StageID == stage_ && !AutoPlayGame::TutorialShowing()) {
        ++attempts_;
        BeginStage();
        SetPhase(Phase::Playing);
        return;
    }
    if (phaseTime_ > kMapPatience) {
        GiveUp("stage " + std::to_string(stage_) + ": the stage map did not start it in " +
               std::to_string(static_cast<int>(kMapPatience)) + " s");
        return;
    }
    if (!Settled() || AutoPlayGame::CoverShowing()) return;
    // On each visit of the map the player first looks around for the pop-ups and the wheel.
    if (!giftsLooked_) {
        if (gifts_.Step()) return;
        giftsLooked_ = true;
    }
    // Once, after the first stage, the player looks at the challenge map and comes back.
    if (played_ > 0 && !challenge_.done() && challenge_.Step()) return;
    // After a win the player looks in the locker for a better bow for the next stage.
    if (lockerDue_) {
        lockerDue_ = false;
        AutoPlayLocker::BuyBetterBow(out_);
        return;
    }
    // After the first stage area (or the run's last stage inside it) the player plays one duel.
    if (!duel_.played() && stage_ - 1 == std::min(stageCount_, kFirstAreaLastStage) && duel_.Start()) {
        shots_ = 0;
        shot_ = Shot::Idle;
        SetPhase(Phase::Duel);
        return;
    }
    if (stage_ > stageCount_) {
        Finish();
        return;
    }
    if (awaitVideo_) {
        // The refill video: headless, the ad fake plays it at once; in a window the break is closed
        // once it has paid.
        if (AutoPlayGame::PlayVideoOnFake()) {
            screen_ = {AutoPlayGame::Screen::Kind::Video};
            out_ << "screen: " << AutoPlayGame::Describe(screen_) << "\n";
            awaitVideo_ = false;
        } else if (Click(AutoPlayGame::VideoCloseButton())) {
            awaitVideo_ = false;
        }
        return;
    }
    if (AutoPlayGame::NoLiveShowing()) {
        if (Click(AutoPlayGame::RefillButton())) {
            awaitVideo_ = true;
        } else if (!AutoPlayGame::RefillButton() && Click(AutoPlayGame::NoLiveCloseButton())) {
            GiveUp("stage " + std::to_string(stage_) + ": no energy and no video to refill it");
        }
        return;
    }
    if (AutoPlayGame::MissionShowing()) {
        if (AutoPlayGame::MissionStage() == stage_ && AutoPlayGame::MissionPlayable())
            Click(AutoPlayGame::PlayButton());
        else
            Click(AutoPlayGame::CloseMissionButton());
        return;
    }
    if (AutoPlayGame::StageScreenShowing()) {
        if (!AutoPlayGame::StageInChosenArea(stage_)) {
            Click(AutoPlayGame::BackButton());
        } else if (stage_ > AutoPlayGame::ClearedStages() + 1) {
            GiveUp("stage " + std::to_string(stage_) + ": still locked");
        } else {
            Click(AutoPlayGame::StageButton(stage_));
        }
        return;
    }
    if (AutoPlayGame::AreaScreenShowing()) {
        const int area = AutoPlayGame::AreaOf(stage_);
        if (area < 0) {
            GiveUp("stage " + std::to_string(stage_) + ": in no area of the map");
            return;
        }
        Click(AutoPlayGame::AreaButton(area));
    }
}

void AutoPlayer::Playing() {
    const std::string label = "stage " + std::to_string(stage_);
    if (!AutoPlayGame::ResultShowing()) resultCleared_ = true;
    if (TraceNow()) Trace(label);
    // The result of this stage: after its match ran and ended (a result left from before does not count).
    if (resultCleared_ && !AutoPlayGame::MatchRunning() && AutoPlayGame::ResultShowing()) {
        if (shot_ == Shot::Flying) EndShot(label.c_str());
        ReleasePointer();
        const int stars = AutoPlayGame::ResultStars();
        if (!reachedResult_) ++played_;
        reachedResult_ = true;
        if (stars >= 1) ++won_;
        out_ << label << " result: " << EndMessage() << ", " << stars << (stars == 1 ? " star, " : " stars, ")
             << AutoPlayGame::ResultCoins() << " coins\n";
        SetPhase(Phase::Result);
        return;
    }
    if (phaseTime_ > settings_.stageSeconds) {
        ReleasePointer();
        GiveUp(label + ": no result after " + std::to_string(static_cast<int>(settings_.stageSeconds)) + " s");
        return;
    }
    if (AutoPlayGame::OfferShowing()) {
        ReleasePointer();
        if (Tracing()) Log::Info("autoplay: declining the offer");
        if (Settled()) Click(AutoPlayGame::DeclineOfferButton());
        return;
    }
    if (AutoPlayGame::MatchRunning()) Shoot(label.c_str());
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
    if (Listed()) {
        // A listed stage is played once: its result is left by Menu, and the next one starts.
        if (phaseTime_ < kResultLinger) return;
        if (AutoPlayGame::ResultShowing()) {
            AutoPlayGame::LeaveResult();
            if (phaseTime_ < kResultLinger + 3.0f) return;
        }
        AutoPlayLocker::BuyBetterBow(out_);
        SetPhase(Phase::Starting);
        return;
    }
    // A gift that follows the result's star animation opens over it: answered first.
    if (AutoPlayGame::PopUpShowing()) {
        gifts_.Step();
        return;
    }
    if (phaseTime_ > kMapPatience) {
        GiveUp("stage " + std::to_string(stage_) + ": its result screen could not be left in " +
               std::to_string(static_cast<int>(kMapPatience)) + " s");
        return;
    }
    if (phaseTime_ < kResultLinger || !Settled()) return;
    if (!AutoPlayGame::ResultShowing()) {
        SetPhase(Phase::Map);
        return;
    }
    if (AutoPlayGame::SuccessShowing()) {
        if (AutoPlayGame::ResultWaitsForTap()) {
            Click(AutoPlayGame::ResultTapArea());
        } else if (Click(AutoPlayGame::NextButton())) {
            lockerDue_ = true;
            ++stage_;
            attempts_ = 0;
            reachedResult_ = false;
            SetPhase(Phase::Map);
        }
        return;
    }
    if (phaseTime_ < kFailedLinger) return;  // the failed screen's stars come in first
    if (attempts_ < kAttempts) {
        if (Click(AutoPlayGame::RetryButton())) SetPhase(Phase::Map);
    } else if (Click(AutoPlayGame::FailedMenuButton())) {
        GiveUp("stage " + std::to_string(stage_) + ": lost " + std::to_string(attempts_) +
               " times; the stages after it stay locked");
    }
}

void AutoPlayer::GiveUp(const std::string& why) {
    out_ << why << "\n";
    // The stages not played from here on count as stuck.
    stuck_ += std::max(1, Listed() ? stageCount_ - static_cast<int>(listed_) + 1 : stageCount_ - stage_ + 1);
    Finish();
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
        SetPhase(Phase::Map);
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

void AutoPlayer::Tap() { TapAt(Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f)); }

void AutoPlayer::TapAt(const Vector2& point) {
    Input::SetPointerPosition(point);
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
