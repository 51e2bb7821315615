#pragma once
// The challenge map in the running game scene, on top of the stage map's world: the map is opened
// as a player opens it, its mission buttons, panel and back button are clicked through the driver.
// Widgets are named by their path under the map, which is made inside the main menu.
#include "game/menus/StageMapWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/menus/UIChallengePanel.h"
#include "game/menus/UIMainMenuPanel.h"
#include "game/runtime/ConfigureManager.h"

namespace qf::test {

template <class World>
class ChallengeMapWorldOf : public StageMapWorldOf<World> {
protected:
    using StageMapWorldOf<World>::StageMapWorldOf;

    static std::string Challenge(const std::string& part) {
        return UIChallengePanel::_inst->transform()->Path() + "/ChallengeMap/" + part;
    }
    static std::string Buttons() {
        return Challenge("ScrollView/Viewport/MapContent/MapHolder/ImgNewMap/BtnMissionParent");
    }
    static std::string MissionButton(int n) { return Buttons() + "/" + std::to_string(n); }
    // The map's mission data panel.
    static std::string ChallengePanel(const std::string& part) {
        return Challenge("ShowMissionDataPanel/ImgBG0/" + part);
    }

    // The number of stages (the tuning values' per-stage coins), lengthened with made-up coins.
    void Stages(int count) {
        auto& coins = ConfigureManager::_inst->StageCoinList;
        while (static_cast<int>(coins.size()) < count) coins.push_back({50, 100, 150});
        coins.resize(static_cast<size_t>(count));
    }
    // Today's daily supply claimed and today's sign-in offered, so that opening the map offers neither.
    void OffersSeen() {
        this->save().SaveDateTime_SubActiveRecoveTime();
        this->save().playerData.IsSignIn = true;
    }
    // Opens the challenge map as the player does (the main menu's button), with today's offers
    // seen, and lets its first frames run.
    void OpenChallengeMap() {
        OffersSeen();
        ASSERT_TRUE(this->Click(UIMainMenuPanel::_inst->BtnChallengeMap->transform()->Path()));
        this->Step(3);
    }
    // Opens the map through its own call (from inside the game, not the main menu).
    void OpenChallengeMapDirectly() {
        UIChallengePanel* map = UIChallengePanel::GetOrCreate();
        ASSERT_NE(map, nullptr);
        map->OpenChallengeMap();
        this->Step(3);
    }
    GameObject* Button(int n) { return this->Find(MissionButton(n)); }
    std::string Number(int n) { return this->TextOf(MissionButton(n) + "/Txt_Number"); }
    const Sprite* Look(int n) {
        GameObject* b = Button(n);
        const Image* i = b ? b->GetComponent<Image>() : nullptr;
        return i ? i->sprite.get() : nullptr;
    }
    const Sprite* StarLook(int n) {
        GameObject* s = this->Find(MissionButton(n) + "/ImgStar");
        const Image* i = s && s->activeSelf() ? s->GetComponent<Image>() : nullptr;
        return i ? i->sprite.get() : nullptr;
    }
    static UIChallengePanel& map() { return *UIChallengePanel::_inst; }
    // The face marker's place and a button's place (both under the button holder).
    Vector3 FacePlace() { return map().PlayerFace->transform()->localPosition(); }
    Vector3 Place(int n) {
        GameObject* b = Button(n);
        return b ? b->transform()->localPosition() : Vector3(-1e6f);
    }
    // A mission's panel, its animation played out.
    void OpenMission(int n) {
        this->Click(MissionButton(n));
        this->Seconds(1.1f);
    }
    void PlayMission() {
        this->Click(ChallengePanel("SMD_BtnPlay"));
        this->Seconds(1.1f);
    }
};

using ChallengeMapWorld = ChallengeMapWorldOf<MatchUIWorld>;

}  // namespace qf::test
