/*
 * Moves stage records between text files, the input fields and the scene. Loading turns a stage
 * number into a file, parses its lines and passes each record on to the fields, the targets and
 * the world map; saving parses the fields, collects the targets from the scene and writes one
 * line. The buttons share one handler, and a failed step shows a message and ends the action.
 * Loading and saving both need the data owner, which converts targets to and from their stored
 * form. The folder is resolved anew for each action, so a changed StageFolder takes effect at the
 * next one.
 */
#include "game/editor/StageEditManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/InputField.h"
#include "game/data/DataManager.h"
#include "game/editor/StageEditSettings.h"
#include "game/editor/TrackEditManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIWidgets.h"
#include "game/runtime/GameFolders.h"
#include "game/stage/FloatText.h"
#include "game/stage/StageDataFolder.h"
#include "game/stage/StageLine.h"
#include "game/world/WorldManager.h"
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qf {

QF_REGISTER_COMPONENT(StageEditManager);

const char* const StageEditManager::kFieldNames[kFieldCount] = {
    "StageID", "StageType", "ArrowNumber", "Star1", "Star2", "Star3", "WindForce", "WindDirection", "TimeLimit",
    "StageMap"};

namespace fs = std::filesystem;

namespace {

constexpr float kMessageSeconds = 2.0f;
constexpr float kMessageScale = 1.01f;
// The template command: stages 1 to 100 with one placement and these values.
constexpr int kFirstTemplate = 1, kLastTemplate = 100;

// Text of blanks and tabs only gives an empty string; without that early return, substr would be
// called with npos and throw.
std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// "20260310-120000" of the game's wall clock.
std::string Stamp() {
    const DateTime now = Clock::Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.year(), now.month(), now.day(), now.hour(),
                  now.minute(), now.second());
    return buf;
}

// Stage numbers name the files; anything else would reach outside the folder or name no stage.
std::optional<int32_t> StageNumber(const std::string& text) {
    auto n = FloatText::ParseInt(Trimmed(text));
    if (!n || *n < 1) return std::nullopt;
    return n;
}

}  // namespace

void StageEditManager::Awake() { _inst = this; }

// The title screen covers the range the editor works on.
void StageEditManager::OnEnable() {
    UIManager* ui = UIManager::_inst.get();
    // The title's state is noted before it is hidden, so that Close can bring it back only if it
    // was showing.
    titleWasShowing_ = ui && UIWidgets::IsShowing(ui->GaGameTitle);
    if (titleWasShowing_) UIWidgets::Show(ui->GaGameTitle, false);
}

void StageEditManager::Start() {
    for (const Ref<Button>* b : {&BtnLoad, &BtnSave, &BtnCreate, &BtnSheet, &BtnSheetClose, &BtnClose})
        UIWidgets::Bind(*b, this, [this](GameObject* ga) { BtnClick(ga); });
    if (GameManager* gm = GameManager::_inst.get())
        if (Camera* cam = gm->MainCamera.get()) cam->SetEnabled(true);
    const StageEditSettings settings = StageEditSettings::Load();
    // An empty setting does not overwrite StageFolder, which keeps the value it already had.
    if (!settings.stageFolder.empty()) StageFolder = settings.stageFolder;
    UIWidgets::Show(Ga_SheetPage, false);
    ShowFolder();
    // A wrong field count is only logged here, since Load needs just the first field;
    // FieldsToStage refuses to build a record from such a panel.
    if (static_cast<int>(Input_Text.size()) != kFieldCount)
        Log::Error("StageEditManager: the panel has " + std::to_string(Input_Text.size()) + " of its " +
                   std::to_string(kFieldCount) + " input fields");
}

// An empty setting takes the data owner's first stage folder, whose list must therefore hold at
// least one entry, or the player's StageData when there is no owner. A leading slash marks an
// absolute path; anything else is taken below the installed folder, so "Levels" becomes
// Installed() + "/Levels".
std::string StageEditManager::ResolvedStageFolder() const {
    if (StageFolder.empty()) {
        if (const DataManager* data = DataManager::_inst.get()) return data->StageDataFolders().front();
        return GameFolders::Player() + "/StageData";
    }
    if (StageFolder.front() == '/') return StageFolder;
    return GameFolders::Installed() + "/" + StageFolder;
}

void StageEditManager::ShowFolder() { UIWidgets::SetText(Txt_Folder, "Stage folder: " + ResolvedStageFolder()); }

void StageEditManager::BtnClick(GameObject* ga) {
    if (!ga) return;
    if (ga == UIWidgets::ObjectOf(BtnLoad)) Load();
    else if (ga == UIWidgets::ObjectOf(BtnSave)) Save();
    else if (ga == UIWidgets::ObjectOf(BtnCreate)) Create();
    else if (ga == UIWidgets::ObjectOf(BtnClose)) Close();
    else if (ga == UIWidgets::ObjectOf(BtnSheet)) UIWidgets::Show(Ga_SheetPage, true);
    else if (ga == UIWidgets::ObjectOf(BtnSheetClose)) UIWidgets::Show(Ga_SheetPage, false);
}

// ---- messages ------------------------------------------------------------------------------------

void StageEditManager::ShowMessage(const std::string& message) {
    // Logged before the title is looked up, so the message is kept even when the panel has no
    // title text.
    Log::Info("StageEditor: " + message);
    Text* title = Txt_Title.get();
    if (!title) return;
    title->text = message;
    Transform* t = title->transform();
    // The tween of an earlier message is stopped first; left running, its completion would put the
    // plain title back while the new message is still due.
    Tweens::Kill(t);
    t->SetLocalScale(Vector3(kMessageScale));
    Ref<Text> titleRef(title);
    // The barely visible shrink from 1.01 to 1 serves as the message's timer, and its end restores
    // the title. The callback checks the reference again because the text object may be gone two
    // seconds later.
    Tweens::Scale(t, 1.0f, kMessageSeconds).OnComplete([titleRef] {
        if (Text* shown = titleRef.get()) shown->text = kTitle;
    });
}

// ---- fields --------------------------------------------------------------------------------------

std::optional<StageData> StageEditManager::FieldsToStage(std::string& problem) const {
    // Fields are matched to the record by position alone, so any other count is refused before a
    // value is read.
    if (static_cast<int>(Input_Text.size()) != kFieldCount) {
        problem = "the panel has " + std::to_string(Input_Text.size()) + " of its ten fields";
        return std::nullopt;
    }
    StageData d;
    // This table runs parallel to kFieldNames and must keep its order. The null at index 6 marks
    // WindForce, the one float, which takes the separate branch in the loop.
    int32_t* ints[kFieldCount] = {&d.StageID,   &d.StageType,     &d.ArrowNumber, &d.Star1,    &d.Star2,
                                  &d.Star3,     nullptr,          &d.WindDirection, &d.TimeLimit, &d.StageMap};
    for (int i = 0; i < kFieldCount; ++i) {
        const InputField* field = Input_Text[i].get();
        // A missing input field reads as empty text and so ends in the same "is empty" message as
        // a blank one.
        const std::string text = field ? Trimmed(field->text()) : std::string();
        const std::string name = kFieldNames[i];
        if (text.empty()) {
            problem = name + " is empty";
            return std::nullopt;
        }
        if (!ints[i]) {
            auto f = FloatText::ParseFloat(text);
            // Infinity and NaN are refused as well, so they cannot get into a stage file from this
            // field.
            if (!f || !std::isfinite(*f)) {
                problem = name + " \"" + text + "\" is not a number";
                return std::nullopt;
            }
            d.WindForce = *f;
            continue;
        }
        auto n = FloatText::ParseInt(text);
        if (!n) {
            problem = name + " \"" + text + "\" is not a whole number";
            return std::nullopt;
        }
        *ints[i] = *n;
    }
    // Ranges are checked once every field has parsed, and the first failure is the one reported.
    // The upper limit of StageMap is known only while a world exists: with three maps in its list
    // 1 to 3 pass, and without a world any number from 1 up does.
    if (d.StageID < 1) problem = "StageID must be 1 or more";
    else if (d.StageType < StageKind::Arrow || d.StageType > StageKind::Animal)
        problem = "StageType must be 1 (arrows), 2 (zombies), 3 (time) or 4 (animals)";
    else if (d.ArrowNumber < 0) problem = "ArrowNumber must not be negative";
    else if (d.TimeLimit < 0) problem = "TimeLimit must not be negative";
    else if (const WorldManager* world = WorldManager::_inst.get();
             world && (d.StageMap < 1 || d.StageMap > static_cast<int32_t>(world->WorldMapList.size())))
        problem = "StageMap must be a world map from 1 to " + std::to_string(world->WorldMapList.size());
    else if (d.StageMap < 1) problem = "StageMap must be 1 or more";
    // The text in problem decides the outcome, so callers must pass it in empty; leftover text
    // would reject a good record.
    if (!problem.empty()) return std::nullopt;
    return d;
}

void StageEditManager::StageToFields(const StageData& d) {
    // The values stand in the order of kFieldNames, as FieldsToStage reads them back by the same
    // positions.
    const std::string values[kFieldCount] = {
        std::to_string(d.StageID), std::to_string(d.StageType), std::to_string(d.ArrowNumber),
        std::to_string(d.Star1),   std::to_string(d.Star2),     std::to_string(d.Star3),
        FloatText::Format(d.WindForce), std::to_string(d.WindDirection), std::to_string(d.TimeLimit),
        std::to_string(d.StageMap)};
    // Both bounds are needed, as the panel may have fewer or more fields than the record.
    for (size_t i = 0; i < Input_Text.size() && i < static_cast<size_t>(kFieldCount); ++i)
        if (InputField* field = Input_Text[i].get()) field->SetText(values[i]);
}

// ---- the buttons ---------------------------------------------------------------------------------

void StageEditManager::Load() {
    // The stage number is the first input field; a missing field counts as nothing entered.
    // Whether the text is a number is left to ReadTxt.
    const std::string id = Input_Text.empty() || !Input_Text[0] ? std::string() : Trimmed(Input_Text[0]->text());
    if (id.empty()) {
        ShowMessage("未输入关卡ID");
        return;
    }
    ReadTxt(id);
}

void StageEditManager::ReadTxt(const std::string& MissionName) {
    ShowFolder();
    const auto number = StageNumber(MissionName);
    if (!number) {
        Log::Error("StageEditor: \"" + MissionName + "\" is not a stage number");
        ShowMessage("StageID \"" + MissionName + "\" is not a stage number");
        return;
    }
    // The name is rebuilt from the parsed number, so the file looked up does not depend on blanks
    // typed around it.
    const std::string name = std::to_string(*number);
    DataManager* data = DataManager::_inst.get();
    // The editor's own folder comes first and is not searched twice when the game's list names it
    // too. The first folder that yields the file wins, so an edited stage hides one of the same
    // number further down the list.
    std::vector<std::string> folders{ResolvedStageFolder()};
    if (data)
        for (const std::string& f : data->StageDataFolders())
            if (f != folders.front()) folders.push_back(f);
    std::optional<StageDataFile> file;
    for (const std::string& folder : folders)
        if ((file = ReadStageDataFile(folder, name))) break;
    if (!file) {
        Log::Error("不存在对应关卡数据:" + name);
        ShowMessage("不存在对应关卡数据");
        return;
    }
    // Checked after the search, so that a missing file is reported as such even without a data
    // owner.
    if (!data) {
        ShowMessage("there is no data owner to place the targets");
        return;
    }
    // Each line is a whole record and is applied as soon as it parses. A line that fails ends the
    // loop, but what earlier lines put into the fields and the scene stays.
    for (const std::string& line : LinesOf(file->text)) {
        std::optional<StageData> stage = data->StrToStageData(line);
        if (!stage) {
            ShowMessage(file->path + " cannot be read; see the log");
            return;
        }
        ShowMessage("读取成功");
        Log::Info("StageEditor: read " + file->path);
        StageToFields(*stage);
        // Track editing is reset before the new targets are placed.
        if (TrackEditManager* tracks = TrackEditManager::_inst.get()) tracks->Reset();
        data->DataToTargets(stage->TargetContect);
        if (WorldManager* world = WorldManager::_inst.get()) world->SetWorldMap(stage->StageMap);
    }
}

// Writes the record as a single line, then has the data owner refresh that stage. A failed write
// returns before the refresh, and the false result is what stops Create and keeps Save from
// reporting success. Without a data owner the file is still written and the result is true.
bool StageEditManager::WriteIntoTxt(const std::string& MissionName, const StageData& stageData) {
    const std::string folder = ResolvedStageFolder();
    std::string error;
    if (!WriteStageDataFile(folder, MissionName, WriteStageLine(stageData), error)) {
        Log::Error("StageEditor: " + error);
        ShowMessage("stage " + MissionName + " was not written: " + error);
        return false;
    }
    Log::Info("StageEditor: wrote " + folder + "/" + MissionName + ".txt");
    if (DataManager* data = DataManager::_inst.get()) data->RefreshStage(MissionName);
    return true;
}

void StageEditManager::Save() {
    ShowFolder();
    Log::Info("pos:" + std::to_string(transform()->position().x) + ", " + std::to_string(transform()->position().y) +
              ", " + std::to_string(transform()->position().z));
    std::string problem;
    // Both the fields and the data owner are checked before anything is written, so a refused save
    // leaves the stage file as it was.
    std::optional<StageData> stage = FieldsToStage(problem);
    if (!stage) {
        ShowMessage(problem + "; nothing was saved");
        return;
    }
    DataManager* data = DataManager::_inst.get();
    if (!data) {
        ShowMessage("there is no data owner to read the targets; nothing was saved");
        return;
    }
    // FieldsToStage does not fill in the targets; they are taken from the scene here and must be
    // set before the record is written.
    stage->TargetContect = data->TargetsToData();
    if (WorldManager* world = WorldManager::_inst.get()) world->SetWorldMap(stage->StageMap);
    const std::string name = std::to_string(stage->StageID);
    if (WriteIntoTxt(name, *stage)) ShowMessage("stage " + name + " saved");
}

// Copies the existing stage files from first to last into a new backup folder. True with kept
// empty means there was nothing to copy; false means a copy could not be made and the caller must
// write nothing.
bool StageEditManager::KeepCopies(const std::string& folder, int first, int last, std::string& kept) {
    std::error_code ec;
    std::vector<std::string> names;
    // The overload with an error code reports a missing file as false instead of throwing, so gaps
    // in the numbering are simply passed over.
    for (int id = first; id <= last; ++id)
        if (fs::is_regular_file(folder + "/" + std::to_string(id) + ".txt", ec)) names.push_back(std::to_string(id));
    kept.clear();
    if (names.empty()) return true;
    std::string backup = folder + "/backup-" + Stamp();
    // Two runs within the same second would share a stamp, so a number is added until the name is
    // free: with backup-20260310-120000 taken, the next is backup-20260310-120000-2.
    for (int n = 2; fs::exists(backup, ec); ++n) backup = folder + "/backup-" + Stamp() + "-" + std::to_string(n);
    fs::create_directories(backup, ec);
    if (ec) {
        ShowMessage("could not make " + backup + " for the copies; nothing was written");
        Log::Error("StageEditor: cannot make " + backup + " (" + ec.message() + ")");
        return false;
    }
    // The first failed copy ends the attempt. Copies already made stay in the backup folder, but
    // kept remains empty.
    for (const std::string& name : names) {
        fs::copy_file(folder + "/" + name + ".txt", backup + "/" + name + ".txt", ec);
        if (ec) {
            ShowMessage("could not keep a copy of " + name + ".txt; nothing was written");
            Log::Error("StageEditor: cannot copy " + folder + "/" + name + ".txt to " + backup + " (" + ec.message() +
                       ")");
            return false;
        }
    }
    // The path is handed out only after every copy has succeeded.
    kept = backup;
    Log::Info("StageEditor: kept a copy of " + std::to_string(names.size()) + " stage files in " + backup);
    return true;
}

void StageEditManager::Create() {
    ShowFolder();
    Log::Info("开始构建模板");
    DataManager* data = DataManager::_inst.get();
    if (!data) {
        ShowMessage("there is no data owner to read the targets; nothing was written");
        return;
    }
    const std::string folder = ResolvedStageFolder();
    std::string kept;
    // The copies have to be complete before the first write below, because the templates overwrite
    // files of the same number.
    if (!KeepCopies(folder, kFirstTemplate, kLastTemplate, kept)) return;
    StageData stage;
    stage.StageType = StageKind::Arrow;
    stage.StageMap = 1;
    stage.ArrowNumber = 5;
    stage.Star1 = 30;
    stage.Star2 = 40;
    stage.Star3 = 50;
    stage.WindForce = 0.5f;
    stage.WindDirection = 90;
    stage.TimeLimit = 0;
    // The targets are read once, so all the templates share one placement and differ only in
    // StageID.
    stage.TargetContect = data->TargetsToData();
    for (int id = kFirstTemplate; id <= kLastTemplate; ++id) {
        stage.StageID = id;
        // WriteIntoTxt has already shown the reason. Templates written before the failure stay in
        // place, and the files they replaced are in the backup folder.
        if (!WriteIntoTxt(std::to_string(id), stage)) return;
    }
    Log::Info("模板构建完成");
    // Only the last part of the backup path is shown, such as backup-20260310-120000.
    ShowMessage(kept.empty() ? "stages 1-100 written"
                             : "stages 1-100 written; the old files are in " + fs::path(kept).filename().string());
}

// Clears the track editing, then swaps the editor panel for the main menu. Without a UI root there
// is no menu to return to, and the editor merely switches its own object off.
void StageEditManager::Close() {
    if (TrackEditManager* tracks = TrackEditManager::_inst.get()) tracks->Reset();
    UIWidgets::Show(Ga_SheetPage, false);
    UIManager* ui = UIManager::_inst.get();
    if (!ui) {
        gameObject()->SetActive(false);
        return;
    }
    ui->IsEdit = false;
    UIWidgets::Show(ui->Ga_UIStageEditPanel, false);
    UIWidgets::Show(ui->Ga_UIMainMenuPanel, true);
    if (titleWasShowing_) UIWidgets::Show(ui->GaGameTitle, true);
    // Cleared so that a second Close, with no OnEnable between, does not bring the title up again.
    titleWasShowing_ = false;
    // Hiding the panel does not cover this component when it sits on another object, so that
    // object is switched off separately.
    if (ui->Ga_UIStageEditPanel.get() != gameObject()) gameObject()->SetActive(false);
}

// The title flag is not listed, as it only carries state from OnEnable to Close.
void StageEditManager::Reflect(FieldVisitor& v) {
    v.Field("Txt_Title", Txt_Title);
    v.Field("Input_Text", Input_Text);
    v.Field("BtnLoad", BtnLoad);
    v.Field("BtnSave", BtnSave);
    v.Field("BtnCreate", BtnCreate);
    v.Field("BtnSheet", BtnSheet);
    v.Field("BtnSheetClose", BtnSheetClose);
    v.Field("Ga_SheetPage", Ga_SheetPage);
    v.Field("BtnClose", BtnClose);
    v.Field("Txt_Folder", Txt_Folder);
    v.Field("StageFolder", StageFolder);
    v.Method("ReadTxt", this, &StageEditManager::ReadTxt);
    v.Method("WriteIntoTxt", this, &StageEditManager::WriteIntoTxt);
    v.Method("ShowMessage", this, &StageEditManager::ShowMessage);
    v.Method("Load", this, &StageEditManager::Load);
    v.Method("Save", this, &StageEditManager::Save);
    v.Method("Create", this, &StageEditManager::Create);
    v.Method("Close", this, &StageEditManager::Close);
    v.Method("ResolvedStageFolder", this, &StageEditManager::ResolvedStageFolder);
}

}  // namespace qf
