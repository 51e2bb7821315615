#pragma once
// The request to rate the game, shown after chosen stages (the match controller decides when). It
// publishes itself in _inst. Either button, rate or close, opens the game's page in the app store
// (the setting storePageUrl of assets/data/store.json, or of store.json in the data directory,
// handed to the URL opener), stores "RateUsShowed_<stage>" = "true" for the stage just played so
// the request comes once per stage, and hides the panel.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class Button;

class UIRateUsPanel : public Component {
    QF_COMPONENT(UIRateUsPanel)
public:
    static inline Ref<UIRateUsPanel> _inst;
    Ref<GameObject> This_Ga;  // the panel's root, shown and hidden
    Ref<Button> BtnOK, BtnClose;

    void ShowPanel();
    void BtnClick(GameObject* button);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace qf
