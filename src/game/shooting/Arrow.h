#pragma once
// One arrow from the bow to where it stops. It flies straight along its own -Y at 100 x the bow's
// power factor, the player's arrows drifting with the wind along their own +X (right) and +Z (up),
// and casts a ray along each frame's step on layer 9. What it meets decides its end:
//
//   "Air", "Plane"          the flight ends without points; the arrow vanishes (it is removed)
//   a ring target           the arrow sticks; after 0.1 s the best ring touched scores (cues 中靶音效1 to 10)
//   an animal               the arrow sticks; after 0.1 s the best body part scores and kills it
//   a balloon               it pops; its Score counts; the arrow flies on when another target
//                           lies on its line, else it vanishes with the balloon (removed)
//   fragile cargo           it bursts and the arrow vanishes with it (removed); its Score counts
//   anything else           the arrow sticks; its Score counts
//   a destroyed target      flown through (the hit flash still shows)
//
// The score goes to the PVE HUD (the player's arrow), or to the duel's HUD for either fighter. The
// player's arrow has its own camera that chases it, closes on where it stopped, and then hands the
// match back: the rig returns to Stay, the match cameras come back and the targets go on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/shooting/ArrowState.h"
#include <cstdint>
#include <vector>

namespace qf {

class Camera;
class MeshRenderer;
class TargetPrefab;

class Arrow : public Component {
    QF_COMPONENT(Arrow)
public:
    static constexpr int kTargetLayer = 9;  // targets and the catch-all colliders

    ArrowState arrowState = ArrowState::Wait;
    Ref<Camera> ArrowCamera;         // the follow camera (player's arrow only)
    Ref<GameObject> Camera_Parent;   // its object, "ArrowCameraParent"
    bool IsPlayer = false;           // the player's arrow (the AI's otherwise)
    Ref<GameObject> Tail;            // trail shown while flying
    float ShootSpeed = 0;            // units per second
    bool pause = false;              // hit-stop: no motion while set
    bool CameraFollow = false;       // the follow camera chases the arrow
    bool ForceStop = false;          // struck a ring target or an animal: no more motion
    std::vector<Ref<GameObject>> CollisionGaList;       // every collider touched, in order
    std::vector<Ref<GameObject>> TargetPrefabList;      // targets hit (not ring targets), each once
    std::vector<Ref<GameObject>> UsedTargetPrefabList;  // targets whose Score is in AllScore
    int32_t AllScore = 0;
    Ref<TargetPrefab> MBTarget;      // the ring target struck
    bool ScoringRing = false;        // a ring target was struck
    bool FragileCargo = false;       // the struck ring target is fragile cargo
    int32_t ScoringRingScore = 0;    // best ring touched
    int32_t AnimalScore = 0;         // best body part of the animal struck

    void ShootBegin();
    void SetPause(bool _pause);
    // One contact: a ray hit of a flight step, or a collision of the arrow's own collider.
    void OnCheckCollision(GameObject* obj, const Vector3& point, const Vector3& normal);
    // Ends the flight (once) and reports the score; `camera` false makes the arrow vanish: it is
    // removed at the end of the frame.
    void ShootEnd(bool camera = false);
    void CheckTarget();
    void CheckAnimal(TargetPrefab* animal);
    // The nearest target among the collider's parent and the three levels above it.
    static TargetPrefab* GetTargetPrefabByCollisionGa(GameObject* collider);

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void FollowWithCamera();
    void Fly();
    void MakeCamera();
    void PlayRingCue();
    void StickTo(GameObject* collider, TargetPrefab* target, const Vector3& point);
    void SetTailShown(bool shown);
    void StartTailStretch(bool animal, Ref<TargetPrefab> target);
    // Whether a live target lies on the arrow's line beyond `from`, before the catch-all colliders.
    bool TargetAhead(const Vector3& from);

    void FindRenderers();

    std::vector<RaycastHit> hits_;                 // reused every step
    std::vector<RaycastHit> aheadHits_;            // reused by TargetAhead
    Vector3 flightDirection_{0, 0, 1};             // of the last step
    Vector3 lastContact_{0};                       // the point of the contact being checked
    std::vector<Ref<MeshRenderer>> renderers_;     // the arrow's own, found when it starts and launches
};

}  // namespace qf
