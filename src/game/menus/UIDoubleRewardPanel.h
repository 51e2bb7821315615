#pragma once
// The common reward panel: what the player got, as an icon and an amount ("X1000"), or for an
// equipment prize its 3D model (RawImageFor3DBow) over a picture of its kind, with the item's name,
// and an OK button. It
// publishes itself in _inst. OK closes it, paying the sign-in reward when the sign-in calendar
// shows. The double button is offered for the sign-in reward while a rewarded video is ready: it
// starts the sign-in video (reason SignIn), whose reward the match controller pays as the doubled
// claim (WatchVideoForSignIn); the panel stays open meanwhile, so OK still takes the single reward
// when the video is not watched to its end.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/menus/RewardType.h"
#include <memory>
#include <vector>

namespace qf {

class Button;
class Image;
class RawImageFor3DBow;
class Sprite;
class Text;

class UIDoubleRewardPanel : public Component {
    QF_COMPONENT(UIDoubleRewardPanel)
public:
    static inline Ref<UIDoubleRewardPanel> _inst;

    Ref<GameObject> This_Ga;  // the panel, shown and hidden
    Ref<Button> butDouble, butOk;
    Ref<Text> _num;              // "X{amount}", inside its row object (its parent)
    Ref<Image> rewardImage;      // the icon
    Ref<RawImageFor3DBow> m_3dBow;  // the equipment preview, inside its holder (its parent)
    Ref<Text> m_3dBowName;       // the equipment's name, in the same holder
    Ref<Image> m_3dBowIcon;      // the kind's picture, standing in until the preview shows
    std::vector<std::shared_ptr<Sprite>> equipIcons;  // by kind: bow, arrow, scope, arm
    Ref<Image> particle;         // the glow behind the icon
    std::vector<std::shared_ptr<Sprite>> parTex;  // the glow's picture per reward type (by value)

    // Shows a reward: the icon of `level` (from 1) of the type's icon set and the amount, or the
    // equipment record `reward` for Equip. `isDouble` asks for the double button.
    void OpenDoubleReward(RewardType _type, int reward, int level = 1, bool isDouble = true);
    // Closes the panel (OK, or the doubled claim when isDB), paying the sign-in reward first when
    // the sign-in calendar shows.
    void GetReward(bool isDB);
    bool isShowing() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowPreviewWhenReady();
    void OnDouble();
    void ShowEquipment(int equipmentId);
};

}  // namespace qf
