/*
 * Places the scenery map, picks the sky and spreads one tint over the scenery, the bow rig and the
 * targets. SetSkyBox only chooses WorldColor; Update compares it with BasicWorldColor and repaints
 * when the two differ, so a new tint shows at the next Update. After a cleared zombie stage Dawn
 * shifts WorldColor a little each frame, which drives further repaints through the same
 * comparison. What it needs to know of the match comes through WorldServices.
 */
#include "game/world/WorldManager.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/stage/StageData.h"
#include "game/world/WorldServices.h"
#include <string>

namespace qf {

QF_REGISTER_COMPONENT(WorldManager);

namespace {

constexpr const char* kDiffuseX = "Mobile/DiffuseX";
constexpr const char* kDiffuse = "Mobile/Diffuse";
constexpr const char* kParticles = "Particles/Alpha Blended";
constexpr Color kRedSurface{0.5f, 0.5f, 0.5f, 1.0f};
// The farm's painted sky and far hills, hidden on zombie stages so that the night sky shows.
constexpr const char* kFarmFarScenery[] = {"Zhuangyuan/Sky", "Zhuangyuan/yuanjing(1)"};

Color Scaled(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }

// One target serves red, green and blue, each moving by at most maxDelta, so they can arrive at
// different times; alpha is set to 1 at once.
Color MoveTowardsOpaque(const Color& c, float target, float maxDelta) {
    return {math::MoveTowards(c.r, target, maxDelta), math::MoveTowards(c.g, target, maxDelta),
            math::MoveTowards(c.b, target, maxDelta),
            1.0f};
}

bool IsSkinned(const MeshRenderer* r) { return dynamic_cast<const SkinnedMeshRenderer*>(r) != nullptr; }

}  // namespace

void WorldManager::Awake() { _inst = this; }

void WorldManager::Start() {
    // Without templates nothing is attempted, so a scene that has no distance marks does not log a
    // missing holder.
    if (!RangeMarkPrefabList.empty()) CreateRangeMark();
}

// ---- world map and sky ---------------------------------------------------------------------------

void WorldManager::SetWorldMap(int mapID) {
    if (mapID == NowWorldMapID) return;
    if (NowWorldMap) DestroyImmediate(NowWorldMap.get());
    NowWorldMap = nullptr;
    // The number is recorded before it is checked, so asking again for a missing map returns early
    // instead of logging the error each time.
    NowWorldMapID = mapID;
    if (mapID < 1 || mapID > static_cast<int>(WorldMapList.size()) || !WorldMapList[mapID - 1]) {
        Log::Error("WorldManager: there is no world map " + std::to_string(mapID) + " (the list holds " +
                   std::to_string(WorldMapList.size()) + "); the stage has no scenery");
        return;
    }
    GameObject* map = Instantiate(WorldMapList[mapID - 1], transform());
    if (!map) return;
    // Drops whatever placement the template carried, so the map sits unscaled and unturned at this
    // object's origin.
    map->transform()->SetLocalScale(Vector3(1));
    map->transform()->SetLocalPosition(Vector3(0));
    map->transform()->SetLocalRotation(Quaternion(1, 0, 0, 0));
    NowWorldMap = map;
}

void WorldManager::SetSkyBox(int SkyBoxID) {
    // Clear differs from the night and white tints, so the next Update repaints even if the new
    // stage wants the tint already applied. SetWorldMap does not force this, so SetSkyBox has to
    // follow it for a new map's untinted surfaces to be painted.
    BasicWorldColor = Color::Clear();
    if (SkyBoxID >= 1 && SkyBoxID <= static_cast<int>(SkyBoxMaterialList.size()) && SkyBoxMaterialList[SkyBoxID - 1])
        RenderSettings::skybox = SkyBoxMaterialList[SkyBoxID - 1];
    else
        Log::Error("WorldManager: there is no sky " + std::to_string(SkyBoxID) + "; the sky stays as it was");
    // Hidden first for every kind, so that only kind 2 ends with it shown. A kind outside 1 to 4
    // leaves WorldColor as it was.
    if (DeadLine) DeadLine->SetActive(false);
    if (SkyBoxID == 2) {
        WorldColor = kNightColor;
        if (DeadLine) DeadLine->SetActive(true);
    } else if (SkyBoxID >= 1 && SkyBoxID <= 4) {
        WorldColor = Color::White();
    }
    SkyBoxColor = kSkyColor;
    // Writes the starting grey back into the sky material itself, which undoes the brightening
    // that an earlier Dawn left on it.
    if (RenderSettings::skybox) RenderSettings::skybox->tintColor = SkyBoxColor;
}

// ---- the tint ------------------------------------------------------------------------------------

void WorldManager::TintMaterial(Material& m, const Color& color, bool particleRule) {
    const std::string& shader = m.shaderName();
    // The tintable shader is learned from the first material seen that uses it. Until then a visit
    // only sets the colour; shader switches and particle tints begin with the materials visited
    // after the discovery.
    if (!DeffuseX) {
        if (shader == kDiffuseX) DeffuseX = m.shader();
    } else if (shader == kDiffuse) {
        m.SetShader(DeffuseX);
    } else if (particleRule && shader == kParticles) {
        // Half of the wanted tint, alpha included: white gives 0.5 in all four channels.
        m.tintColor = Scaled(WorldColor, 0.5f);
    }
    m.color = color;
}

void WorldManager::TintRenderer(MeshRenderer& r, const Color& color, bool particleRule) {
    // A surface without a material gets one of its own, as the engine draws it by default.
    if (r.materials.empty() || !r.materials.front()) r.material();
    for (const std::shared_ptr<Material>& m : r.materials)
        if (m) TintMaterial(*m, color, particleRule);
}

// Works in passes: plain scenery meshes with the particle rule, then sprites, then skinned
// scenery, the bow rig and the targets without it. The bow rig and the targets are skipped when
// WorldServices has none.
void WorldManager::ChangeWorldColor() {
    const Color color = WorldColor;

    meshes_.clear();
    gameObject()->GetComponentsInChildren(meshes_);
    for (MeshRenderer* r : meshes_)
        if (!IsSkinned(r)) TintRenderer(*r, color, true);

    sprites_.clear();
    gameObject()->GetComponentsInChildren(sprites_);
    for (SpriteRenderer* s : sprites_) s->color = color;

    // meshes_ still holds the scenery list here, so this pass must run before the bow rig refills
    // it.
    for (MeshRenderer* r : meshes_)
        if (IsSkinned(r)) TintRenderer(*r, color, false);

    if (GameObject* rig = WorldServices::Get().BowRig()) {
        meshes_.clear();
        rig->GetComponentsInChildren(meshes_);
        for (MeshRenderer* r : meshes_) TintRenderer(*r, color, false);
    }

    if (GameObject* targets = WorldServices::Get().TargetParent()) {
        meshes_.clear();
        targets->GetComponentsInChildren(meshes_);
        for (MeshRenderer* r : meshes_) {
            // Surfaces named "Red" bypass TintMaterial: they get the same fixed grey by day and
            // night, and their shader is not switched.
            if (r->gameObject()->name() == "Red") {
                if (r->materials.empty() || !r->materials.front()) r->material();
                for (const std::shared_ptr<Material>& m : r->materials)
                    if (m) m->color = kRedSurface;
            } else {
                TintRenderer(*r, color, false);
            }
        }
    }
}

// ---- every frame ---------------------------------------------------------------------------------

void WorldManager::ShowFarScenery() {
    // Checked every frame because consecutive stages on map 1 keep the same copy: scenery shrunk
    // to 0 for a zombie stage (StageType 2) must return to 1 for the next ordinary one.
    const StageData* stage = WorldServices::Get().CurrentStage();
    if (!NowWorldMap || !stage || stage->StageMap != 1) return;
    const float scale = stage->StageType == 2 ? 0.0f : 1.0f;
    for (const char* path : kFarmFarScenery)
        if (Transform* t = NowWorldMap->transform()->Find(path)) t->SetLocalScale(Vector3(scale));
}

void WorldManager::Dawn(float dt) {
    // The dawn colour is grey, so its red serves all channels. From night, red climbs 0.212 at 0.2
    // per second, about 1.1 seconds, while blue falls 0.063 in about 0.3. Once all have arrived
    // WorldColor stops changing, and so do the repaints.
    WorldColor = MoveTowardsOpaque(WorldColor, kDawnColor.r, 0.2f * dt);
    SkyBoxColor = MoveTowardsOpaque(SkyBoxColor, 1.0f, 0.5f * dt);
    if (RenderSettings::skybox) RenderSettings::skybox->tintColor = SkyBoxColor;
}

void WorldManager::Update() {
    ShowFarScenery();
    // Comes before the pause check, so a tint chosen while the clock is paused is still applied;
    // only the dawn waits for the pause to end.
    if (!(BasicWorldColor == WorldColor)) {
        ChangeWorldColor();
        BasicWorldColor = WorldColor;
    }
    if (WorldServices::Get().IsPaused()) return;
    if (WorldServices::Get().ZombiesCleared()) Dawn(Time::deltaTime());
}

// ---- distance marks ------------------------------------------------------------------------------

void WorldManager::ClearChild(GameObject* ga) {
    if (!ga) return;
    // The loop ends only because DestroyImmediate lowers childCount at once; a deferred destroy
    // would keep it running forever.
    Transform* t = ga->transform();
    while (t->childCount() > 0) DestroyImmediate(t->GetChild(t->childCount() - 1)->gameObject());
}

void WorldManager::CreateRangeMark() {
    if (!Ga_RangeMarks) {
        Log::Error("WorldManager: no holder for the distance marks (Ga_RangeMarks)");
        return;
    }
    // Old marks go first, so calling this again replaces the marks instead of doubling them.
    ClearChild(Ga_RangeMarks.get());
    Transform* holder = Ga_RangeMarks->transform();
    const Quaternion rotation = math::Euler(-90, 180, 0);
    // Covers 25 distances, two marks each; a distance without a template of that name is skipped
    // silently.
    for (int d = 30; d <= 270; d += 10) {
        const std::string name = std::to_string(d);
        GameObject* prefab = nullptr;
        for (const Ref<GameObject>& p : RangeMarkPrefabList)
            if (p && p->name() == name) {
                prefab = p.get();
                break;
            }
        if (!prefab) continue;
        for (const float x : {-7.5f, 7.5f}) {
            GameObject* mark = Instantiate(prefab, holder);
            if (!mark) continue;
            mark->transform()->SetLocalRotation(rotation);
            // The distance is used directly as local z, so "30_Left" stands at (-7.5, 0.5, 30)
            // relative to the holder.
            mark->transform()->SetLocalPosition(Vector3(x, 0.5f, static_cast<float>(d)));
            mark->SetName(name + (x < 0 ? "_Left" : "_Right"));
        }
    }
}

// DeffuseX is not exposed here, since TintMaterial finds it at run time.
void WorldManager::Reflect(FieldVisitor& v) {
    v.Field("WorldMapList", WorldMapList);
    v.Field("NowWorldMap", NowWorldMap);
    v.Field("NowWorldMapID", NowWorldMapID);
    v.Field("SkyBoxMaterialList", SkyBoxMaterialList);
    v.Field("WorldColor", WorldColor);
    v.Field("BasicWorldColor", BasicWorldColor);
    v.Field("SkyBoxColor", SkyBoxColor);
    v.Field("DeadLine", DeadLine);
    v.Field("Ga_RangeMarks", Ga_RangeMarks);
    v.Field("RangeMarkPrefabList", RangeMarkPrefabList);
    v.Method("SetWorldMap", this, &WorldManager::SetWorldMap);
    v.Method("SetSkyBox", this, &WorldManager::SetSkyBox);
    v.Method("ChangeWorldColor", this, &WorldManager::ChangeWorldColor);
    v.Method("CreateRangeMark", this, &WorldManager::CreateRangeMark);
}

}  // namespace qf
