#pragma once
// The duel against the AI archer in the running game scene (MatchUIWorld), entered as a player
// enters it: the main menu's Duel button, the offer in the message box, START. The AI's skill and
// the stake come from duel.json in the data directory when a test writes one (DuelSettings).
#include "support/MatchUIWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManager.h"
#include "game/match/AIPlayer.h"
#include "game/match/GameManager.h"
#include "game/match/UIManager.h"
#include "game/match/UIPVPFightPanel.h"
#include "game/shooting/Player.h"
#include "game/targets/TargetPrefab.h"
#include <fstream>
#include <string>

namespace qf::test {

class DuelWorld : public MatchUIWorld {
protected:
    static constexpr const char* kDuelButton = "UIManager/UIMainMenuPanel/Ga_Duel/BtnDuel";
    static constexpr const char* kStart = "UIManager/DialogBox/ImgDialogBoxBG/Btn_A";
    static constexpr const char* kCancel = "UIManager/DialogBox/ImgDialogBoxBG/Btn_B";
    static constexpr const char* kOffer = "UIManager/DialogBox/ImgDialogBoxBG/Txt_Title";

    void SetUp() override {
        MatchUIWorld::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        root().GaGameTitle->SetActive(false);
        root().GM_NoWind = true;  // the player's arrows land where the scope shows
        save().IsPassTutorial = true;
        ShowMainMenu();
    }
    // The main menu as the title's tap leaves it once the stage map is there.
    void ShowMainMenu() {
        root().Ga_UIMainMenuPanel->SetActive(true);
        Step();
    }
    // The AI's skill and the duel's stake for the next offer (keys of DuelSettings).
    void WriteSettings(const std::string& json) { std::ofstream(directory + "/duel.json") << json; }
    std::string OfferText() {
        GameObject* title = Find(kOffer);
        const Text* text = title ? title->GetComponent<Text>() : nullptr;
        return text ? text->text : "";
    }
    // The Duel button, and the frame in which the message box wakes.
    bool Offer() {
        if (!Click(kDuelButton)) return false;
        Step();
        return true;
    }
    // Duel, START, and the cards' 2 s slide and the ready-go's 3.5 s.
    bool StartDuel() {
        if (!Offer() || !Click(kStart)) return false;
        Seconds(3.6f);
        return duel() != nullptr && gm().gameType == GameType::PVP;
    }
    UIPVPFightPanel* duel() { return UIPVPFightPanel::_inst.get(); }
    AIPlayer& ai() { return *AIPlayer::_inst; }
    FighterData& you() { return gm().FighterDataPlayer1; }
    FighterData& rival() { return gm().FighterDataPlayer2; }
    // The field's targets in the order they first ran: the two balloons (6 points each), the
    // sliding board and the big board at the back (10 each).
    TargetPrefab* Target(size_t k) { return k < gm().TargetList.size() ? gm().TargetList[k].get() : nullptr; }
    // The player's arrow at the object at `path`, and the wait until fighter 1's count took it.
    bool PlayerShot(const std::string& path) {
        const int arrows = you().Arrow;
        if (!Loose(path)) return false;
        if (!StepUntil([&] { return you().Arrow != arrows; }, 900)) return false;
        // The rig may draw again at once; the script waits for the arrow camera to hand back.
        return StepUntil([&] { return gm().MainCamera->gameObject()->activeInHierarchy(); }, 600);
    }
    // Waits (in game seconds) until the duel is over.
    bool UntilFinished(float seconds) {
        return StepUntil([&] { return duel()->GameFinish; }, static_cast<int>(seconds * 60.0f) + 5);
    }
    std::string TextOf(const std::string& path) {
        GameObject* go = Find(path);
        const Text* text = go ? go->GetComponent<Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    static std::string Panel(const std::string& part) { return "UIManager/UIPVPFightPanel/" + part; }
};

}  // namespace qf::test
