#pragma once
// The root of the screen-space UI (the "Canvas" object of the game scene). It holds the panel
// templates that are made on demand and the always-present panels, and runs:
//   - the title screen (shown from the first frame until the first tap, ClickTitle);
//   - the ready-go sequence of a PVE match (FMP_ShowReadyGo) and the result banners
//     "FINISH", "TIME UP", "YOU ARE DEAD" (FMP_ShowResult);
//   - the white hit flash when an arrow strikes (Flash);
//   - the watch-video choice: the energy offer and the relive offer (ShowWatchVideoPanel,
//     ChooseWatchVideo);
//   - the busy overlay, which never stays longer than 15 s (SetWaitingPanel);
//   - the seven-day sign-in, offered once per load of the profile (ShowSignInPanel; the menus make
//     the calendar from Prefab_UISignInPanel);
//   - F12 in development builds: the stage editor's panel (IsEdit: the rig and the targets stop;
//     the editor's Close button ends it);
//   - the developer panel GMPanel with its switches (GM_BtnClick). Development builds open and
//     close it with F10.
#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "game/match/WatchVideoState.h"
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Arrow;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;

class UIManager : public Component {
    QF_COMPONENT(UIManager)
public:
    static inline Ref<UIManager> _inst;

    // Panel instances; the PVE and tutorial panels are made on demand by the match controller.
    Ref<GameObject> Ga_UIMainMenuPanel, Ga_UIStageEditPanel, Ga_UIPVPFightPanel, Ga_UIPVEFightPanel,
        Ga_UITutorialPanel;
    // Panel templates, made on demand by the parts that open them.
    Ref<GameObject> Prefab_UIChallengePanel, Prefab_UIEquipmentPanel, Prefab_UIPVPFightPanel,
        Prefab_UIPVEFightPanel, Prefab_UITutorialPanel, Prefab_UILuckRewardPanel, Prefab_UIGotBowPanel,
        Prefab_UIUnLockPanel, Prefab_UISubActivePanel, Prefab_UISignInPanel;

    bool IsEdit = false;  // the stage editor is open (F12); the rig and target motion change then

    Ref<GameObject> GaGameTitle;  // the title screen, tapped to start
    Ref<Text> GGT_Txt;            // its pulsing "tap" text
    Ref<Image> ImgFlash;          // full-screen white: title transition and hit flash
    float WaitingPanelShowTime = 0;
    Ref<GameObject> GaWaitingPanel;

    Ref<GameObject> GMPanel;
    Ref<Button> BtnInfinite, BtnDoubleScore, BtnNoWind, BtnNoBowInertia, BtnUnlockAllStage, BtnDoubleCoin,
        BtnDoubleDiamond, BtnDoubleLive, BtnGMClose;
    Ref<GameObject> ChooseInfinite, ChooseDoubleScore, ChooseNoWind, ChooseNoBowInertia;
    // Developer switches: a 6000 s time limit and 5 arrows after every shot; double scores; no
    // wind; no bow inertia.
    bool GM_Infinite = false, GM_DoubleScore = false, GM_NoWind = false, GM_NoBowInertia = false;

    // Icon sets (coins, diamonds, energy, arrows, time), by icon level from 1.
    std::vector<std::shared_ptr<Sprite>> SpriteList_Coin, SpriteList_Diamond, SpriteList_Live, SpriteList_Arrow,
        SpriteList_Time;

    WatchVideoState watchVideoState = WatchVideoState::None;  // the offer last opened

    // The root's rectangle, stored on its first frame (the main menu reads its height).
    Rect rect;

    void FMP_ShowReadyGo();
    // "FINISH", "TIME UP" or "YOU ARE DEAD"; any other text shows nothing.
    void FMP_ShowResult(const std::string& str);
    // `arrow` is paused for the length of the flash; nothing happens outside a match.
    void Flash(Arrow* arrow);
    void ShowWatchVideoPanel(WatchVideoState state);
    void ChooseWatchVideo(bool _yes);
    void ShowSignInPanel();
    void SetWaitingPanel(bool _show);
    void ClickTitle(GameObject* ga);
    void GM_BtnClick(GameObject* ga);

    // Makes a pop-up panel from a template under the root (local position zero, no rotation).
    GameObject* CreatePopUp(const Ref<GameObject>& prefab);
    // Makes an effect under `parent` at scale one and local position zero, destroyed after
    // `lifetime` seconds (kept when 0); nullptr when the effect list has no such effect.
    GameObject* CreateEffect(const std::string& name, Transform* parent, float lifetime);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ToggleSwitch(bool& value, const Ref<GameObject>& tick);
    void ShowSwitchTicks();
    void LeaveTitle();
    bool titleTapped_ = false;
};

}  // namespace qf
