#include "game/stage/WorldManager.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace qf {

QF_REGISTER_COMPONENT(WorldManager);

void WorldManager::Awake() { _inst = this; }

// The copy of the map's template comes with the scenery's own work.
void WorldManager::SetWorldMap(int mapID) {
    if (mapID == NowWorldMapID) return;
    NowWorldMapID = mapID;
}

// The skies come with the scenery's own work.
void WorldManager::SetSkyBox(int) {}

void WorldManager::Reflect(FieldVisitor& v) {
    v.Field("NowWorldMapID", NowWorldMapID);
    v.Field("WorldColor", WorldColor);
    v.Method("SetWorldMap", this, &WorldManager::SetWorldMap);
    v.Method("SetSkyBox", this, &WorldManager::SetSkyBox);
}

}  // namespace qf
