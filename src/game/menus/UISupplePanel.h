#pragma once
// The in-match supply offer: when a PVE stage runs out of arrows or of time, the match's one relive
// is offered for 10 diamonds or a rewarded video (three arrows, or fifteen seconds). The panel only
// collects the choice; the PVE rules grant it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/match/ShopType.h"

namespace qf {

class Button;
class GameObject;
class Image;
class Text;

class UISupplePanel : public Component {
    QF_COMPONENT(UISupplePanel)
public:
    static inline Ref<UISupplePanel> _inst;
    static constexpr int kDiamondPrice = 10;

    Ref<GameObject> This_Ga;  // shown and hidden
    Ref<Text> Txt_Title;
    Ref<Text> Txt_Diamond;    // the player's diamonds
    Ref<Image> Img_Icon;
    Ref<Text> Txt_Number;     // the amount offered
    Ref<Button> BtnBuy;       // pay 10 diamonds
    Ref<Button> BtnWV;        // watch a video
    Ref<Button> BtnClose;
    ShopType NowShopType = ShopType::箭;

    void ShowSupplePanel(ShopType shopType);
    void BtnClick(GameObject* ga);
    void CloseSupplePanel();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace qf
