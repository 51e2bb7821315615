#pragma once
// Skeleton: the PVE panel, heads-up display and keeper of a stage's rules and results. The class
// is completed by the PVE rules' and results' own work; what is here is what the match controller
// touches: the start, the pause of the clock, the zombie warning, the single end of a match, the
// relive, the extra coins and the retry button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/match/ResultButType.h"
#include "game/match/WatchVideoState.h"
#include <string>

namespace qf {

class UIPVEFightPanel : public Component {
    QF_COMPONENT(UIPVEFightPanel)
public:
    static inline Ref<UIPVEFightPanel> _inst;

    int Star1_Need = 0, Star2_Need = 0, Star3_Need = 0;
    int MaxArrows = 0;
    int NowArrows = 0;
    int NowPoint = 0;
    int ResultStar = 0;
    float GameTime = 0;
    bool TimePause = false;  // while true the countdown does not run
    bool TimeUp = false;
    int HelpFormVideo = 1;   // relives left in this match
    float ShowRedPanelIntervalTime = 0;  // period of the zombie warning; 0 or less means off
    ResultButType ResultType = ResultButType::Null;
    WatchVideoState watchVideoState = WatchVideoState::None;
    int NewGetCoin = 0;      // coins paid for the stars of this result

    Ref<GameObject> ResultPanel;
    Ref<GameObject> SuccessPanel;
    Ref<GameObject> FailedPanel;
    Ref<GameObject> BtnFP_Retry;
    Ref<GameObject> GaWatchVideoForHelp;  // the pause and relive dialog

    // Sets up the stage held by the match controller.
    void PVEStart();
    void SetNewWind();
    void ShowRedPanel(bool _show);
    // Ends the match once, with "FINISH", "TIME UP", "YOU ARE DEAD" or "RUN".
    void GameEnd(const std::string& showMessage);
    void ResultBtnClick(GameObject* ga);
    void WatchVideoToGetDoubleMoney(int num);
    void WatchVideoToGetHelp();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
