#include "game/menus/RawImageFor3DBow.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataManager.h"
#include <array>
#include <cmath>

namespace qf {

QF_REGISTER_COMPONENT(RawImageFor3DBow);

namespace {

// The previews' spots: far below the world (whose cameras see 1000 units at most), 1000 apart, used
// in turn (more previews than spots never live at once).
constexpr float kSpotDepth = -10000.0f;
constexpr float kSpotSpacing = 1000.0f;
constexpr int kSpots = 64;
int nextSpot = 0;

struct Copy {
    Vector3 euler;
    float scale;
    Vector3 position;
};

// How the copies of a model stand in the holder, by kind: one bow, a fan of three arrows, one
// scope, each centred on the holder's origin (the turntable's axis, and the point the breath grows
// from). Our models are built for the bow rig: a bow's riser and a scope's ring centre are at
// their origins, the bow's curve lies in its YZ plane (it is turned a quarter to show it), and an
// arrow runs 1.1 units along +Z from its point at the origin (the fan stands in the view's plane,
// nocks up, each arrow moved back by half its length).
constexpr float kArrowScale = 1.5f;
constexpr float kArrowLength = 1.1f;

Copy ArrowCopy(int k) {
    const float elevation = 55.0f + 8.0f * static_cast<float>(k);
    const float e = elevation * 3.14159265f / 180.0f;
    const Vector3 along(std::cos(e), std::sin(e), 0.0f);
    const Vector3 across(-0.819f, 0.574f, 0.0f);  // perpendicular to the middle arrow
    return {{-elevation, 90.0f, 0.0f}, kArrowScale,
            across * (0.24f * static_cast<float>(k)) - along * (0.5f * kArrowLength * kArrowScale)};
}

const Copy kScope{{0, 0, 0}, 2.2f, {0, 0, 0}};
const std::array<Copy, 3> kArrows{ArrowCopy(0), ArrowCopy(-1), ArrowCopy(1)};
const Copy kBow{{0, 90, 0}, 1.0f, {0, 0, 0}};

void SetLayerDeep(GameObject& object, int layer) {
    object.SetLayer(layer);
    for (Transform* child : object.transform()->children()) SetLayerDeep(*child->gameObject(), layer);
}

}  // namespace

void RawImageFor3DBow::Awake() {
    Camera* camera = CameraFor3DBow.get();
    if (!camera) {
        Log::Error("RawImageFor3DBow '" + gameObject()->name() + "': no preview camera is set");
        return;
    }
    Transform* t = camera->transform();
    t->SetParent(nullptr, false);
    t->SetLocalPosition({kSpotSpacing * static_cast<float>(nextSpot++ % kSpots), kSpotDepth, 0.0f});
    t->SetLocalRotation(Quaternion(1, 0, 0, 0));
    t->SetLocalScale(Vector3(1.0f));
}

void RawImageFor3DBow::Start() {
    const Vector2 size = PixelSize();
    texture_ = Texture::CreateRenderTarget(static_cast<int>(size.x), static_cast<int>(size.y), 24);
    texture_->SetName("RawImageFor3DBow");
    if (Camera* camera = CameraFor3DBow.get()) camera->targetTexture = texture_;
    if (RawImage* image = GetComponent<RawImage>()) image->texture = texture_;
    else Log::Error("RawImageFor3DBow '" + gameObject()->name() + "': no raw image to show the preview on");
}

void RawImageFor3DBow::OnEnable() {
    if (CameraFor3DBow) CameraFor3DBow->gameObject()->SetActive(true);
}

void RawImageFor3DBow::OnDisable() {
    if (CameraFor3DBow) CameraFor3DBow->gameObject()->SetActive(false);
}

void RawImageFor3DBow::OnDestroy() {
    if (CameraFor3DBow) Destroy(CameraFor3DBow->gameObject());
}

void RawImageFor3DBow::LateUpdate() {
    if (!texture_) return;
    const Vector2 size = PixelSize();
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (w != texture_->width() || h != texture_->height()) texture_->Resize(w, h);
}

Vector2 RawImageFor3DBow::PixelSize() const {
    const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    const Vector2 size = rt ? rt->GetScreenRect().size() : Vector2(1.0f);
    return {std::max(1.0f, std::round(size.x)), std::max(1.0f, std::round(size.y))};
}

void RawImageFor3DBow::Set3DBow(const std::string& equipment_Name, EquipmentType _type) {
    if (equipment_Name == NowBowNumber) return;
    NowBowNumber = equipment_Name;
    if (Ga_Bow) Destroy(Ga_Bow.get());
    Camera* camera = CameraFor3DBow.get();
    if (!camera) {
        Ga_Bow.Reset();
        Log::Error("RawImageFor3DBow: no preview camera to show " + equipment_Name);
        return;
    }
    GameObject* holder = gameObject()->scene()->CreateGameObject("Ga_Bow", camera->transform());
    Ga_Bow = Ref<GameObject>(holder);

    GameObject* model = DataManager::_inst ? DataManager::_inst->GetBowPrefabByName(equipment_Name) : nullptr;
    if (!model) Log::Error("RawImageFor3DBow: no model named '" + equipment_Name + "'");
    auto place = [&](const Copy& c) {
        if (!model) return;
        GameObject* copy = Instantiate(model, holder->transform());
        if (!copy) return;
        Transform* t = copy->transform();
        t->SetLocalEulerAngles(c.euler);
        t->SetLocalScale(Vector3(c.scale));
        t->SetLocalPosition(c.position);
    };
    if (_type == EquipmentType::瞄准镜) place(kScope);
    else if (_type == EquipmentType::箭)
        for (const Copy& c : kArrows) place(c);
    else place(kBow);
    SetLayerDeep(*holder, kPreviewLayer);

    // In: from three times its size to 1.3 while making one full turn; then a slow endless turn
    // and the pulse.
    Transform* t = holder->transform();
    t->SetLocalScale(Vector3(3.0f));
    t->SetLocalPosition({0.0f, -1.28f, 10.0f});
    Tweens::Kill(holder);
    Tweens::Scale(t, 1.3f, 1.0f).SetEase(Ease::Linear);
    t->SetLocalEulerAngles(Vector3(0.0f));
    const Ref<RawImageFor3DBow> self(this);
    const Ref<GameObject> shown(holder);
    Tweens::LocalRotate(t, {0.0f, -360.0f, 0.0f}, 1.0f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([self, shown] {
            if (!self || !shown || !(self->Ga_Bow == shown)) return;
            Tweens::LocalRotate(shown->transform(), {0.0f, -720.0f, 0.0f}, 14.0f, RotateMode::FastBeyond360)
                .SetRelative()
                .SetEase(Ease::Linear)
                .SetLoops(-1);
            self->Pulse(0);
        });
}

void RawImageFor3DBow::Pulse(int step) {
    GameObject* holder = Ga_Bow.get();
    if (!holder) return;
    const Ref<RawImageFor3DBow> self(this);
    const Ref<GameObject> shown(holder);
    Tweens::Scale(holder->transform(), step % 2 == 1 ? 2.0f : 1.3f, 1.0f).SetDelay(6.0f).OnComplete([self, shown, step] {
        if (self && shown && self->Ga_Bow == shown) self->Pulse(step + 1);
    });
}

void RawImageFor3DBow::Reflect(FieldVisitor& v) {
    v.Field("CameraFor3DBow", CameraFor3DBow);
    v.Field("NowBowNumber", NowBowNumber);
    v.Field("Ga_Bow", Ga_Bow);
    v.Method("Set3DBow", this, &RawImageFor3DBow::Set3DBow);
}

}  // namespace qf
