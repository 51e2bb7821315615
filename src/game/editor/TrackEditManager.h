#pragma once
// The track editor, part of the stage editor's panel: it draws the path a target walks (movement
// 不规则移动) by mouse and previews a target walking it.
//   - Left button held on the range (the panel's own full-screen picture, not its card): the pointer is followed down to the ground
//     through the main camera and the point (x, 0, z) of the track holder's space is drawn. The
//     first press makes a track from TrueTrackPrefab below the holder (or goes on with the first
//     track already there); later points are added once the pointer is kTrackSpacing from the
//     last one.
//   - Right button: removes the last point (a track never has fewer than none).
//   - Escape: drawing ends. P: a copy of `Target` walks the track; O: it stops.
// The holder of tracks is the data owner's target parent, so that a track is saved with the stage
// like a target, and the targets that follow its link number find it during a match. A new track
// takes the link number of a placed walker that has no track yet, else the next free one. The
// panel's track row sets its speed and its walking mode (TrueTrack).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <string>

namespace qf {

class Button;
class GameObject;
class InputField;
class LineRenderer;
class Text;
class Transform;
class TrueTrack;

class TrackEditManager : public Component {
    QF_COMPONENT(TrackEditManager)
public:
    static inline Ref<TrackEditManager> _inst;
    static constexpr float kTrackSpacing = 0.25f;

    Ref<GameObject> TrueTrackPrefab;     // template of a track object (a line and a TrueTrack)
    Ref<GameObject> MB_Track;            // holder of the tracks: the target parent
    Ref<LineRenderer> MB_LineRenderer;   // the track being drawn, or nothing
    Ref<TrueTrack> MB_TrueTrack;         // its walking record
    Ref<GameObject> Target;              // template of the preview walker
    int number = 0;                      // preview: the point last reached
    bool GoBack = false;                 // preview: walking backwards
    Vector3 basic_pos{0, 0, 0};          // the last drawn point

    // The panel's track row.
    Ref<InputField> Input_TrackSpeed;
    Ref<Button> BtnTrackGoBack;
    Ref<Text> Txt_TrackGoBack, Txt_TrackInfo;

    // Drawing at a screen point (pixels from the bottom-left), as a held left button does; false
    // when the point does not fall on the ground.
    bool DrawAt(const Vector2& screen);
    void RemoveLastPoint();
    void EndDrawing();
    void StartPreview();
    void StopPreview();
    // Forgets the drawing and the preview (the stage editor loads another stage).
    void Reset();
    // The ground point under a screen point, in the holder's space (y = 0); false off the ground.
    bool GroundPoint(const Vector2& screen, Vector3& point) const;
    // The track being drawn, else the first one below the holder; nullptr without one.
    GameObject* CurrentTrack() const;
    // The preview walker, once made.
    GameObject* Preview() const { return preview_.get(); }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Transform* Holder();
    GameObject* MakeTrack();
    int FreeLinkNumber() const;
    void Walk();
    void ShowTrack();
    void SpeedEdited(const std::string& text);
    void ToggleGoBack();
    void Say(const std::string& message);

    // What the track row shows, so it is written again only when it changes.
    struct Shown {
        const GameObject* track = nullptr;
        int points = -2;
        float speed = 0;
        bool goBack = false;
        bool drawing = false;
        bool operator==(const Shown&) const = default;
    };

    Ref<GameObject> preview_;
    Ref<LineRenderer> previewLine_;  // the track the preview walks
    Ref<TrueTrack> previewRecord_;
    Shown shown_;
    bool drawing_ = false;  // the left button went down on the range
    float speed_ = 2.0f;    // for the next new track
    bool goBack_ = false;
};

}  // namespace qf
