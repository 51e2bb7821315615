/*
 * Fills two maps when it starts, stage lines by stage name and equipment records by ID, and
 * answers lookups from them and from the scene's lists. Stage data stays text in its map: a line
 * is checked when it is stored and parsed again when the stage is asked for. Entries are read
 * before files and the player's folder before the installed one, and the first line stored under a
 * name stays, so the reading order is the precedence. The equipment statistics combine the
 * equipment map with the profile held by SaveManager and fall back to neutral values without them.
 */
#include "game/data/DataManager.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Sprite.h"
#include "engine/services/DataDirectory.h"
#include "game/data/DataServices.h"
#include "game/data/SaveManager.h"
#include "game/data/TargetTemplates.h"
#include "game/equipment/EquipmentCatalogueFile.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/FloatText.h"
#include "game/stage/StageDataFolder.h"
#include "game/stage/StageDataPrefab.h"
#include "game/stage/StageLine.h"
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

namespace qf {

QF_REGISTER_COMPONENT(DataManager);

namespace {
// A leading slash marks an absolute path, which is returned unchanged; "data/equipment.json"
// becomes the assets root plus "/data/equipment.json".
std::string UnderAssets(const std::string& path) {
    if (!path.empty() && path.front() == '/') return path;
    return Resources::root() + "/" + path;
}

// Empty references in the list are skipped. The list is tried first, so a listed template hides an
// asset of the same name.
GameObject* TemplateNamed(const std::vector<Ref<GameObject>>& list, const std::string& name) {
    for (const Ref<GameObject>& t : list)
        if (t && t->name() == name) return t.get();
    // Asked for by file first, so that a miss stays silent.
    return !name.empty() && !TemplateLibrary::FileOf(name).empty() ? Resources::LoadPrefab(name) : nullptr;
}

std::shared_ptr<Sprite> SpriteNamed(const std::vector<std::shared_ptr<Sprite>>& list, const std::string& name) {
    for (const std::shared_ptr<Sprite>& s : list)
        if (s && s->name() == name) return s;
    // The same probe as in TemplateNamed: without a file of that name the load is not tried.
    if (name.empty() || Resources::FindFile(std::type_index(typeid(Sprite)), name).empty()) return nullptr;
    return Resources::Load<Sprite>(name);
}
}  // namespace

// The instance is published here, but the maps are built only in Start, so code that reaches it in
// between must not count on them.
void DataManager::Awake() { _inst = this; }

void DataManager::Start() {
    BuildStageStore();
    BuildEquipmentDictionary();
    // The stage entries below this object are copied into the map by now, so their objects can go.
    // Clearing before BuildStageStore would put the entries at risk.
    ClearChild(gameObject());
    if (!GetComponent<SaveManager>()) gameObject()->AddComponent<SaveManager>();
}

std::vector<std::string> DataManager::StageDataFolders() const {
    if (!StageDataFolder.empty() && StageDataFolder.front() == '/') return {StageDataFolder};
    std::vector<std::string> folders{DataDirectory::File(StageDataFolder)};
    const std::string installed = UnderAssets(StageDataFolder);
    // When both paths are the same, the folder is listed once; otherwise each of its files would
    // be met a second time and reported as not used.
    if (installed != folders.front()) folders.push_back(installed);
    return folders;
}
std::string DataManager::ResolvedEquipmentDataFile() const { return UnderAssets(EquipmentDataFile); }

void DataManager::BuildStageStore() {
    Dic_StageData.clear();
    std::vector<StageDataPrefab*> entries;
    gameObject()->GetComponentsInChildren(entries, true);
    const std::vector<Vector3>& coins = ConfigureManager::Current().StageCoinList;
    for (StageDataPrefab* entry : entries) {
        std::string line = entry->DataContent, error, warning;
        // An entry whose line does not parse is still stored as it stands, unlike a file, which is
        // left out. Its error is not logged here but by ReadDataPrefab, when the stage is asked
        // for.
        if (auto parsed = ParseStageLine(line, coins, error, warning))
            line = LineForStage(entry->DataName, std::move(line), *parsed, "stage entry " + entry->DataName);
        if (!Dic_StageData.emplace(entry->DataName, std::move(line)).second)
            Log::Error("stage entry " + entry->DataName + " exists twice; the first one is kept");
    }
    // Taken before any file is added, so the list holds just the stages that came from entries.
    // The loop below and RefreshStage use it to keep files from replacing them.
    entryNames_.clear();
    for (const auto& [name, line] : Dic_StageData) entryNames_.push_back(name);
    std::error_code ec;
    const std::vector<std::string> folders = StageDataFolders();
    for (size_t f = 0; f < folders.size(); ++f) {
        // The player's folder is optional; the installed one is not.
        if (f + 1 < folders.size() && !std::filesystem::is_directory(folders[f], ec)) continue;
        for (StageDataFile& file : ReadStageDataFolder(folders[f])) {
            std::string line = FirstLineOf(file.text);
            std::string error, warning;
            auto parsed = ParseStageLine(line, coins, error, warning);
            // A broken file stores nothing, so when the player's copy of a stage cannot be parsed,
            // the installed file of that name can still fill the place on the next pass.
            if (!parsed) {
                Log::Error(file.path + ": " + error + "; the stage is left out");
                continue;
            }
            line = LineForStage(file.name, std::move(line), *parsed, file.path);
            // The warning belongs to the line as it was parsed, with its own StageID. It is passed
            // on only when that number agrees with the file name; a mismatch has already been
            // reported by LineForStage.
            if (!warning.empty() && FloatText::ParseInt(file.name) == parsed->StageID) Log::Error(file.path + ": " + warning);
            if (std::find(entryNames_.begin(), entryNames_.end(), file.name) != entryNames_.end()) {
                Log::Error(file.path + ": stage " + file.name + " already has an entry; the file is ignored");
                continue;
            }
            // Stages held by entries were turned away above, so a name already taken here came
            // from a file read earlier. That is the normal way to override an installed stage,
            // hence a note and not an error.
            if (!Dic_StageData.emplace(file.name, std::move(line)).second)
                Log::Info(file.path + ": stage " + file.name + " comes from " + folders[0] + "; this file is not used");
        }
    }
}

// Repeats the precedence of BuildStageStore for one stage, leaving the rest of the map alone.
void DataManager::RefreshStage(const std::string& name) {
    if (std::find(entryNames_.begin(), entryNames_.end(), name) != entryNames_.end()) return;
    for (const std::string& folder : StageDataFolders()) {
        auto file = ReadStageDataFile(folder, name);
        if (!file) continue;
        std::string line = FirstLineOf(file->text);
        std::string error, warning;
        auto parsed = ParseStageLine(line, ConfigureManager::Current().StageCoinList, error, warning);
        if (!parsed) {
            Log::Error(file->path + ": " + error + "; the stage is left out");
            // Going on to the next folder lets the installed file stand in for a broken one of the
            // player's.
            continue;
        }
        // Assigned rather than emplaced, because the stage is usually in the map already and its
        // old line has to give way.
        Dic_StageData[name] = LineForStage(name, std::move(line), *parsed, file->path);
        return;
    }
    // Reached when no folder gave a readable line. The old line must not outlive its file, and
    // ReadDataPrefab then reports the stage as not found.
    Dic_StageData.erase(name);
}

std::string DataManager::LineForStage(const std::string& name, std::string line, const StageData& parsed,
                                      const std::string& source) {
    const std::optional<int32_t> number = FloatText::ParseInt(name);
    // A name that is not a whole number cannot be compared with a StageID, so its line is kept
    // unchanged.
    if (!number || *number == parsed.StageID) return line;
    Log::Error(source + ": its line says StageID " + std::to_string(parsed.StageID) + " but it is stage " + name +
               " by its name; it is read as stage " + name);
    // Everything before the first comma is replaced and the rest kept, comma included: for stage
    // 12, a line "StageID_7,..." becomes "StageID_12,...". A line without a comma shrinks to the
    // new first field.
    const size_t comma = line.find(',');
    return "StageID_" + name + (comma == std::string::npos ? std::string() : line.substr(comma));
}

void DataManager::BuildEquipmentDictionary() {
    Dic_EquipmentData.clear();
    const std::string path = ResolvedEquipmentDataFile();
    for (EquipmentDataPrefab& record : ReadEquipmentCatalogueFile(path)) {
        // The ID is copied out first, because the record may already have been moved from when the
        // error line is written.
        const int id = record.equipmentID;
        if (!Dic_EquipmentData.emplace(id, std::move(record)).second)
            Log::Error(path + ": equipment " + std::to_string(id) + " is listed twice; the first record is kept");
    }
}

std::optional<StageData> DataManager::StrToStageData(const std::string& str) const {
    return ParseReported(str, "stage line");
}

// An error gives nothing back, while a warning is only logged and the parsed data still returned.
// `source` opens the log line so that the reader can tell which stage was meant.
std::optional<StageData> DataManager::ParseReported(const std::string& line, const std::string& source) const {
    std::string error, warning;
    auto data = ParseStageLine(line, ConfigureManager::Current().StageCoinList, error, warning);
    if (!data) {
        Log::Error(source + " cannot be read: " + error);
        return std::nullopt;
    }
    if (!warning.empty()) Log::Error(source + ": " + warning);
    return data;
}

// Parses the stored line on each call, so the coin list in force at that moment applies. An empty
// line counts as a missing stage.
std::optional<StageData> DataManager::ReadDataPrefab(const std::string& DataName) const {
    auto it = Dic_StageData.find(DataName);
    if (it == Dic_StageData.end() || it->second.empty()) {
        Log::Error("无法找到对应数据预设体：" + DataName);
        return std::nullopt;
    }
    return ParseReported(it->second, "stage " + DataName);
}

// Turns a stage file into entry objects, one for each line, all with the same DataName. The map is
// not touched: the entries count only when BuildStageStore runs over them, and it keeps the first
// it meets of that name.
void DataManager::ReadTxtAndCreatePrefab(const std::string& MissionName) {
    std::optional<StageDataFile> file;
    for (const std::string& folder : StageDataFolders())
        if ((file = ReadStageDataFile(folder, MissionName))) break;
    if (!file) {
        Log::Error("不存在对应关卡数据:" + MissionName);
        return;
    }
    Scene* scene = gameObject()->scene();
    Transform* list = transform()->Find("StageDataList");
    // The holder is created once and found again by later calls, so entries of several stages
    // gather under it.
    if (!list) list = scene->CreateGameObject("StageDataList", transform())->transform();
    for (std::string& line : LinesOf(file->text)) {
        GameObject* holder = scene->CreateGameObject(MissionName, list);
        auto* entry = holder->AddComponent<StageDataPrefab>();
        entry->DataName = MissionName;
        entry->DataContent = std::move(line);
    }
}

// Listed clips win over assets of the same name. An empty name is never sent to the loader, and a
// miss is logged here, unlike the template and icon lookups.
std::shared_ptr<AudioClip> DataManager::GetAudioByEnum(const std::string& audioName) const {
    for (const auto& clip : AudioList)
        if (clip && clip->name() == audioName) return clip;
    std::shared_ptr<AudioClip> clip = audioName.empty() ? nullptr : Resources::Load<AudioClip>(audioName);
    if (!clip) Log::Error("！！！未有对应音频文件：" + audioName);
    return clip;
}

// The pointer leads into the map itself, so it must not be kept across BuildEquipmentDictionary,
// which clears the map.
const EquipmentDataPrefab* DataManager::FindEquipment(int equipmentID) const {
    auto it = Dic_EquipmentData.find(equipmentID);
    return it == Dic_EquipmentData.end() ? nullptr : &it->second;
}

const EquipmentDataPrefab* DataManager::InUse(EquipmentType slot) const {
    // Start creates the SaveManager after building the maps, so a call before that ends here and
    // the statistics fall back to their neutral values.
    const SaveManager* save = SaveManager::_inst.get();
    if (!save) {
        Log::Error("equipment statistics: the profile is not loaded yet");
        return nullptr;
    }
    const PlayerData& p = save->playerData;
    // Any slot other than bow and arrow is taken as the scope.
    const int id = slot == EquipmentType::弓 ? p.NowChooseBow : slot == EquipmentType::箭 ? p.NowChooseArrow : p.NowChooseAim;
    const EquipmentDataPrefab* record = FindEquipment(id);
    if (!record) Log::Error("equipment statistics: no equipment record " + std::to_string(id));
    return record;
}

float DataManager::GetBowPower() const {
    const EquipmentDataPrefab* bow = InUse(EquipmentType::弓);
    // A poundage of 250 gives 1.25; without a record the factor is 1, which leaves the speed
    // unchanged.
    return bow ? 1.0f + static_cast<float>(bow->poundage) / 1000.0f : 1.0f;
}

float DataManager::GetDrawSpeed() const {
    const EquipmentDataPrefab* bow = InUse(EquipmentType::弓);
    // An openBowSpeed of 100 is neutral: 130 gives 1.3 and 80 gives 0.8.
    return bow ? 1.0f + (static_cast<float>(bow->openBowSpeed) - 100.0f) / 100.0f : 1.0f;
}

float DataManager::GetWindCost() const {
    const EquipmentDataPrefab* arrow = InUse(EquipmentType::箭);
    // A WindCost of 30 leaves 0.7 of the wind, and 100 leaves none; without an arrow record the
    // wind acts in full.
    return arrow ? 1.0f - static_cast<float>(arrow->WindCost) / 100.0f : 1.0f;
}

float DataManager::GetMagnifierDistance() const {
    const EquipmentDataPrefab* scope = InUse(EquipmentType::瞄准镜);
    // An AimDistance of 0 gives 36, 50 gives 24 and 100 gives 12, so a larger value means a
    // narrower view. Without a scope record the width stays at 36.
    return scope ? 36.0f - 24.0f * scope->AimDistance / 100.0f : 36.0f;
}

void DataManager::ClearChild(GameObject* ga) {
    // Below an inactive object no descendant is active in the scene, so there is nothing to
    // destroy.
    if (!ga || !ga->activeInHierarchy()) return;
    // Destroying an object takes its subtree, so the active direct children cover every active
    // descendant; inactive children keep theirs.
    for (Transform* child : ga->transform()->children())
        if (child->gameObject()->activeSelf()) Destroy(child->gameObject());
}

void DataManager::ClearChildEditor(GameObject* ga) {
    if (!ga || !ga->activeInHierarchy()) return;
    // DestroyImmediate takes a child out of the list at once, so the children are collected first
    // and destroyed after the walk. ClearChild can destroy while walking because its removal waits
    // for the end of the frame.
    std::vector<GameObject*> doomed;
    for (Transform* child : ga->transform()->children())
        if (child->gameObject()->activeSelf()) doomed.push_back(child->gameObject());
    for (GameObject* go : doomed) DestroyImmediate(go);
}

void DataManager::DataToTargets(const std::string& str) {
    DataServices::Get().DataToTargets(str, TargetParent ? TargetParent->transform() : nullptr, TargetPrefabList);
}

std::string DataManager::TargetsToData() {
    return DataServices::Get().TargetsToData(TargetParent ? TargetParent->transform() : nullptr);
}

std::string DataManager::DeleteNameNumber(const std::string& _name) const {
    return TargetTemplates::DeleteNameNumber(_name);
}

GameObject* DataManager::GetTargetPrefabByName(const std::string& name) const {
    return TargetTemplates::Find(TargetPrefabList, name);
}

GameObject* DataManager::GetChipsByTargetName(const std::string& name) const {
    std::string chips = name;
    // "Target_" has 7 characters and "ChipsFor" has 8, so the search goes on at `at + 8`, just
    // behind the inserted text. A name without "Target_" is looked up as it is.
    for (size_t at = chips.find("Target_"); at != std::string::npos; at = chips.find("Target_", at + 8))
        chips.replace(at, 7, "ChipsFor");
    // Only the scene's list is searched; there is no fallback to the assets as in TemplateNamed.
    for (const Ref<GameObject>& t : ChipsPrefabList)
        if (t && t->name() == chips) return t.get();
    return nullptr;
}

GameObject* DataManager::GetBowPrefabByName(const std::string& _name) const { return TemplateNamed(BowPrefabList, _name); }

GameObject* DataManager::GetEffectByName(const std::string& name) const { return TemplateNamed(EffectList, name); }

std::shared_ptr<Sprite> DataManager::GetEquipmentIconByName(const std::string& name) const {
    return SpriteNamed(EquipmentIconSpriteList, name);
}

std::shared_ptr<Sprite> DataManager::GetTargetIconByName(const std::string& name) const {
    return SpriteNamed(TargetIconList, name);
}

void DataManager::Reflect(FieldVisitor& v) {
    v.Field("TargetParent", TargetParent);
    v.Field("TargetPrefabList", TargetPrefabList);
    v.Field("ChipsPrefabList", ChipsPrefabList);
    v.Field("BowPrefabList", BowPrefabList);
    v.Field("EffectList", EffectList);
    v.Field("EquipmentIconSpriteList", EquipmentIconSpriteList);
    v.Field("TargetIconList", TargetIconList);
    // Start clears and rebuilds both maps, so values a visitor reads into them earlier do not
    // survive it.
    v.Field("Dic_EquipmentData", Dic_EquipmentData);
    v.Field("Dic_StageData", Dic_StageData);
    v.Field("StageDataFolder", StageDataFolder);
    v.Field("EquipmentDataFile", EquipmentDataFile);
    v.Field("AudioList", AudioList);
    v.Method("StrToStageData", this, &DataManager::StrToStageData);
    v.Method("ReadDataPrefab", this, &DataManager::ReadDataPrefab);
    v.Method("ReadTxtAndCreatePrefab", this, &DataManager::ReadTxtAndCreatePrefab);
    v.Method("GetBowPower", this, &DataManager::GetBowPower);
    v.Method("GetDrawSpeed", this, &DataManager::GetDrawSpeed);
    v.Method("GetWindCost", this, &DataManager::GetWindCost);
    v.Method("GetMagnifierDistance", this, &DataManager::GetMagnifierDistance);
    v.Method("DataToTargets", this, &DataManager::DataToTargets);
    v.Method("TargetsToData", this, &DataManager::TargetsToData);
    v.Method("DeleteNameNumber", this, &DataManager::DeleteNameNumber);
}

}  // namespace qf
