#pragma once
// The stage editor in the running game scene (MatchUIWorld: the scene the game loads, a fresh
// profile and data directory), opened with F12 as a developer does.
#include "support/MatchUIWorld.h"
#include "engine/core/Transform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include <nlohmann/json.hpp>
#include "game/editor/StageEditManager.h"
#include "game/editor/TrackEditManager.h"
#include "engine/assets/SceneManager.h"
#include "engine/render/Camera.h"
#include "game/data/DataManager.h"
#include "game/match/GameManager.h"
#include "game/stage/StageLine.h"
#include "game/stage/FloatText.h"
#include "game/targets/TargetPrefab.h"
#include <fstream>
#include <sstream>
#include <string>

namespace qf::test {

// The whole text of a file ("" when it cannot be read), and a file written whole.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class EditorWorld : public MatchUIWorld {
protected:
    static constexpr const char* kPanel = "UIManager/UIStageEditPanel";

    void SetUp() override {
        MatchUIWorld::SetUp();
        if (HasFatalFailure()) return;
        driver.Handle({{"cmd", "key"}, {"key", "F12"}});
        Step(2);
        ASSERT_TRUE(StageEditManager::_inst);
        ASSERT_TRUE(TrackEditManager::_inst);
    }

    StageEditManager& editor() { return *StageEditManager::_inst; }
    TrackEditManager& tracks() { return *TrackEditManager::_inst; }
    static std::string Panel(const std::string& part) { return std::string(kPanel) + "/" + part; }

    // The data directory's stage folder, where the editor writes by default.
    std::string StageFolder() const { return directory + "/StageData"; }
    std::string StageFile(int id) const { return StageFolder() + "/" + std::to_string(id) + ".txt"; }

    std::string Title() { return editor().Txt_Title ? editor().Txt_Title->text : ""; }
    std::string Field(int index) { return editor().Input_Text.at(index)->text(); }
    void SetField(int index, const std::string& text) { editor().Input_Text.at(index)->SetText(text); }
    void SetFields(const std::vector<std::string>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) SetField(static_cast<int>(i), texts[i]);
    }
    std::vector<std::string> Fields() {
        std::vector<std::string> out;
        for (int i = 0; i < StageEditManager::kFieldCount; ++i) out.push_back(Field(i));
        return out;
    }
    void Press(const char* button) {
        ASSERT_TRUE(Click(Panel(std::string("Img_BG/") + button)));
        Step();
    }
    void LoadStage(int id) {
        SetField(0, std::to_string(id));
        Press("BtnLoad");
    }

    // Name, local position, scale, score and link number of each target below the target parent.
    std::vector<std::string> Targets() {
        std::vector<std::string> out;
        for (Transform* child : DataManager::_inst->TargetParent->transform()->children()) {
            if (child->gameObject()->isDestroying()) continue;
            std::string t = child->gameObject()->name();
            const Vector3 p = child->localPosition(), s = child->localScale();
            for (float f : {p.x, p.y, p.z, s.x, s.y, s.z}) t += " " + FloatText::Format(f);
            if (const auto* prefab = child->gameObject()->GetComponent<TargetPrefab>())
                t += " " + std::to_string(prefab->Score) + " " + std::to_string(prefab->AnimationNumber);
            out.push_back(t);
        }
        return out;
    }
};

}  // namespace qf::test
