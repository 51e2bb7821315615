/*
 * Exercises the store that holds one line of text per stage, from filling it at launch to opening
 * a stage. Launch takes entries placed below the data owner first, then the text files of a
 * folder, and reports what it refuses. ReadDataPrefab later parses the stored line, so some faults
 * show up only when a stage is opened. Most tests write their files and set the configuration hook
 * before Launch, because both are used during it. The last part runs the same path over the
 * installed stages and checks their content field by field.
 */
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "game/data/DataManager.h"
#include "game/runtime/ConfigureManager.h"
#include "game/stage/StageDataPrefab.h"
#include "support/GameDataWorld.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

namespace qf {
namespace {

// Binary mode keeps the line breaks exactly as the tests spell them. The stream closes on return,
// so the text is on disk before Launch reads it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string Line(int id, const std::string& placement = "Target_1_0_0_30_1_1_1_10_0_[AnimationNumber:0]") {
    return "StageID_" + std::to_string(id) +
           ",StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,WindDirection_90,"
           "TimeLimit_0,TargetContect_" + placement;
}

class StageStore : public ::testing::Test {
protected:
    StageStore() : world(CurrentTestName()) {
        folder = world.directory() + "/StageData";
        std::filesystem::create_directories(folder);
        // A test that assigns its own hook replaces this one, so it has to set StageDataFolder
        // again or the data owner would not look in the test's folder.
        world.configureData = [this](DataManager& d) { d.StageDataFolder = folder; };
    }
    GameDataWorld world;
    std::string folder;
};

TEST_F(StageStore, EachFileGivesItsBaseNameAndFirstLine) {
    // The three stage files end in different line breaks, and 2.txt has a second line for stage 99
    // that must be ignored. The .md file is passed over, which leaves three stages.
    WriteFile(folder + "/1.txt", Line(1) + "\r\n");
    WriteFile(folder + "/2.txt", Line(2) + "\n" + Line(99) + "\n");
    WriteFile(folder + "/12.txt", Line(12) + "\r");
    WriteFile(folder + "/notes.md", "not a stage");
    world.Launch();
    const auto& store = world.data().Dic_StageData;
    EXPECT_EQ(store.size(), 3u);
    EXPECT_EQ(store.at("1"), Line(1));
    EXPECT_EQ(store.at("2"), Line(2));
    EXPECT_EQ(store.at("12"), Line(12));
    const auto d = world.data().ReadDataPrefab("12");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->StageID, 12);
    // Stage 12 takes its coins from entry 11, and z is the amount for the third star. The cast
    // drops the fraction just as the parser does.
    EXPECT_EQ(d->Star3Coin, static_cast<int>(world.config().StageCoinList[11].z));
}

TEST_F(StageStore, AMalformedFileIsReportedWithItsReasonAndLeftOut) {
    // Too few fields and an empty file fail in the same check, and neither keeps 5.txt from being
    // loaded.
    WriteFile(folder + "/3.txt", "StageID_3,StageType_x\n");
    WriteFile(folder + "/4.txt", "");
    WriteFile(folder + "/5.txt", Line(5));
    LogCapture log;
    world.Launch();
    EXPECT_TRUE(log.Contains("3.txt: a stage line has at least ten comma-separated fields", LogLevel::Error));
    EXPECT_TRUE(log.Contains("4.txt: a stage line has at least ten", LogLevel::Error));
    EXPECT_EQ(world.data().Dic_StageData.count("3"), 0u);
    EXPECT_EQ(world.data().Dic_StageData.count("5"), 1u);
    // Emptied so that the next check sees what the lookup reports and not what loading did. A
    // refused file leaves no trace in the store, so opening the stage fails as an unknown one.
    log.Clear();
    EXPECT_FALSE(world.data().ReadDataPrefab("3"));
    EXPECT_TRUE(log.Contains("无法找到对应数据预设体：3", LogLevel::Error));
}

TEST_F(StageStore, ParsingALineOnDemandReportsWhatIsWrong) {
    world.Launch();
    // Capturing starts after Launch, so a message from loading cannot satisfy the check. The line
    // is parsed directly and needs no stored stage.
    LogCapture log;
    EXPECT_FALSE(world.data().StrToStageData("StageID_1,StageType_1"));
    EXPECT_TRUE(log.Contains("at least ten", LogLevel::Error));
    EXPECT_TRUE(world.data().StrToStageData(Line(1)));
}

TEST_F(StageStore, ABrokenEntryIsNamedWhenItsStageIsOpened) {
    world.configureData = [this](DataManager& d) {
        d.StageDataFolder = folder;
        auto* e = d.gameObject()->scene()->CreateGameObject("4", d.transform())->AddComponent<StageDataPrefab>();
        e->DataName = "4";
        // Eleven fields pass the count, so the fault is found in field 2. The error says that
        // stage 4 cannot be read, which differs from the message for a stage that is not in the
        // store.
        e->DataContent = "StageID_4,StageType_x,3,4,5,6,7,8,9,10,x";
    };
    world.Launch();
    LogCapture log;
    EXPECT_FALSE(world.data().ReadDataPrefab("4"));
    EXPECT_TRUE(log.Contains("stage 4 cannot be read: field 2 (StageType_)", LogLevel::Error));
}

TEST_F(StageStore, EntriesBelowTheDataOwnerComeFirstAndTheirHoldersAreRemoved) {
    WriteFile(folder + "/1.txt", Line(1, "from-file"));
    WriteFile(folder + "/2.txt", Line(2, "from-file"));
    LogCapture log;
    // Stage 1 is offered three times: by two entries and by a file. The first entry is kept and
    // the other two are reported, while stage 2 comes from its file because no entry claims it.
    // Entry 6 has no content and cannot be opened later.
    world.configureData = [this](DataManager& d) {
        d.StageDataFolder = folder;
        Scene* scene = d.gameObject()->scene();
        GameObject* list = scene->CreateGameObject("StageDataList", d.transform());
        // DataName is the key in the store. The object gets the same name, as the editor import
        // also does.
        auto add = [&](const std::string& name, const std::string& content) {
            auto* e = scene->CreateGameObject(name, list->transform())->AddComponent<StageDataPrefab>();
            e->DataName = name;
            e->DataContent = content;
        };
        add("1", Line(1, "from-entry"));
        add("1", Line(1, "second-entry"));
        add("6", "");
    };
    world.Launch();
    const auto& store = world.data().Dic_StageData;
    EXPECT_EQ(store.at("1"), Line(1, "from-entry"));
    EXPECT_EQ(store.at("2"), Line(2, "from-file"));
    EXPECT_TRUE(log.Contains("stage entry 1 exists twice", LogLevel::Error));
    EXPECT_TRUE(log.Contains("1.txt: stage 1 already has an entry", LogLevel::Error));
    // The holders went at the end of the first frame; the store still answers.
    EXPECT_EQ(world.data().transform()->childCount(), 0);
    // The store has its own copy of the text, so a stage can be opened after the entry objects are
    // gone.
    EXPECT_EQ(world.data().ReadDataPrefab("1")->TargetContect, "from-entry");
    log.Clear();
    EXPECT_FALSE(world.data().ReadDataPrefab("6"));  // an empty entry
    EXPECT_TRUE(log.Contains("无法找到对应数据预设体：6", LogLevel::Error));
    EXPECT_FALSE(world.data().ReadDataPrefab("7"));
    EXPECT_TRUE(log.Contains("无法找到对应数据预设体：7", LogLevel::Error));
}

TEST_F(StageStore, TheEditorImportMakesOneEntryPerLine) {
    world.Launch();
    // Written after Launch, so the import has to read the folder itself and not the store. Unlike
    // loading, it uses each line of the file, not just the first.
    WriteFile(folder + "/8.txt", Line(8) + "\r\n" + Line(80) + "\r\n");
    LogCapture log;
    world.data().ReadTxtAndCreatePrefab("9");
    EXPECT_TRUE(log.Contains("不存在对应关卡数据:9", LogLevel::Error));
    // A failed import must not leave an empty StageDataList behind.
    EXPECT_EQ(world.data().transform()->childCount(), 0);

    world.data().ReadTxtAndCreatePrefab("8");
    Transform* list = world.data().transform()->Find("StageDataList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        GameObject* holder = list->GetChild(i)->gameObject();
        EXPECT_EQ(holder->name(), "8");
        auto* entry = holder->GetComponent<StageDataPrefab>();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->DataName, "8");
        // Both entries carry the name of the file, 8, even though the second line says stage 80.
        // The break at the end of the file does not make a third entry.
        EXPECT_EQ(entry->DataContent, Line(i == 0 ? 8 : 80));
    }
}

TEST_F(StageStore, AFileWhoseLineNamesAnotherStageIsReadAsTheStageOfItsName) {
    WriteFile(folder + "/1.txt", Line(1));
    WriteFile(folder + "/2.txt", Line(1));  // copied from 1.txt and never renumbered
    WriteFile(folder + "/3.txt", "3,StageType_1,StageMap_1,ArrowNumber_5,Star1_30,Star2_40,Star3_50,WindForce_0.5,"
                                 "WindDirection_90,TimeLimit_0,TargetContect_");
    LogCapture log;
    world.Launch();
    // The file name decides which stage it is. The mismatch is reported, but the stage stays
    // playable under its name.
    EXPECT_TRUE(log.Contains(folder + "/2.txt: its line says StageID 1 but it is stage 2 by its name; it is read as stage 2",
                             LogLevel::Error));
    // The one error belongs to 2.txt. The line in 3.txt has a bare 3 in place of StageID_3, and
    // that counts as a match.
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    const auto two = world.data().ReadDataPrefab("2");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->StageID, 2);
    // The coins must follow the corrected number too: entry 1 for stage 2, not entry 0, which the
    // 1 in the line would select.
    EXPECT_EQ(two->Star3Coin, static_cast<int>(world.config().StageCoinList[1].z));
    EXPECT_EQ(two->TargetContect, world.data().ReadDataPrefab("1")->TargetContect);
    EXPECT_EQ(world.data().ReadDataPrefab("3")->StageID, 3);
}

TEST_F(StageStore, AMissingFolderLeavesTheStoreEmpty) {
    // Replaces the fixture's hook with a path that was not created. A configured folder that
    // cannot be opened is an error, but Launch still completes with an empty store.
    world.configureData = [this](DataManager& d) { d.StageDataFolder = folder + "/nowhere"; };
    LogCapture log;
    world.Launch();
    EXPECT_TRUE(world.data().Dic_StageData.empty());
    EXPECT_TRUE(log.Contains("cannot open the folder", LogLevel::Error));
}

TEST_F(StageStore, TheDriverCallsTheStageOperations) {
    WriteFile(folder + "/1.txt", Line(1));
    world.Launch();
    NullFieldContext ctx;
    const Json args = Json::array({"1"});
    // The method is found by its name while Reflect walks the data owner, and arguments and result
    // travel as JSON. Renaming a method or a record field there breaks such callers without a
    // compile error.
    FieldVisitor call = FieldVisitor::Caller("ReadDataPrefab", args, ctx);
    world.data().Reflect(call);
    ASSERT_TRUE(call.called());
    ASSERT_TRUE(call.ok());
    EXPECT_EQ(call.result()["StageID"], 1);
    EXPECT_EQ(call.result()["Star1Coin"], 50);

    const Json missing = Json::array({"44"});
    FieldVisitor miss = FieldVisitor::Caller("ReadDataPrefab", missing, ctx);
    world.data().Reflect(miss);
    // An unknown stage comes back as null, so a caller has to test for that before it reads a
    // field.
    EXPECT_TRUE(miss.result().is_null());

    const Json line = Json::array({Line(3)});
    FieldVisitor parse = FieldVisitor::Caller("StrToStageData", line, ctx);
    world.data().Reflect(parse);
    EXPECT_EQ(parse.result()["StageID"], 3);
}

// The stage files that ship with the game.
class ShippedStages : public ::testing::Test {
protected:
    // Sets no hook, so the data owner keeps its own folders and finds the installed stages.
    ShippedStages() : world(CurrentTestName()) {}
    GameDataWorld world;
};

// Keeps empty pieces: "a,,b" gives three parts and an empty string gives one empty part. The
// checks below depend on it, since a stray separator then changes a count or yields an empty item.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t hit = s.find(sep, start);
        out.push_back(s.substr(start, hit == std::string::npos ? std::string::npos : hit - start));
        if (hit == std::string::npos) return out;
        start = hit + 1;
    }
}

bool IsNumber(const std::string& s) {
    // Without this test an empty string would pass, because strtod reads nothing and its end
    // pointer then equals the end of the text. Otherwise the whole text must be consumed, so "30x"
    // is refused.
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

TEST_F(ShippedStages, EveryStageParsesAndItsTargetsAreWellFormed) {
    LogCapture log;
    world.Launch();
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    const ConfigureManager& c = world.config();
    // With as many stages as coin entries, and each id from 1 to that count opened in the loop,
    // the store can hold no other stages.
    ASSERT_EQ(world.data().Dic_StageData.size(), c.StageCoinList.size());
    std::set<int> kinds;
    for (size_t id = 1; id <= c.StageCoinList.size(); ++id) {
        SCOPED_TRACE("stage " + std::to_string(id));
        const auto d = world.data().ReadDataPrefab(std::to_string(id));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->StageID, static_cast<int>(id));
        kinds.insert(d->StageType);
        EXPECT_GE(d->StageMap, 1);
        EXPECT_LE(d->Star1, d->Star2);
        EXPECT_LE(d->Star2, d->Star3);
        EXPECT_GT(d->Star1, 0);
        EXPECT_EQ(d->Star3Coin, static_cast<int>(c.StageCoinList[id - 1].z));
        if (d->StageType == 1 || d->StageType == 4) {
            EXPECT_GT(d->ArrowNumber, 0);
        }
        // An equality of two conditions, so it works both ways: type 3 must have a time limit and
        // the other types must not.
        EXPECT_EQ(d->TimeLimit > 0, d->StageType == 3);

        for (const std::string& record : Split(d->TargetContect, ',')) {
            const auto f = Split(record, '_');
            // An empty placement or a trailing comma would give a record of one empty field and
            // stop here, before the fields are indexed.
            ASSERT_EQ(f.size(), 11u) << record;
            EXPECT_TRUE(f[0] == "Target" || f[0] == "Track") << f[0];  // a target or a drawn track
            EXPECT_TRUE(IsNumber(f[1])) << f[1];
            for (int i = 2; i < 10; ++i) EXPECT_TRUE(IsNumber(f[i])) << f[i];
            // The motion program: "[key:value]" items separated by single spaces, every key once,
            // and the step keys for every step.
            std::set<std::string> keys;
            for (const std::string& item : Split(f[10], ' ')) {
                // The shortest item with a one-letter key is "[k:]", four characters. A doubled
                // space gives an empty item, which must stop here because front() needs a
                // character and size() - 2 would wrap around.
                ASSERT_GE(item.size(), 4u) << f[10];
                EXPECT_EQ(item.front(), '[');
                EXPECT_EQ(item.back(), ']');
                const auto kv = Split(item.substr(1, item.size() - 2), ':');
                ASSERT_EQ(kv.size(), 2u) << item;
                // insert reports false for a key already present, so a motion program that sets
                // one value twice fails.
                EXPECT_TRUE(keys.insert(kv[0]).second) << "repeated " << kv[0];
            }
            ASSERT_TRUE(keys.count("AnimationNumber"));
            const std::string first = Split(f[10], ' ').front();
            // The count is read from the first item. For "[AnimationNumber:2]" the text after the
            // colon is "2]", stoi stops at the bracket and gives 2, and the loop then asks for the
            // Move and Rotate keys of steps 0 and 1.
            const int steps = std::stoi(first.substr(first.find(':') + 1));
            for (int i = 0; i < steps; ++i) {
                EXPECT_TRUE(keys.count("AnimationListMove" + std::to_string(i)));
                EXPECT_TRUE(keys.count("AnimationListRotate" + std::to_string(i)));
            }
        }
    }
    // The shipped stages must use all four types between them, and no fifth one.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace qf
