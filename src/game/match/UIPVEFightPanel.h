#pragma once
// The PVE panel: the heads-up display of a PVE stage and the keeper of its rules, and the result
// screens, the pause dialog and the relive that follow from them. Made from its template by the
// match controller, which calls PVEStart at each stage start.
//
// Rules. A stage is one of four kinds (StageKind): arrows (ends at three stars or when the
// arrows run out), zombies (ends when a zombie arrives, the last target dies or the player
// leaves), time (ends at three stars or when the time runs out) and animals (as arrows).
// Each finished shot reports its score to GetScore: the shot-score banner slides in with a voice
// and applause, stars are earned at their thresholds, and when the banner has left the end of the
// stage is checked. The match ends exactly once (GameEnd), through a result banner and a fade.
//
// Results. ResultStar >= 1 is a success: the coins of the highest star are paid, the stars are
// recorded, one energy point comes back, and a video may double (or, by chance, quintuple) the
// coins. Otherwise the failed screen shows the three thresholds. Retry restarts the stage; Menu
// and Next hand over to the match controller.
//
// Relive. Once per match, an arrow stage out of arrows below star 1, or a time stage out of time
// below star 3, is offered three more arrows or fifteen more seconds (supply offer: a video or
// 10 diamonds). The pause dialog stops the clock; Leave ends the match as failed.
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/match/ResultButType.h"
#include "game/match/WatchVideoState.h"
#include <map>
#include <memory>
#include <string>

namespace qf {

class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;

class UIPVEFightPanel : public Component {
    QF_COMPONENT(UIPVEFightPanel)
public:
    static inline Ref<UIPVEFightPanel> _inst;

    // ---- rules -----------------------------------------------------------------------------------
    std::map<std::string, Vector3> Dic_UIPos;  // home local positions of the moving widgets, by name
    int Star1_Need = 0, Star2_Need = 0, Star3_Need = 0;
    int MaxArrows = 0;
    int NowArrows = 0;
    int NowPoint = 0;
    int ResultStar = 0;     // stars earned so far, 0 to 3
    float GameTime = 0;     // seconds left on a time stage; the time limit elsewhere
    bool TimePause = false; // the countdown does not run (ready-go, arrow in flight)
    bool TimeUp = false;    // the countdown is over for good (until a relive)
    int HelpFormVideo = 1;  // relives left in this match
    float OnceTime = 0;     // seconds since PVEStart
    float ShowRedPanelIntervalTime = 0;  // period of the zombie warning; 0 or less is off
    float _redTime = 0;

    // ---- results ---------------------------------------------------------------------------------
    ResultButType ResultType = ResultButType::Null;  // the last result button pressed
    int basic_type = 0;  // the last ShowPause request: 0 pause, 1 out of arrows, 2 out of time
    WatchVideoState watchVideoState = WatchVideoState::None;
    int NewGetCoin = 0;  // coins paid for this result's stars
    Ref<GameObject> coin_effect;

    // ---- widgets ---------------------------------------------------------------------------------
    Ref<GameObject> Ga_MissionData;
    Ref<Text> Txt_Target, Txt_Point, Txt_ArrowTitle, Txt_ArrowNumber;
    Ref<Image> Img_TimeLine;
    Ref<RectTransform> PointProfess;
    Ref<Image> ImgStar1, ImgStar2, ImgStar3;
    Ref<Image> Img_GetScoreBG1;
    Ref<Text> Txt_GetScore1;
    Ref<GameObject> GaWindJD;  // its parent is the wind panel
    Ref<Text> Txt_WindForce;
    Ref<Image> RedPanel;
    Ref<Button> BtnReturnMenu;

    Ref<GameObject> ResultPanel;
    Ref<GameObject> SuccessPanel, SP_BG;
    Ref<Text> TxtSP_MissionName;
    Ref<Image> ImgSP_Star;
    std::shared_ptr<Sprite> Sprite_Star1, Sprite_Star2, Sprite_Star3;
    Ref<Text> TxtSP_Score, TxtSP_Money;
    Ref<Button> BtnSP_Menu, BtnSP_Next, BtnSP_Video, BtnSP_Video5;
    Ref<GameObject> Receive;
    Ref<GameObject> FailedPanel, FP_BG;
    Ref<Text> TxtFP_MissionName, TxtFP_Score;
    Ref<CanvasGroup> FP_GaStar1, FP_GaStar2, FP_GaStar3;
    Ref<Text> FP_TxtStar1, FP_TxtStar2, FP_TxtStar3;
    Ref<Button> BtnFP_Menu;
    Ref<GameObject> BtnFP_Retry;  // the match controller presses it after an energy video

    Ref<GameObject> GaWatchVideoForHelp;
    Ref<Text> WV_Txt_Title;
    Ref<GameObject> Ga_ImgHelp;
    Ref<Text> WV_Txt_Pause, WV_Txt_Contiune;
    Ref<Button> WV_Btn_Leave, WV_Btn_Resume, WV_Btn_WatchVideo, WV_Btn_Close;

    // ---- rules (UIPVEFightPanelRules.cpp, UIPVEFightPanelShot.cpp, UIPVEFightPanelEnd.cpp) -------
    void PVEStart();
    void ShowMissionData();
    // The score of a finished shot, 0 for a miss.
    void GetScore(int score);
    // The match controller's new wind: the wind panel shows it, and shows while it blows.
    void SetNewWind(float power, float direction);
    void ShowRedPanel(bool _show);
    void ShowImgStar(GameObject* ga);
    // Ends the match once: "FINISH", "TIME UP", "YOU ARE DEAD" or "RUN".
    void GameEnd(const std::string& showMessage);

    // ---- results (UIPVEFightPanelResult.cpp) ------------------------------------------------------
    void ShowPVEResultPanel();
    void ShowResultSuccess();
    void ShowResultFailed();
    void ResultBtnClick(GameObject* ga);
    void WatchVideoToGetDoubleMoney(int num);

    // ---- pause and relive (UIPVEFightPanelRelive.cpp) ----------------------------------------------
    void WatchVideoToGetHelp();
    void AnimalsRelive();
    void ShowPause(int type);
    void BtnReturnMenuClick(GameObject* ga);
    void WV_BtnClick(GameObject* ga);
    void IsWathcVideo(bool _yes);

    // The wind panel (the wind arrow's parent).
    GameObject* WindPanel() const;
    bool ResultShowing() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void UpdateZombieWarning(float dt);
    void UpdateTimeLimit(float dt);
    void AnnounceScore(int score);
    void EndOfShotCheck();
    void OfferRelive();
    void FadeToResult(const Color& colour);
    void ShowDoubleCoinButtons();
    void AnimateResultStar();
    void LeaveResult(ResultButType type, const char* eventName);
    int StageType() const;
    int StageId() const;
    Vector3 Home(const Ref<GameObject>& widget) const;

    float windPower_ = 0;            // the wind last shown
    bool bowRewardGranted_ = false;  // this result unlocked the stage-5 bow
    Ref<GameObject> bowGiftPanel_;   // the bow gift panel made for it, when there was none
};

}  // namespace qf
