#pragma once
// The challenge map: a second view of the stage progression, one long picture in a vertical scroll
// view on which every stage is a mission button along a winding path (normal or hard). Cleared
// missions show their stars (the profile's stage results, the same the stage map shows), the next
// mission stands out with the player's face marker over it, and the missions above it are not open
// yet. When a win opens a new mission, the face marker jumps to it and the mission is celebrated.
//
// The map is made from the UI root's template (Prefab_UIChallengePanel) the first time it opens,
// inside the main menu's content area behind the stage map, so it shows and hides with the main
// menu. While it is open the stage map's screens are hidden; it gives way when one of them shows.
// Its missions open its mission data panel, which behaves as the stage map's (MissionDataPanel):
// Play spends one energy point and starts the stage as on the stage map, and the result is stored
// as the stage map's (UIStageMainPanel::NowChooseMission names the stage).
//
// While the map shows, the match's cameras are switched off (the map covers the range).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/MissionDataPanel.h"
#include "engine/core/Math.h"
#include <map>
#include <memory>
#include <vector>

namespace qf {

class CanvasGroup;
class Image;
class Text;
class RectTransform;
class ScrollRect;
class Sprite;

class UIChallengePanel : public Component {
    QF_COMPONENT(UIChallengePanel)
public:
    static inline Ref<UIChallengePanel> _inst;
    // The screens are laid out for a portrait reference of 768 x 1366.
    static constexpr float kReferenceRatio = 0.56222546f;
    static constexpr float kReferenceHeight = 1366.0f;

    Ref<GameObject> ChallengeMap;          // the map itself, shown while it is open
    Ref<GameObject> BtnMissionListParent;  // the point markers "Point_<n>" (opaque red: a hard mission)
    Ref<GameObject> BtnMissionParent;      // the mission buttons
    Ref<GameObject> BtnMissionPrefab;      // a mission button: child text "Txt_Number", child image "ImgStar"
    Ref<GameObject> PlayerFace;            // the face marker, with the bobbing child "PlayerFaceBG"
    Ref<GameObject> ImgNewMap;             // the map picture (content two levels up, scroll view four)
    std::vector<Ref<Image>> ImgMapList;    // the pieces of the picture, tinted by the scroll position
    Ref<GameObject> MapContent;            // the scroll content
    Ref<GameObject> BtnBack;               // back to the stage map
    std::shared_ptr<Sprite> Sprtie_PointNewHard, Sprtie_PointNewNormal;
    std::shared_ptr<Sprite> Sprtie_PointPassHard, Sprtie_PointPassNormal;
    std::shared_ptr<Sprite> Sprtie_PointUnlockHard, Sprtie_PointUnlockNormal;
    std::shared_ptr<Sprite> Sprtie_Star1, Sprtie_Star2, Sprtie_Star3;
    // The mission data panel (background "ImgBG0"; the mission text is the child "Txt_Message" of
    // the markers' parent).
    Ref<GameObject> ShowMissionDataPanel;
    Ref<Text> SMD_TxtTitle;
    Ref<GameObject> Ga_Hard, Ga_Normal;
    Ref<CanvasGroup> SMD_GaStar1, SMD_GaStar2, SMD_GaStar3;
    Ref<Text> SMD_TxtStar1, SMD_TxtStar2, SMD_TxtStar3;
    Ref<Text> SMD_TxtMoney1, SMD_TxtMoney2, SMD_TxtMoney3;
    Ref<GameObject> SMD_BtnClose, SMD_BtnPlay;
    Ref<GameObject> SMD_GaUnavailable;

    std::map<int, Vector3> Dic_BtnMissionPos;       // mission -> its marker's position
    std::map<int, Ref<GameObject>> Dic_BtnMission;  // mission -> its button; the last also under N + 1
    std::map<int, int> Dic_HardMission;             // the hard missions
    float NowBtnPosY = 0;                           // the scroll offset that shows the next mission
    float max_y = 0;                                // the top extent of the scroll content
    int Basic_UnlockMissionCount = 0;               // the cleared stages when the map last looked
    bool FirstShowBtnMission = false;               // the next refresh may celebrate a new mission
    int NowChooseMission = 0;                       // the mission whose panel was opened last
    bool GotoNext = false;                          // open the next mission's panel after the celebration

    // The map, made from the UI root's template when it does not exist yet; nullptr (with an error
    // line) without a template.
    static UIChallengePanel* GetOrCreate();
    // Whether the map can be opened: its template is on the UI root or it exists.
    static bool Available();
    // Whether the map is open (it stays open, hidden with the main menu, while its stage is played).
    static bool IsOpen();
    // The map picture's scale for a screen: r = (width / height) / the reference ratio,
    // s = r + (1 - r) x 0.5.
    static float MapScale(float screenWidth, float screenHeight);
    // The map's tint at scroll position t (the content's bottom offset / -19365): sky blue at the
    // start, through lilac and green to mint.
    static Color MapTint(float t);

    // Opens the map: makes the mission buttons on the first opening, refreshes them all, puts the
    // face marker on the next mission and scrolls to it. A player who has not passed the lesson
    // goes straight into stage 1; otherwise the sign-in or the daily supply is offered.
    void OpenChallengeMap();
    // Back to the stage map (its area screen, with the main menu's stage button standing out).
    void CloseChallengeMap();
    // Hides the map.
    void HideChallengeMap();
    // The main menu and the open map show again (after a result, behind an offer).
    void ShowChallengeMap();
    void SetBtnMission(int mission_id);
    void GotoNowStage();
    // Arms the celebration and refreshes the chosen mission and the one after it.
    void RefreshMissionBtn(int type = 0);
    void BtnMissionClick(GameObject* ga);
    void OpenMissionDataPanel(int mission_id);
    // Close and Play of the mission data panel, as on the stage map.
    void SMD_BtnClick(GameObject* ga);
    void StageReset();
    // After a result's Next: the next mission's panel, at once or once its celebration has played.
    void OpenNextMissionDataPanelBegin();
    void OpenNextMissionDataPanelEnd();

    // The number of stages (the tuning values' per-stage coin list).
    static int StageCount();
    // Whether the celebration of a newly opened mission is playing.
    bool Celebrating() const { return celebrating_ > 0; }

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MakeButtons();
    void PlaceInMainMenu();
    void HideStageMapScreens();
    void OfferDailyPanels();
    MissionDataPanel::Widgets MissionWidgets() const;
    void Celebrate(int mission_id, GameObject* button, bool hard);
    void ApplyLook(GameObject* button, bool hard, int look);
    RectTransform* ContentRect() const;
    ScrollRect* Scroll() const;
    float RootHeight() const;

    // The map picture's scale and the scroll content's extent, set once, before the first opening.
    void LayOut();
    bool laidOut_ = false;
    int celebrating_ = 0;
    float mapScale_ = 1.0f;
    float pictureHeight_ = 0;
};

}  // namespace qf
