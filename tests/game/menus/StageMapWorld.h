#pragma once
// The stage map in the running game scene (MatchUIWorld: the game's own scene file over a fresh
// profile, or MatchScreenshotWorld: the same in a window), driven like a player: the title is
// tapped, areas, stages and buttons are clicked through the driver. Widgets are named by their path
// under the map, which finds its own place in the main menu.
#include "support/MatchScreenshotWorld.h"
#include "support/MatchUIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVEFightPanel.h"
#include "game/menus/UIStageAreaPanel.h"
#include "game/menus/UIStageMainPanel.h"
#include "game/menus/UIStageMap.h"
#include <string>

namespace qf::test {

template <class World>
class StageMapWorldOf : public World {
protected:
    using World::World;

    // The path of a part of the map ("UIStageMainPanel/AreaGrid/0").
    static std::string Map(const std::string& part) { return UIStageMap::_inst->transform()->Path() + "/" + part; }
    static std::string AreaTile(int area) { return Map("UIStageMainPanel/AreaGrid/" + std::to_string(area)); }
    static std::string StageTile(int stage) { return Map("UIStageAreaPanel/StageGrid/" + std::to_string(stage)); }
    static std::string Mission(const std::string& part) {
        return Map("UIStageAreaPanel/ShowMissionDataPanel/ImgBG0/" + part);
    }
    static std::string Top(const std::string& button) { return Map("UIStageMainPanel/Top/" + button); }

    // A profile whose stages 1 to `cleared` were won with `stars` stars, lesson passed.
    void Cleared(int cleared, int stars = 3) {
        for (int s = 1; s <= cleared; ++s) this->save().ChallengeMissionDataChange(s, stars);
        this->save().IsPassTutorial = true;
    }
    // Taps the title and waits for the flash (0.25 s, then 1 s) to uncover the menus and to fade
    // away (1 s).
    void LeaveTitle() {
        this->Click("UIManager/GaGameTitle");
        this->Seconds(2.4f);
    }
    void OpenArea(int area) {
        this->Click(AreaTile(area));
        this->Seconds(0.1f);
    }
    // Opens the stage's mission data panel and lets its animation play out.
    void OpenStage(int stage) {
        this->Click(StageTile(stage));
        this->Seconds(1.1f);
    }
    // Play, and the fade through black up to the stage start.
    void Play() {
        this->Click(Mission("SMD_BtnPlay"));
        this->Seconds(1.1f);
    }
    // The stage now running won with three stars, up to its success screen's buttons.
    void WinWithThreeStars() {
        this->PassReadyGo();
        this->panel()->GetScore(this->panel()->Star3_Need);
        this->Seconds(1.8f);
        this->PassGameEnd();
        this->Click(World::Pve("ResultPanel/SuccessPanel"));
        this->Seconds(0.6f);
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = this->Find(path);
        const Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    bool ActiveSelf(const std::string& path) {
        GameObject* go = this->Find(path);
        return go && go->activeSelf();
    }
    int Energy() { return this->save().playerData.NowHP(); }
};

using StageMapWorld = StageMapWorldOf<MatchUIWorld>;

}  // namespace qf::test
