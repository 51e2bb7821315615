/*
 * Both buttons share one handler that does not ask which was tapped: it plays the cue, opens the
 * store page, marks the stage and hides the panel, and a missing address or stage costs only its
 * own step and an error line.
 */
#include "game/menus/UIRateUsPanel.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/services/PreferenceStore.h"
#include "engine/services/StorePageSettings.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "game/audio/AudioManager.h"
#include "game/match/GameManager.h"
#include "game/match/UIWidgets.h"

namespace qf {

QF_REGISTER_COMPONENT(UIRateUsPanel);

void UIRateUsPanel::Awake() { _inst = this; }

void UIRateUsPanel::Start() {
    for (const Ref<Button>* b : {&BtnOK, &BtnClose}) UIWidgets::Bind(*b, this, [this](GameObject* ga) { BtnClick(ga); });
}

void UIRateUsPanel::ShowPanel() { UIWidgets::Show(This_Ga, true); }

void UIRateUsPanel::BtnClick(GameObject* button) {
    if (!button) return;
    AudioManager::PlayCue(AudioEnum::按钮音效1);
    // Loaded at every tap, so the panel holds no copy of the settings.
    const StorePageSettings store = StorePageSettings::Load();
    if (store.storePageUrl.empty()) Log::Error("UIRateUsPanel: no store page is set (storePageUrl); nothing is opened");
    else UrlOpener::Current().OpenURL(store.storePageUrl);
    // The key carries the stage number: stage 12 is stored as "RateUsShowed_12", and other stages
    // keep their own marks.
    if (const StageData* stage = GameManager::CurrentStage())
        PreferenceStore::Current().SetString("RateUsShowed_" + std::to_string(stage->StageID), "true");
    else
        Log::Error("UIRateUsPanel: no stage was played; the request is not marked as shown");
    UIWidgets::Show(This_Ga, false);
}

void UIRateUsPanel::Reflect(FieldVisitor& v) {
    v.Field("This_Ga", This_Ga);
    v.Field("BtnOK", BtnOK);
    v.Field("BtnClose", BtnClose);
    v.Method("ShowPanel", this, &UIRateUsPanel::ShowPanel);
}

}  // namespace qf
