/*
 * Turns mouse input into points of a track's line and walks a preview object along them. Update
 * sends a held left button to DrawAt, which projects the pointer onto the holder's ground plane,
 * finds or makes a track and appends points. MB_LineRenderer is set while a track is being drawn,
 * and CurrentTrack prefers that track to the first active one below the holder. The preview keeps
 * its own references to a line and a record, so ending the drawing does not stop it. ShowTrack
 * brings the panel row in line with this state and is called after changes and at the end of
 * Update.
 */
#include "game/editor/TrackEditManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIEvents.h"
#include "game/data/DataManager.h"
#include "game/editor/StageEditManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetAnimation.h"
#include "game/targets/TargetPrefab.h"
#include "game/targets/TrackWalk.h"
#include "game/targets/TrueTrack.h"
#include <algorithm>
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(TrackEditManager);

namespace {

// The track parts of an object below the holder, or nullptr when it is not a track.
LineRenderer* LineOf(GameObject* go) { return go ? go->GetComponentInChildren<LineRenderer>() : nullptr; }
TrueTrack* RecordOf(GameObject* go) { return go ? go->GetComponentInChildren<TrueTrack>() : nullptr; }

// True for a target whose move list holds 不规则移动, the movement that follows a track by link number.
bool Walks(const TargetAnimation& motion) {
    return std::find(motion.AnimationList_Move.begin(), motion.AnimationList_Move.end(), Animation_Move::不规则移动) !=
           motion.AnimationList_Move.end();
}

// Sum of the straight legs, 0 for fewer than two points. The points (0,0,0), (3,0,0), (3,0,4) give
// 3 + 4 = 7.
float Length(const std::vector<Vector3>& points) {
    float total = 0;
    for (size_t i = 1; i < points.size(); ++i) total += glm::length(points[i] - points[i - 1]);
    return total;
}

}  // namespace

void TrackEditManager::Awake() { _inst = this; }

void TrackEditManager::Start() {
    // The template's speed and mode become the defaults that MakeTrack writes into new tracks;
    // without a record on it the member initialisers stay.
    if (const TrueTrack* record = RecordOf(TrueTrackPrefab.get())) {
        speed_ = record->TrackSpeed;
        goBack_ = record->TrackGoBack;
    }
    if (InputField* field = Input_TrackSpeed.get())
        field->onEndEdit.AddListener(this, [this](const std::string& text) { SpeedEdited(text); });
    UIWidgets::Bind(BtnTrackGoBack, this, [this](GameObject*) { ToggleGoBack(); });
    Holder();
    ShowTrack();
}

// Fills MB_Track from the data owner when it is unset. The const methods read MB_Track directly
// and cannot fill it, so callers that need a holder call this first.
Transform* TrackEditManager::Holder() {
    if (!MB_Track)
        if (const DataManager* data = DataManager::_inst.get()) MB_Track = data->TargetParent;
    return MB_Track ? MB_Track->transform() : nullptr;
}

GameObject* TrackEditManager::CurrentTrack() const {
    if (MB_LineRenderer) {
        // The line may sit on a child of the track object, so this climbs until the parent is the
        // holder. A line that is not below the holder answers with its own object.
        for (Transform* t = MB_LineRenderer->transform(); t; t = t->parent())
            if (MB_Track && t->parent() == MB_Track->transform()) return t->gameObject();
        return MB_LineRenderer->gameObject();
    }
    if (!MB_Track) return nullptr;
    for (Transform* child : MB_Track->transform()->children()) {
        GameObject* go = child->gameObject();
        if (go->activeSelf() && !go->isDestroying() && LineOf(go) && RecordOf(go)) return go;
    }
    return nullptr;
}

// Picks the link number for a new track: the first walker's number that no track has, else the
// highest number in use plus one. With a track 1 and walkers 1 and 3 it gives 3; once track 3
// exists too it gives 4. Targets that do not walk still count towards the highest number.
int TrackEditManager::FreeLinkNumber() const {
    if (!MB_Track) return 1;
    int highest = 0;
    std::vector<int> tracks, walkers;
    for (Transform* child : MB_Track->transform()->children()) {
        GameObject* go = child->gameObject();
        if (go->isDestroying()) continue;
        const TargetPrefab* prefab = go->GetComponent<TargetPrefab>();
        if (!prefab) continue;
        highest = std::max(highest, prefab->AnimationNumber);
        if (LineOf(go) && RecordOf(go)) tracks.push_back(prefab->AnimationNumber);
        else if (const TargetAnimation* motion = go->GetComponent<TargetAnimation>(); motion && Walks(*motion))
            walkers.push_back(prefab->AnimationNumber);
    }
    for (int link : walkers)
        if (std::find(tracks.begin(), tracks.end(), link) == tracks.end()) return link;
    return highest + 1;
}

GameObject* TrackEditManager::MakeTrack() {
    Transform* holder = Holder();
    if (!holder || !TrueTrackPrefab) {
        Say(holder ? "there is no track template (TrueTrackPrefab)" : "there is no target parent to hold tracks");
        return nullptr;
    }
    // Taken before the copy is made, because the copy would be a child of the holder and its
    // template number would be counted as a track's.
    const int link = FreeLinkNumber();
    GameObject* track = Instantiate(TrueTrackPrefab, holder);
    if (!track) return nullptr;
    // With an identity local transform, the track's local space matches the holder's, which is the
    // space GroundPoint answers in.
    track->transform()->SetLocalScale(Vector3(1));
    track->transform()->SetLocalPosition(Vector3(0));
    track->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    if (TargetPrefab* prefab = track->GetComponent<TargetPrefab>()) prefab->AnimationNumber = link;
    if (TrueTrack* record = RecordOf(track)) {
        record->TrackSpeed = speed_;
        record->TrackGoBack = goBack_;
    }
    if (LineRenderer* line = LineOf(track)) {
        // Points are stored in local space, and those the template brought along are dropped so
        // that the line starts with the first drawn point.
        line->positions.clear();
        line->useWorldSpace = false;
    }
    Log::Info("TrackEditor: new track " + track->name() + " with link number " + std::to_string(link));
    return track;
}

bool TrackEditManager::GroundPoint(const Vector2& screen, Vector3& point) const {
    Camera* cam = nullptr;
    if (const GameManager* gm = GameManager::_inst.get()) cam = gm->MainCamera.get();
    if (!cam) cam = Camera::main();
    if (!cam || !MB_Track) return false;
    const Ray ray = cam->ScreenPointToRay(screen);
    const Transform* holder = MB_Track->transform();
    // The ray is moved into the holder's space, where the ground is y = 0. The direction is the
    // difference of two transformed points, so the holder's position cancels out while its
    // rotation and scale stay in.
    const Vector3 o = holder->InverseTransformPoint(ray.origin);
    const Vector3 d = holder->InverseTransformPoint(ray.origin + ray.direction) - o;
    // A ray parallel to the ground never meets it, and the division below would blow up.
    if (std::fabs(d.y) < 1e-6f) return false;
    // Solves o.y + t * d.y = 0: from height 10 with d.y = -0.5, t is 20. A t of 0 or less means
    // the ground lies behind the ray's start.
    const float t = -o.y / d.y;
    if (t <= 0) return false;
    const Vector3 hit = o + d * t;
    // The distance is measured after going back to world space, since farClipPlane is a world
    // distance and the holder may be scaled.
    if (glm::length(holder->TransformPoint(hit) - ray.origin) > cam->farClipPlane) return false;
    // Thousandths: a point then reads back from the stage file as it was drawn.
    point = Vector3(std::round(hit.x * 1000) / 1000, 0, std::round(hit.z * 1000) / 1000);
    return true;
}

bool TrackEditManager::DrawAt(const Vector2& screen) {
    // GroundPoint fails without a holder, so it has to be looked up before the projection.
    Holder();
    Vector3 p;
    if (!GroundPoint(screen, p)) return false;
    if (!MB_LineRenderer) {
        // Drawing resumes on a track that is already there; a new one is made when there is none.
        // The first point of a press that starts drawing is added without the spacing test,
        // because basic_pos may belong to another track.
        GameObject* track = CurrentTrack();
        if (!track) track = MakeTrack();
        if (!track || !LineOf(track) || !RecordOf(track)) return false;
        MB_LineRenderer = LineOf(track);
        MB_TrueTrack = RecordOf(track);
        MB_LineRenderer->positions.push_back(p);
        basic_pos = p;
        ShowTrack();
        return true;
    }
    // Holding the pointer still would otherwise add a point each frame. A move shorter than the
    // spacing adds nothing but still returns true, since the pointer is on the ground.
    if (glm::length(p - basic_pos) >= kTrackSpacing) {
        MB_LineRenderer->positions.push_back(p);
        basic_pos = p;
        ShowTrack();
    }
    return true;
}

// Works on the track being drawn and does nothing otherwise. basic_pos steps back with the line,
// so the spacing of the next point is measured from the point that is now last.
void TrackEditManager::RemoveLastPoint() {
    LineRenderer* line = MB_LineRenderer.get();
    if (!line || line->positions.empty()) return;
    line->positions.pop_back();
    if (!line->positions.empty()) basic_pos = line->positions.back();
    ShowTrack();
}

void TrackEditManager::EndDrawing() {
    MB_LineRenderer = nullptr;
    MB_TrueTrack = nullptr;
    // Dropping the holder makes Holder ask the data owner again, which matters when the target
    // parent has changed, as after loading another stage.
    MB_Track = nullptr;
    Holder();
    ShowTrack();
}

// Checks the track, puts the walker on its first point and starts the chain of moves in Walk.
// Calling it during a walk starts over from the first point with the same walker.
void TrackEditManager::StartPreview() {
    GameObject* track = CurrentTrack();
    LineRenderer* line = LineOf(track);
    TrueTrack* record = RecordOf(track);
    if (!line || !record) {
        Say("draw a track first");
        return;
    }
    // Points that all coincide have length 0 and would make each leg last 0 seconds.
    if (line->positionCount() < 2 || Length(line->positions) <= 0) {
        Say("the track needs two points to walk");
        return;
    }
    // Written as a negation so that NaN is refused as well.
    if (!(record->TrackSpeed > 0)) {
        Say("the track's speed must be above 0");
        return;
    }
    if (!preview_) {
        if (!Target) {
            Say("there is no preview target (Target)");
            return;
        }
        preview_ = Instantiate(Target, track->transform());
        if (!preview_) return;
    }
    Transform* t = preview_->transform();
    // The running move has to end before the walker is placed, or it would go on driving the same
    // transform.
    Tweens::Kill(t);
    t->SetParent(track->transform(), false);
    t->SetLocalScale(Vector3(1));
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    t->SetLocalPosition(line->positions[0]);
    previewLine_ = line;
    previewRecord_ = record;
    number = 0;
    GoBack = false;
    Walk();
}

// Walks one leg and calls itself again when the move completes, so the preview goes on until it is
// killed or a check here fails. Track and record are looked up anew for each leg, so edits to
// points, speed or mode take effect from the next leg.
void TrackEditManager::Walk() {
    LineRenderer* line = previewLine_.get();
    TrueTrack* record = previewRecord_.get();
    if (!preview_ || !line || !record) return;
    const std::vector<Vector3>& points = line->positions;
    const int count = static_cast<int>(points.size());
    if (count < 2 || !(record->TrackSpeed > 0)) return;
    // Points can be removed during the walk: with number at 5 and four points left, the walk goes
    // on from index 3.
    number = std::clamp(number, 0, count - 1);
    const TrackLeg leg = TrackWalk::Next(count, number, GoBack, record->TrackGoBack);
    GoBack = leg.goingBack;
    // Time is distance over speed, which keeps the pace even on legs of different length: 3 units
    // at speed 2 take 1.5 seconds.
    const float seconds = glm::length(points[leg.to] - points[number]) / record->TrackSpeed;
    // The callback holds a Ref and tests it, because the move may complete after the editor is
    // gone.
    Ref<TrackEditManager> self(this);
    Tweens::LocalMove(preview_->transform(), points[leg.to], seconds)
        .SetEase(Ease::Linear)
        .OnComplete([self, leg] {
            TrackEditManager* editor = self.get();
            if (!editor) return;
            editor->number = leg.to;
            editor->GoBack = leg.goBackAfter;
            editor->Walk();
        });
}

void TrackEditManager::StopPreview() {
    if (preview_) Tweens::Kill(preview_->transform());
}

// Drops the preview's track references, so Walk returns at once if it is called again; the walker
// object itself is not destroyed here.
void TrackEditManager::Reset() {
    StopPreview();
    previewLine_ = nullptr;
    previewRecord_ = nullptr;
    EndDrawing();
}

// ---- the track row -------------------------------------------------------------------------------

void TrackEditManager::SpeedEdited(const std::string& text) {
    const auto speed = FloatText::ParseFloat(text);
    // The negated comparison refuses NaN, zero and negative numbers, and isfinite refuses
    // infinity.
    if (!speed || !(*speed > 0) || !std::isfinite(*speed)) {
        Say("track speed \"" + text + "\" is not a speed above 0");
        // Clearing shown_ gets ShowTrack past its early return, so the rejected text is replaced
        // by the speed in force unless the field still has focus.
        shown_ = {};
        ShowTrack();
        return;
    }
    // The speed goes to the current track and is also kept as the default for the next new one.
    speed_ = *speed;
    if (TrueTrack* record = RecordOf(CurrentTrack())) record->TrackSpeed = speed_;
    ShowTrack();
}

void TrackEditManager::ToggleGoBack() {
    TrueTrack* record = RecordOf(CurrentTrack());
    // Flips what the row shows: the current track's mode, or the default when there is no track.
    // Both hold the same value afterwards.
    goBack_ = !(record ? record->TrackGoBack : goBack_);
    if (record) record->TrackGoBack = goBack_;
    ShowTrack();
}

void TrackEditManager::ShowTrack() {
    GameObject* track = CurrentTrack();
    const LineRenderer* line = LineOf(track);
    const TrueTrack* record = RecordOf(track);
    const TargetPrefab* prefab = track ? track->GetComponent<TargetPrefab>() : nullptr;
    // A missing line counts as -1 points, which differs from an empty line's 0 and from the -2 of
    // a fresh Shown, so the first call always writes the row.
    Shown now{track, line ? line->positionCount() : -1, record ? record->TrackSpeed : speed_,
              record ? record->TrackGoBack : goBack_, MB_LineRenderer.get() != nullptr};
    if (now == shown_) return;
    shown_ = now;
    std::string info;
    if (!track || !line) {
        info = "No track yet: hold the left button on the range to draw one";
    } else {
        info = "Track " + std::to_string(prefab ? prefab->AnimationNumber : 0) + ": " +
               std::to_string(now.points) + (now.points == 1 ? " point" : " points") +
               (now.drawing ? ", drawing (Esc ends)" : "") + ". P walks it, O stops, the right button takes a point off";
    }
    UIWidgets::SetText(Txt_TrackInfo, info);
    UIWidgets::SetText(Txt_TrackGoBack, now.goBack ? "Back and forth" : "Circuit");
    // A focused field is left alone so that typing is not overwritten.
    if (InputField* field = Input_TrackSpeed.get(); field && !field->isFocused())
        field->SetTextWithoutNotify(FloatText::Format(now.speed));
}

void TrackEditManager::Say(const std::string& message) {
    if (StageEditManager* editor = StageEditManager::_inst.get()) editor->ShowMessage(message);
    else Log::Info("TrackEditor: " + message);
}

// ---- every frame ---------------------------------------------------------------------------------

void TrackEditManager::Update() {
    if (const UIManager* ui = UIManager::_inst.get(); ui && !ui->IsEdit) return;
    // The panel's own full-screen picture is the range; its cards, fields and buttons are not.
    const GameObject* hit = UIEvents::WidgetAt(Input::mousePosition());
    const bool overUI = hit && hit != gameObject();
    // The place of the press decides for the whole hold: a drag begun on a card never draws, and
    // one begun on the range goes on over a card.
    if (Input::GetMouseButtonDown(0)) drawing_ = !overUI;
    if (drawing_ && Input::GetMouseButton(0)) DrawAt(Input::mousePosition());
    if (!Input::GetMouseButton(0)) drawing_ = false;
    if (Input::GetMouseButtonDown(1) && !overUI) RemoveLastPoint();
    const GameObject* focus = UIEvents::selected();
    const InputField* typing = focus ? focus->GetComponent<InputField>() : nullptr;
    // While a field is being typed in, P, O and Escape belong to the text.
    if (!typing || !typing->isFocused()) {
        if (Input::GetKeyDown(KeyCode::Escape)) EndDrawing();
        if (Input::GetKeyDown(KeyCode::P)) StartPreview();
        if (Input::GetKeyDown(KeyCode::O)) StopPreview();
    }
    // Catches changes that did not come through this class, such as a track deleted or a stage
    // loaded.
    ShowTrack();
}

// Private state is not visited; Start takes speed_ and goBack_ from the template.
void TrackEditManager::Reflect(FieldVisitor& v) {
    v.Field("TrueTrackPrefab", TrueTrackPrefab);
    v.Field("MB_Track", MB_Track);
    v.Field("MB_LineRenderer", MB_LineRenderer);
    v.Field("MB_TrueTrack", MB_TrueTrack);
    v.Field("Target", Target);
    v.Field("number", number);
    v.Field("GoBack", GoBack);
    v.Field("basic_pos", basic_pos);
    v.Field("Input_TrackSpeed", Input_TrackSpeed);
    v.Field("BtnTrackGoBack", BtnTrackGoBack);
    v.Field("Txt_TrackGoBack", Txt_TrackGoBack);
    v.Field("Txt_TrackInfo", Txt_TrackInfo);
    v.Method("EndDrawing", this, &TrackEditManager::EndDrawing);
    v.Method("StartPreview", this, &TrackEditManager::StartPreview);
    v.Method("StopPreview", this, &TrackEditManager::StopPreview);
    v.Method("RemoveLastPoint", this, &TrackEditManager::RemoveLastPoint);
}

}  // namespace qf
