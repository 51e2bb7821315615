#pragma once
// The scenery manager: what surrounds the targets. One per game scene (WorldManager::_inst).
//
//   SetWorldMap(m)     shows world map m (a copy of WorldMapList[m - 1] below this object); the same
//                      number again keeps the map in place
//   SetSkyBox(kind)    the sky of a stage kind (SkyBoxMaterialList[kind - 1]), the tint it wants:
//                      night (48, 72, 118) and the dead line on zombie stages, white on the others
//   every frame        the tint is applied when it changed (ChangeWorldColor: every surface of the
//                      scenery, the bow rig and the targets; plain "Mobile/Diffuse" materials become
//                      the tintable "Mobile/DiffuseX"); after a cleared zombie stage the night
//                      brightens toward dawn grey and the sky toward white
//   CreateRangeMark()  distance marks at 30, 40, ... 270 on both sides of the range, from the
//                      templates of RangeMarkPrefabList named by their distance (run on the first frame)
//
// The match controller calls SetWorldMap and SetSkyBox when a PVE stage starts.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include <memory>
#include <vector>

namespace qf {

class Material;
class MeshRenderer;
class Shader;
class SpriteRenderer;

class WorldManager : public Component {
    QF_COMPONENT(WorldManager)
public:
    static inline Ref<WorldManager> _inst;

    static constexpr Color kNightColor{0.1882353f, 0.28235295f, 0.4627451f, 1.0f};  // (48, 72, 118)
    static constexpr Color kDawnColor{0.4f, 0.4f, 0.4f, 1.0f};
    static constexpr Color kSkyColor{0.5f, 0.5f, 0.5f, 1.0f};

    std::vector<Ref<GameObject>> WorldMapList;  // templates; map m is entry m - 1
    Ref<GameObject> NowWorldMap;                // the map in place
    int NowWorldMapID = 0;                      // its number; 0 before the first map
    std::vector<std::shared_ptr<Material>> SkyBoxMaterialList;  // sky k is entry k - 1
    Color WorldColor = Color::White();          // the tint wanted
    Color BasicWorldColor = Color::White();     // the tint last applied
    Color SkyBoxColor = kSkyColor;              // the sky's tint
    Ref<GameObject> DeadLine;                   // shown on zombie stages only
    Ref<GameObject> Ga_RangeMarks;              // holder of the distance marks
    std::vector<Ref<GameObject>> RangeMarkPrefabList;  // each named by its distance ("30", "40", ...)
    const Shader* DeffuseX = nullptr;           // "Mobile/DiffuseX", once found among the materials

    void SetWorldMap(int mapID);
    // Called with the stage kind.
    void SetSkyBox(int SkyBoxID);
    void ChangeWorldColor();
    void CreateRangeMark();
    // Destroys at once every descendant of `ga` (active or not), never `ga` itself.
    static void ClearChild(GameObject* ga);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The shader discovery or switch, then the colour (and, for `particleRule`, the particle tint).
    void TintMaterial(Material& m, const Color& color, bool particleRule);
    void TintRenderer(MeshRenderer& r, const Color& color, bool particleRule);
    void ShowFarScenery();
    void Dawn(float dt);

    // Reused every time the tint is applied, so a fading tint allocates nothing.
    std::vector<MeshRenderer*> meshes_;
    std::vector<SpriteRenderer*> sprites_;
};

}  // namespace qf
