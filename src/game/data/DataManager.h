#pragma once
// The data owner: the stage store and the equipment dictionary, built on its first frame, and the
// statistics of the equipment in use. Its first frame also creates the profile store SaveManager on
// its own object, which loads the saved profile at once; the game-server login and the start event
// read that profile, so this component's first frame must come before theirs in the scene.
//
// Stage store: every stage entry (StageDataPrefab) below this object, then every stage file (base
// name -> first line) of the folders `StageDataFolder` names: a relative name in the player's data
// directory first and then in the assets folder, so a stage file there (written by the stage
// editor) takes the place of the installed one; an absolute path alone. Equipment: the records of
// `EquipmentDataFile`, a relative path being under the assets folder.
//
// Templates, icons and effects by name: each lookup scans its list in order and returns the first
// entry of exactly that name; a name the list lacks is then looked up among the assets of that
// kind (as the sound clips are), and a name found nowhere gives nothing, silently (the caller
// decides what to say).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/equipment/EquipmentDataPrefab.h"
#include "game/stage/StageData.h"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

class AudioClip;
class Sprite;

class DataManager : public Component {
    QF_COMPONENT(DataManager)
public:
    static inline Ref<DataManager> _inst;

    Ref<GameObject> TargetParent;  // the stage's targets are placed below it
    std::vector<Ref<GameObject>> TargetPrefabList;  // target templates, looked up by name
    std::vector<Ref<GameObject>> ChipsPrefabList;   // debris templates of breakable targets
    std::vector<Ref<GameObject>> BowPrefabList;     // models of bows, arrows and scopes, by equipmentMeshName
    std::vector<Ref<GameObject>> EffectList;        // effect templates ("Boom", "Flash", "ready_go", ...)
    std::vector<std::shared_ptr<Sprite>> EquipmentIconSpriteList;  // equipment icons, by equipmentMeshName
    std::vector<std::shared_ptr<Sprite>> TargetIconList;           // target-kind icons, by target name
    std::map<int, EquipmentDataPrefab> Dic_EquipmentData;  // equipmentID -> record; catalogue order is ID order
    std::map<std::string, std::string> Dic_StageData;      // stage number in decimal -> stage line
    std::string StageDataFolder = "StageData";
    std::string EquipmentDataFile = "data/equipment.json";
    // Sound clips the scene lists; a clip not listed is looked up in assets/audio.
    std::vector<std::shared_ptr<AudioClip>> AudioList;

    // Stage records.
    std::optional<StageData> StrToStageData(const std::string& str) const;
    std::optional<StageData> ReadDataPrefab(const std::string& DataName) const;
    void ReadTxtAndCreatePrefab(const std::string& MissionName);

    // The sound clip named `audioName` (a cue's clip name); nullptr, with an error line, when none.
    std::shared_ptr<AudioClip> GetAudioByEnum(const std::string& audioName) const;

    // The equipment record of an ID, or nullptr.
    const EquipmentDataPrefab* FindEquipment(int equipmentID) const;

    // Statistics of the bow, arrow and scope in use (the profile's NowChooseBow / Arrow / Aim).
    float GetBowPower() const;             // 1 + poundage / 1000: arrow speed factor
    float GetDrawSpeed() const;            // 1 + (openBowSpeed - 100) / 100: draw speed factor
    float GetWindCost() const;             // 1 - WindCost / 100: share of the wind that still acts
    float GetMagnifierDistance() const;    // 36 - 24 x AimDistance / 100: view width at full zoom

    // Destroys, at the end of the frame, every active descendant of `ga` (never `ga` itself).
    static void ClearChild(GameObject* ga);
    // The same at once (editor use).
    static void ClearChildEditor(GameObject* ga);

    // The placement string of a stage's targets below TargetParent: the targets floor's codec
    // (TargetPlacement) answers through DataServices.
    void DataToTargets(const std::string& str);
    std::string TargetsToData();
    std::string DeleteNameNumber(const std::string& _name) const;
    // The first target template named `name`; nullptr and an error line on a miss.
    GameObject* GetTargetPrefabByName(const std::string& name) const;
    // The debris template of a target: "Target_7" finds "ChipsFor7"; nullptr, silently, on a miss.
    GameObject* GetChipsByTargetName(const std::string& name) const;
    // The model template of an item (its equipmentMeshName); nullptr on a miss.
    GameObject* GetBowPrefabByName(const std::string& _name) const;
    GameObject* GetEffectByName(const std::string& name) const;
    // The icon of an item (its equipmentMeshName) and of a target kind; nullptr on a miss.
    std::shared_ptr<Sprite> GetEquipmentIconByName(const std::string& name) const;
    std::shared_ptr<Sprite> GetTargetIconByName(const std::string& name) const;

    // The folders of the stage files, in order of precedence (see above).
    std::vector<std::string> StageDataFolders() const;
    // Reads stage `name` from the stage files again, after the stage editor wrote one: the first
    // folder whose file parses gives the store's line; without one the stage leaves the store.
    // A stage held by a stage entry keeps it.
    void RefreshStage(const std::string& name);
    std::string ResolvedEquipmentDataFile() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    std::optional<StageData> ParseReported(const std::string& line, const std::string& source) const;
    void BuildStageStore();
    // The line stored for the stage named `name` (its file's base name): when its StageID says
    // another number, the name wins (the map finds stages by it) and the line's first field is
    // rewritten to it, with an error line that names `source`.
    static std::string LineForStage(const std::string& name, std::string line, const StageData& parsed,
                                    const std::string& source);
    std::vector<std::string> entryNames_;  // stages of the store that came from stage entries
    void BuildEquipmentDictionary();
    // The record of the item in use in a slot; nullptr (and an error line) when there is none.
    const EquipmentDataPrefab* InUse(EquipmentType slot) const;
};

}  // namespace qf
