#pragma once
// The area screen of the stage map. Each area is a fixed range of stage numbers (area_stage holds
// the last stage of each); an area opens once every stage of the areas before it is cleared, and
// its button shows the cleared stages and the three-star stages out of the area's stages, under a
// shadow while it is locked. Choosing an open area shows the stage screen (UIStageAreaPanel).
//
// The four top buttons: the daily gift video (while the day's gift is due and a video is ready),
// the luck wheel, the first-login bow gift with its countdown (until it is taken) and the daily
// supply. The last three open other panels, made from the UI root's templates when they do not
// exist yet; each shows only while its panel's template is on the UI root or the panel exists.
//
// StartGame() runs once the title is left: a player who has not passed the lesson goes straight
// into stage 1, without spending energy.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include <array>
#include <cstdint>
#include <vector>

namespace qf {

class Text;

class UIStageMainPanel : public Component {
    QF_COMPONENT(UIStageMainPanel)
public:
    static inline Ref<UIStageMainPanel> _inst;
    // The last stage of each area, in area order.
    static constexpr std::array<int32_t, 20> area_stage{15,  32,  44,  60,  75,  90,  105, 120, 135, 150,
                                                        165, 180, 195, 210, 225, 240, 255, 270, 285, 300};

    // The area buttons in area order; each has the texts "Text" (cleared stages) and "price/Text"
    // (three-star stages) and the overlay "shadow" (locked).
    std::vector<Ref<GameObject>> _areaList;
    Ref<GameObject> _stagePanel;  // the stage screen
    Ref<GameObject> BtnNewDayGift, BtnLuckGift, BtnLoginRaward, BtnSubActive;
    Ref<Text> Txt_LoginRawardCD;  // the first-login gift's countdown
    int NowChooseAreaMinStage = 0;  // the last stage of the area before the chosen one (0 for area 0)
    int NowChooseAreaMaxStage = 0;  // the last stage of the chosen area
    // The stage whose mission data panel was opened last: the stage being played.
    int NowChooseMission = 0;
    int MaxMission = 0;  // the cleared stages when the screen was last shown

    // The stages cleared so far (the profile's stage records, which are exactly stages 1 to C).
    static int ClearedStages();
    // The last stage of `area` (0 for the area before area 0); the area of `stage` (-1 outside).
    static int AreaLastStage(int area);
    static int AreaOf(int stage);
    // An area opens once `cleared` reaches the last stage of the area before it.
    static bool AreaOpen(int area, int cleared);

    void OnClickArea(GameObject* _obj);
    void StartGame();
    // The handler of the four top buttons.
    void TopBtnClick(GameObject* ga);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Chooses an open area and shows its stage screen; a locked area stays unchosen.
    void SelectArea(int area);
    void ShowAreas();
    void ShowTopButtons();
};

}  // namespace qf
