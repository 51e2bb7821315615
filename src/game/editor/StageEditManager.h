#pragma once
// The stage editor (development builds open it with F12 through the UI root, which sets IsEdit):
// a panel with the ten fields of a stage record and the buttons
//   Load    reads stage <StageID> into the scene: its values into the fields, its targets below the
//           target parent, its world map shown;
//   Save    writes the fields and the targets standing in the scene as stage file <StageID>;
//   Create  writes the template stages 1 to 100 with the targets standing in the scene, after
//           keeping a copy of every file it replaces in <folder>/backup-<yyyyMMdd-HHmmss>/;
//   Sheet   opens the spreadsheet viewer's page; Close leaves the editor for the main menu (and
//           the title screen, when the editor was opened over it and put it away).
//
// Stage files are written to the editor's stage folder (`StageFolder`, see StageEditSettings: by
// default the data directory's StageData, which the game reads before its installed stages) and
// read from there first, then from where the game reads them. Field text that is not a number (or
// out of range) is a message, and nothing is written. Messages show in the title for 2 s.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/stage/StageData.h"
#include <optional>
#include <string>
#include <vector>

namespace qf {

class Button;
class GameObject;
class InputField;
class Text;

class StageEditManager : public Component {
    QF_COMPONENT(StageEditManager)
public:
    static inline Ref<StageEditManager> _inst;

    static constexpr int kFieldCount = 10;
    // The record's field in each input field, by position.
    static const char* const kFieldNames[kFieldCount];
    static constexpr const char* kTitle = "StageEditor";

    Ref<Text> Txt_Title;                      // "StageEditor", or a message
    std::vector<Ref<InputField>> Input_Text;  // the ten fields, in the order of kFieldNames
    Ref<Button> BtnLoad, BtnSave, BtnCreate;
    Ref<Button> BtnSheet, BtnSheetClose;      // the spreadsheet viewer's page, and back
    Ref<GameObject> Ga_SheetPage;
    Ref<Button> BtnClose;                     // leaves the editor: IsEdit off, the main menu again
    Ref<Text> Txt_Folder;                     // where stage files are written
    std::string StageFolder;                  // the setting: "" for the data directory's StageData

    void BtnClick(GameObject* ga);
    // Reads stage file `MissionName` (a stage number) into the fields and the scene.
    void ReadTxt(const std::string& MissionName);
    // Writes `stageData` as stage file `MissionName` of the stage folder; false after a message
    // when it cannot.
    bool WriteIntoTxt(const std::string& MissionName, const StageData& stageData);
    void ShowMessage(const std::string& message);

    void Load();
    void Save();
    void Create();
    void Close();

    // The record the fields describe; nothing, with the reason in `problem`, when a field's text
    // is empty, not a number of its kind, or out of range.
    std::optional<StageData> FieldsToStage(std::string& problem) const;
    // The folder stage files are written to.
    std::string ResolvedStageFolder() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void StageToFields(const StageData& stage);
    void ShowFolder();
    bool KeepCopies(const std::string& folder, int first, int last, std::string& kept);

    bool titleWasShowing_ = false;  // the title screen, put away while the editor shows the range
};

}  // namespace qf
