#pragma once
// The daily supply claim: once every 24 hours the player claims 1 energy, 60000 coins and 20
// diamonds (claimable on the first launch). It publishes itself in _inst. While the claim is not
// available the countdown to it shows ("hh:mm:ss") in place of the claim button; closing the panel
// offers today's sign-in (the UI root's ShowSignInPanel). Made on first use from the UI root's
// template (GetOrCreate), afterwards only hidden and shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include <cstdint>

namespace qf {

class Button;
class Text;

class UISubActivePanel : public Component {
    QF_COMPONENT(UISubActivePanel)
public:
    static inline Ref<UISubActivePanel> _inst;

    bool isRaward = false;  // claimable now
    Ref<Button> But_Raward;    // claim
    Ref<Button> But_UnRaward;  // shown while the claim is not available
    Ref<Button> But_Close;
    Ref<Text> Text_rawardTime;  // the countdown

    // The panel, made from the UI root's template when it does not exist yet; nullptr (with an
    // error line) without a template.
    static UISubActivePanel* GetOrCreate();

    void OpenSubActivePanel();
    void OnClick(GameObject* button);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowClaim();
    int64_t shownSeconds_ = INT64_MIN;
};

}  // namespace qf
