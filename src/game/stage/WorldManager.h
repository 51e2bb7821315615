#pragma once
// Skeleton: the scenery manager. The class is completed by the scenery's own work; the match
// controller shows a stage's world map and sets its sky.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qf {

class WorldManager : public Component {
    QF_COMPONENT(WorldManager)
public:
    static inline Ref<WorldManager> _inst;

    int NowWorldMapID = 0;                // the map shown; 0 before the first
    Color WorldColor = Color::White();    // the tint the scenery and the debris take

    // Shows world map `mapID` (nothing when it is already shown).
    void SetWorldMap(int mapID);
    // Sets the sky for a stage kind.
    void SetSkyBox(int SkyBoxID);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
