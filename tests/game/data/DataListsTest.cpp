// The game scene's lists on the data owner: a model and an icon for every catalogue item, an icon
// for every target template and for the duel's two animal kinds, and the effects the game shows.
#include "support/MatchUIWorld.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataManager.h"
#include <algorithm>

namespace qf::test {
namespace {

class DataLists : public MatchUIWorld {
protected:
    template <class List>
    static bool Lists(const List& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry && entry->name() == name; });
    }
};

TEST_F(DataLists, TheGameSceneListsEveryModelIconAndEffect) {
    const DataManager& data = *DataManager::_inst;
    ASSERT_FALSE(data.Dic_EquipmentData.empty());
    for (const auto& [id, record] : data.Dic_EquipmentData) {
        SCOPED_TRACE(record.equipmentMeshName);
        EXPECT_TRUE(Lists(data.BowPrefabList, record.equipmentMeshName));
        EXPECT_TRUE(Lists(data.EquipmentIconSpriteList, record.equipmentMeshName));
    }
    int targets = 0;
    for (const std::string& name : TemplateLibrary::Names()) {
        if (name.rfind("Target_", 0) != 0) continue;
        ++targets;
        EXPECT_TRUE(Lists(data.TargetIconList, name)) << name;
    }
    EXPECT_GE(targets, 40);
    EXPECT_TRUE(Lists(data.TargetIconList, "Target_Big"));
    EXPECT_TRUE(Lists(data.TargetIconList, "Target_Small"));
    for (const char* effect : {"ready_go", "finish", "time_up", "youareDead", "JS_par", "JS_Gold", "Boom", "Flash"})
        EXPECT_TRUE(Lists(data.EffectList, effect)) << effect;
}

}  // namespace
}  // namespace qf::test
