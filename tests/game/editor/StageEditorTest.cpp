// The stage editor in the game scene: opening and leaving it, Load with an empty or unknown stage
// ID, Save and Load of a stage keeping its fields, targets and world map, Create keeping copies of
// what it replaces, field text that is no number writing nothing, the stage folder setting, and a
// saved stage then playing.
#include "EditorWorld.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/Scene.h"
#include "game/data/DataManager.h"
#include "game/editor/StageEditSettings.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/stage/StageLine.h"
#include "game/world/WorldManager.h"
#include <filesystem>

namespace qf::test {
namespace {

namespace fs = std::filesystem;

using StageEditor = EditorWorld;

// The installed stage 2, as its file holds it.
std::string InstalledLine(int id) {
    return FirstLineOf(ReadFile(std::string(QF_ASSETS_DIR) + "/StageData/" + std::to_string(id) + ".txt"));
}

TEST_F(StageEditor, F12OpensThePanelAndCloseGoesBackToTheMainMenu) {
    EXPECT_TRUE(root().IsEdit);
    EXPECT_TRUE(Showing(kPanel));
    EXPECT_FALSE(Showing("UIManager/UIMainMenuPanel"));
    // Opened over the title screen, which covers the range: the title is put away meanwhile.
    EXPECT_FALSE(Showing("UIManager/GaGameTitle"));
    EXPECT_EQ(Title(), "StageEditor");
    EXPECT_EQ(editor().Input_Text.size(), 10u);
    ASSERT_TRUE(Click(Panel("Img_BG/BtnClose")));
    Step();
    EXPECT_FALSE(root().IsEdit);
    EXPECT_FALSE(Showing(kPanel));
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_TRUE(Showing("UIManager/GaGameTitle"));
    // And it opens again; opened without the title, it leaves for the main menu alone.
    ASSERT_TRUE(Click("UIManager/GaGameTitle"));
    Seconds(1.5f);
    ASSERT_FALSE(Showing("UIManager/GaGameTitle"));
    driver.Handle({{"cmd", "key"}, {"key", "F12"}});
    Step();
    EXPECT_TRUE(Showing(kPanel));
    EXPECT_TRUE(root().IsEdit);
    ASSERT_TRUE(Click(Panel("Img_BG/BtnClose")));
    Step();
    EXPECT_FALSE(Showing("UIManager/GaGameTitle"));
    EXPECT_TRUE(Showing("UIManager/UIMainMenuPanel"));
    EXPECT_FALSE(root().IsEdit);
}

TEST_F(StageEditor, LoadingWithoutAStageIDSaysSoAndChangesNothing) {
    LoadStage(3);
    const std::vector<std::string> fields = Fields(), targets = Targets();
    SetField(0, "  ");
    Press("BtnLoad");
    EXPECT_EQ(Title(), "未输入关卡ID");
    SetField(0, Fields()[0]);
    EXPECT_EQ(Targets(), targets);
    for (int i = 1; i < 10; ++i) EXPECT_EQ(Field(i), fields[i]) << i;
    // The message shows for 2 s, then the title again.
    Seconds(2.2f);
    EXPECT_EQ(Title(), "StageEditor");
}

TEST_F(StageEditor, AStageThatDoesNotExistOrIsNoNumberIsNotRead) {
    LoadStage(3);
    const std::vector<std::string> targets = Targets();
    LoadStage(999);
    EXPECT_EQ(Title(), "不存在对应关卡数据");
    EXPECT_TRUE(Logged("不存在对应关卡数据:999"));
    SetField(0, "../../prefs");
    Press("BtnLoad");
    EXPECT_NE(Title().find("is not a stage number"), std::string::npos) << Title();
    EXPECT_EQ(Targets(), targets);
}

TEST_F(StageEditor, LoadFillsTheFieldsPlacesTheTargetsAndShowsTheWorldMap) {
    LoadStage(2);
    EXPECT_EQ(Title(), "读取成功");
    const StageData stage = *DataManager::_inst->StrToStageData(InstalledLine(2));
    EXPECT_EQ(Fields(), (std::vector<std::string>{"2", "1", std::to_string(stage.ArrowNumber),
                                                  std::to_string(stage.Star1), std::to_string(stage.Star2),
                                                  std::to_string(stage.Star3), FloatText::Format(stage.WindForce),
                                                  "90", "0", std::to_string(stage.StageMap)}));
    EXPECT_EQ(WorldManager::_inst->NowWorldMapID, stage.StageMap);
    ASSERT_FALSE(Targets().empty());
    EXPECT_EQ(Targets()[0].rfind("Target_7 0 0 40 1 1 1 10 0", 0), 0u) << Targets()[0];
}

TEST_F(StageEditor, SavingStageSevenWritesOneLineAndLoadingItRestoresEverything) {
    LoadStage(2);
    Step();  // the targets of the title scene (none) are gone; stage 2's stand
    const std::vector<std::string> targets = Targets();
    SetFields({"7", "3", "4", "11", "22", "33", "2.9", "270", "45", "2"});
    Press("BtnSave");
    EXPECT_EQ(Title(), "stage 7 saved");
    const std::string text = ReadFile(StageFile(7));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    // The same placement as the installed stage 2, from the same targets standing still.
    const std::string placement = InstalledLine(2).substr(InstalledLine(2).find("TargetContect_"));
    EXPECT_EQ(text, "StageID_7,StageType_3,StageMap_2,ArrowNumber_4,Star1_11,Star2_22,Star3_33,WindForce_2.9,"
                    "WindDirection_270,TimeLimit_45," + placement + "\n");
    EXPECT_EQ(WorldManager::_inst->NowWorldMapID, 2);
    // Nothing of the installed stages changed.
    EXPECT_FALSE(fs::exists(std::string(QF_ASSETS_DIR) + "/StageData/7.txt.tmp"));
    EXPECT_NE(InstalledLine(7), FirstLineOf(text));

    LoadStage(3);
    Step();
    EXPECT_NE(Targets(), targets);
    LoadStage(7);
    Step();
    EXPECT_EQ(Fields(), (std::vector<std::string>{"7", "3", "4", "11", "22", "33", "2.9", "270", "45", "2"}));
    EXPECT_EQ(Targets(), targets);
    EXPECT_EQ(WorldManager::_inst->NowWorldMapID, 2);
}

TEST_F(StageEditor, ASavedStagePlaysAtOnce) {
    LoadStage(2);
    Step();
    SetField(0, "7");
    Press("BtnSave");
    ASSERT_TRUE(Click(Panel("Img_BG/BtnClose")));
    // The store reads the data directory's stage 7 before the installed one, from now on.
    EXPECT_EQ(DataManager::_inst->Dic_StageData.at("7"), FirstLineOf(ReadFile(StageFile(7))));
    const Json started = driver.Handle({{"cmd", "stage"}, {"id", 7}});
    ASSERT_TRUE(started.value("ok", false)) << started.dump();
    PassReadyGo();
    EXPECT_TRUE(gm().OnceGameStart);
    EXPECT_EQ(gm().NowStageData->StageID, 7);
    EXPECT_EQ(gm().NowStageData->TargetContect, DataManager::_inst->StrToStageData(InstalledLine(2))->TargetContect);
    EXPECT_FALSE(gm().TargetList.empty());
}

TEST_F(StageEditor, FieldTextThatIsNoNumberIsAMessageAndWritesNothing) {
    LoadStage(2);
    fs::create_directories(StageFolder());
    WriteFile(StageFile(7), "kept\n");
    const std::vector<std::string> good = {"7", "1", "5", "30", "40", "50", "0.5", "90", "0", "1"};
    struct Case {
        int field;
        std::string text, message;
    } cases[] = {
        {1, "abc", "StageType \"abc\" is not a whole number"},
        {3, "", "Star1 is empty"},
        {6, "fast", "WindForce \"fast\" is not a number"},
        {6, "nan", "WindForce \"nan\" is not a number"},
        {2, "5.5", "ArrowNumber \"5.5\" is not a whole number"},
        {8, "99999999999", "TimeLimit \"99999999999\" is not a whole number"},
        {0, "0", "StageID must be 1 or more"},
        {1, "5", "StageType must be 1"},
        {9, "99", "StageMap must be a world map from 1 to"},
    };
    for (const Case& c : cases) {
        SetFields(good);
        SetField(c.field, c.text);
        Press("BtnSave");
        EXPECT_NE(Title().find(c.message), std::string::npos) << c.text << ": " << Title();
        EXPECT_NE(Title().find("nothing was saved"), std::string::npos) << Title();
        EXPECT_EQ(ReadFile(StageFile(7)), "kept\n") << c.text;
    }
    EXPECT_EQ(fs::directory_iterator(StageFolder())->path().filename(), "7.txt");
    // Blanks around a number are no fault.
    SetFields(good);
    SetField(1, " 1 ");
    Press("BtnSave");
    EXPECT_EQ(Title(), "stage 7 saved");
}

TEST_F(StageEditor, CreateWritesTheTemplatesAfterKeepingCopiesOfWhatItReplaces) {
    fs::create_directories(StageFolder());
    WriteFile(StageFile(1), "first authored stage\n");
    WriteFile(StageFile(50), "fiftieth\n");
    WriteFile(StageFile(100), "last\r\n");
    WriteFile(StageFile(101), "not a template\n");
    LoadStage(5);
    Step();
    Press("BtnCreate");
    EXPECT_TRUE(Logged("开始构建模板"));
    EXPECT_TRUE(Logged("模板构建完成"));
    // The copies, byte for byte, in one backup folder named by the clock.
    const std::string backup = StageFolder() + "/backup-20260310-120000";
    EXPECT_NE(Title().find("backup-20260310-120000"), std::string::npos) << Title();
    EXPECT_EQ(ReadFile(backup + "/1.txt"), "first authored stage\n");
    EXPECT_EQ(ReadFile(backup + "/50.txt"), "fiftieth\n");
    EXPECT_EQ(ReadFile(backup + "/100.txt"), "last\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(backup), fs::directory_iterator()), 3);
    // Stages 1 to 100 hold the template values and one and the same placement.
    const std::string placement = DataManager::_inst->TargetsToData();
    for (int id = 1; id <= 100; ++id) {
        EXPECT_EQ(ReadFile(StageFile(id)), "StageID_" + std::to_string(id) +
                                               ",StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,"
                                               "WindForce_0.5,WindDirection_90,TimeLimit_0,TargetContect_" +
                                               placement + "\n")
            << id;
    }
    EXPECT_EQ(ReadFile(StageFile(101)), "not a template\n");
    // A second Create a second later keeps the first templates too.
    driver.Handle({{"cmd", "clock"}, {"advance", 1}});
    Press("BtnCreate");
    EXPECT_EQ(std::distance(fs::directory_iterator(StageFolder() + "/backup-20260310-120001"), fs::directory_iterator()),
              100);
    // The game reads the stage files as before: backups are folders, not stages.
    EXPECT_EQ(DataManager::_inst->Dic_StageData.count("backup-20260310-120000"), 0u);
}

TEST_F(StageEditor, TheStageFolderIsASettingAndTheInstalledStagesStayAsTheyAre) {
    const std::string authored = directory + "/authoring";
    EXPECT_EQ(editor().ResolvedStageFolder(), StageFolder());
    EXPECT_TRUE(Showing(Panel("Img_BG/Txt_Folder")));
    EXPECT_NE(editor().Txt_Folder->text.find(StageFolder()), std::string::npos);
    // editor.json in the data directory, read when the editor first opens.
    WriteFile(directory + "/editor.json", "{\"stageFolder\": \"" + authored + "\"}");
    StageEditSettings settings = StageEditSettings::Load();
    EXPECT_EQ(settings.stageFolder, authored);
    editor().StageFolder = settings.stageFolder;
    LoadStage(4);
    SetField(0, "4");
    SetField(3, "12");
    Press("BtnSave");
    EXPECT_TRUE(fs::exists(authored + "/4.txt"));
    EXPECT_FALSE(fs::exists(StageFile(4)));
    EXPECT_NE(InstalledLine(4), FirstLineOf(ReadFile(authored + "/4.txt")));
    // A relative folder is under the assets folder: how the installed stages are authored.
    editor().StageFolder = "StageData";
    EXPECT_EQ(editor().ResolvedStageFolder(), std::string(QF_ASSETS_DIR) + "/StageData");
    // A broken settings file is reported and changes nothing.
    WriteFile(directory + "/editor.json", "{\"stageFolder\": 3}");
    StageEditSettings kept{"before"};
    EXPECT_FALSE(StageEditSettings::ReadFile(directory + "/editor.json", kept));
    EXPECT_EQ(kept.stageFolder, "before");
    EXPECT_TRUE(Logged("\"stageFolder\" must be a string"));
}

TEST_F(StageEditor, FieldsTakeTypedTextThroughTheDriver) {
    ASSERT_TRUE(Click(Panel("Img_BG/Input_StageID")));
    driver.Handle({{"cmd", "type"}, {"text", "1"}});
    Step();
    driver.Handle({{"cmd", "type"}, {"text", "2"}});
    Step();
    driver.Handle({{"cmd", "key"}, {"key", "Backspace"}});
    Step();
    driver.Handle({{"cmd", "type"}, {"text", "4"}});
    Step();
    EXPECT_EQ(Field(0), "14");
    EXPECT_EQ(editor().Input_Text[0]->textComponent->text, "14");
    // Keys typed into a field are not the track editor's keys.
    driver.Handle({{"cmd", "key"}, {"key", "P"}});
    Step();
    EXPECT_EQ(tracks().Preview(), nullptr);
    Press("BtnLoad");
    EXPECT_EQ(Title(), "读取成功");
    EXPECT_EQ(Field(1), std::to_string(DataManager::_inst->StrToStageData(InstalledLine(14))->StageType));
}

}  // namespace
}  // namespace qf::test
