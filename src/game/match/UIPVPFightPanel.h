#pragma once
// The duel panel: the player (fighter 1) against the AI archer (fighter 2, AIPlayer) on one field,
// for 60 seconds. Started by the match controller (GameStart_PVP), which calls PVPStart.
//
//   PVPStart           the two fighter cards slide in; when the second arrives, the slots show the
//                      field's target kinds with their points and the AI starts (StartFight, Shoot)
//   each frame         wind, the clock and its bar, the range; the cards' names, scores and arrows
//   GetScoreByPlayer1  the player's finished shot (0 a miss): its banner slides in from the left
//   GetScoreByPlayer2  the AI's: its banner from the right, then the AI chooses again and shoots
//   GotoGameFinish     once, when both fighters are out of arrows or the clock runs out: the winner
//                      is the one with more points (AllScore), the prize is paid (WinCoins for a
//                      win, DrawCoins for a draw, nothing for a loss) and the result card shows it;
//                      2 s later the screen fades through WhitePanel back to the main menu
//
// Each shot takes one arrow of its fighter (FighterData). Scores after the end are ignored. No duel
// score reaches the PVE rules or the saved stage results.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <map>
#include <string>
#include <vector>

namespace qf {

class Image;
class Text;
struct FighterData;

class UIPVPFightPanel : public Component {
    QF_COMPONENT(UIPVPFightPanel)
public:
    static inline Ref<UIPVPFightPanel> _inst;
    static constexpr float kDuelSeconds = 60.0f;

    Ref<GameObject> Player1, Player2;  // the fighter cards
    Ref<Image> Player1_Face, Player2_Face;
    Ref<Text> Player1_Name, Player2_Name, Player1_Score, Player2_Score, Player1_Arrow, Player2_Arrow;
    Ref<Text> Txt_Time;        // whole seconds left
    Ref<Image> Img_TimeLine;   // the clock bar, full at 60 s
    Ref<Text> Txt_Range;       // the match's TargetRange rounded down to a multiple of 10
    Ref<Image> Img_GetScoreBG1;
    Ref<Text> Txt_GetScore1;   // the player's shot banner (from the left)
    Ref<Image> Img_GetScoreBG2;
    Ref<Text> Txt_GetScore2;   // the AI's shot banner (from the right)
    Vector3 Pos_Player1{0, 0, 0}, Pos_Player2{0, 0, 0};  // the cards' homes, taken at each start
    std::map<std::string, Vector3> Dic_UIPos;            // the banners' homes, by object name
    Ref<GameObject> GaWindJD;   // the wind arrow; its parent is the wind panel
    Ref<Text> Txt_WindForce;
    std::vector<Ref<Image>> ImgTargetIcon;  // three slots; a slot named "null" is free
    Ref<Text> TxtPVPMessage;    // the duel's message line
    float GameTime = kDuelSeconds;  // seconds left
    bool GameFinish = false;        // the duel is ending; later scores are ignored

    // The stake, set by the match controller at the start from the duel's settings.
    int WinCoins = 0;
    int DrawCoins = 0;

    // The result card, shown from the end of the duel until the fade has covered it.
    Ref<GameObject> Ga_Result;
    Ref<Text> Txt_ResultTitle, Txt_ResultScore, Txt_ResultPrize;

    void PVPStart();
    void GetScoreByPlayer1(int score);
    void GetScoreByPlayer2(int score);
    // Fills the target-kind slots from the match's targets.
    void SetTargetIcon();
    // Shows the kind `name` worth `score` in the first free slot, unless a slot shows it already.
    void CheckTargetName(const std::string& name, int score);
    // Ends the duel once.
    void GotoGameFinish();

    // The prize line said before the duel and in the result: "Win: 300 coins · Draw: 100 coins".
    static std::string StakeText(int winCoins, int drawCoins);
    // The range as shown: rounded down to a multiple of 10.
    static int RangeShown(int targetRange);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void FreeSlots();
    void AnimalKinds(GameObject* animal);
    void ShowBanner(bool player1, int score);
    void ShowWind();
    void ShowClock(float dt);
    void ShowCards();
    void ShowCard(const FighterData& fighter, const Ref<Text>& name, const Ref<Text>& score, const Ref<Text>& arrows);
    void OnCardsArrived();
    void ShowResult();
    void BackToMenu();
    Vector3 Home(GameObject* widget) const;
};

}  // namespace qf
