#pragma once
// The first-person bow rig of the human player, one per match scene (Player::_inst).
//
//   pointer held (Stay)        the hand draws the string (拉弓音效1); at 0.9 of the draw the bow rises
//                              to the eye while the scope zooms the world in (拉弓音效2, "Flash")
//   raise done + 0.05 s        Aim: finger motion adds to an aim velocity (clamped to SlidingMax
//                              per axis, never damped) that moves `shift`, the world camera's lens
//                              shift; 拉弓音效3 loops, 50 ms vibration
//   released (Aim)             the arrow leaves along the launcher (ArrowShoot), WaitForEnd
//   released (DrawBow)         let-down: the bow returns to rest, nothing is shot, Stay again
//   flight ended (Arrow)       Stay; a new arrow is nocked from ArrowPrefab
//
// A press that the UI took (it came down on a button or another widget that takes touches) never
// starts a draw. Every match and every relive take the rig over at rest (ResetToRest), whatever
// the last one left it doing.
//
// Every frame the scope centre's screen point `m_pos1` and the aim point `Cube` (200 units deep
// under it) are refreshed, and at the end of the frame the launcher turns to face `Cube`. Stages
// with no arrows or no time left freeze the rig. F2 replays the draw, F4 puts the rig back in Stay.
//
// The scene wires the references (see assets/prefabs/Player.json); code never assigns them.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/shooting/PlayerState.h"
#include <cstdint>

namespace qf {

class Animator;
class Arrow;
class Camera;

class Player : public Component {
    QF_COMPONENT(Player)
public:
    static inline Ref<Player> _inst;

    PlayerState playerState = PlayerState::Stay;

    // Scene references.
    Ref<GameObject> Ga_Aim;         // holder of the aiming view
    Ref<GameObject> Ga_Bow;         // bow holder, moved between rest and the eye; child "Bow" holds the model
    Ref<Arrow> ArrowPrefab;         // template arrow on the bow (hidden); child "Prefab" holds the model
    Ref<Camera> WorldCamera;        // draws the world: lens shift carries the aim, sensor width the zoom
    Ref<Camera> AimCamera;          // draws the bow and the scope
    Ref<GameObject> Ga_AimToWorld;  // launcher, turned to face the aim point
    Ref<GameObject> Ga_ArrowBorn;   // launch point, carried by the launcher
    Ref<GameObject> Cube;           // aim-point marker
    Ref<GameObject> MagnifierMass;  // scope centre; the scope model goes under it
    Ref<GameObject> Ga_Finger;      // point on the drawing hand that the nocked arrow follows
    Ref<Animator> ShootAnimator;    // drawing hand: state "Take 001", float "SingSpeed", bool "BeginShoot"

    // Wind.
    Vector3 WindVector{0, 0, 0};  // (sin(WindJD) x WindPower, cos(WindJD) x WindPower, 0)
    float WindPower = 0;
    float WindJD = 0;

    // Aim.
    float SlidingMax = 0.001f;  // bound of each component of the aim velocity
    Vector2 Pos_Axis{0, 0};     // aim velocity, added to shift every frame while aiming
    Vector2 shift{0, 0};        // aim offset in lens-shift units, each component in [-1.1, 1.1]
    Vector3 m_pos1{0, 0, 0};    // screen point of the scope centre

    // Models built from the equipment in use.
    Ref<GameObject> Mesh_Bow;
    Ref<GameObject> Mesh_Arrow;
    Ref<GameObject> Mesh_Aim;

    Ref<Arrow> NowArrow;          // the arrow on the bow
    float ArrowToFinger = 0;      // depth of the nocked arrow from the finger; 0: it does not follow
    float ArrowToFinger_0 = 0;    // the offset measured when the arrow was made
    float AnimatorTime = 0;       // the hand's normalized time, sampled every frame
    int32_t Ani_X = 0;            // hand guard: -1 nudging forward, 1 playing back, 0 watching
    float AnimatorSpeed = 0;      // copy of the hand's speed, for diagnostics

    void SetWind(float wind_power, float wind_jd);
    void SetBow();
    void SetArrow();
    void SetAim();
    void AimReset(bool NewGame = false);
    // At rest for a new match or a relive: Stay, the bow in the rest pose with no tween or timer
    // left on it, the hand at the start of its draw, the looping draw cue stopped, the aim centred
    // (AimReset(true)) and a fresh arrow nocked from the template (so it carries the arrow model
    // in use).
    void ResetToRest();
    // The release: the nocked arrow leaves the launch point along the launcher's line.
    void ArrowShoot();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void RefreshAimPoint();
    bool OutOfArrowsOrTime();
    void StepHandGuard();
    void StartRaise();
    void OnRaised();
    void Zoom();
    void StepStay();
    void StepDrawBow();
    void StepAim();
    void FollowFinger();
    void MakeArrow();
    void PlayHand(float speed, float singSpeed);
    void ResetLensShifts();
    void SetAimFocalLength();
    // Destroys `model`, then places a copy of the named template under `parent` on layer 10.
    void ReplaceModel(Ref<GameObject>& model, const std::string& meshName, Transform* parent);
    float BowDepth() const;
};

}  // namespace qf
