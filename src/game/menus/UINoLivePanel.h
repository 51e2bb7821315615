#pragma once
// The out-of-energy offer: opened when Play is pressed with no energy left, it offers a rewarded
// video that fills the energy up. The panel only collects the choice (through the UI root); the
// match controller pays the video.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qf {

class Button;
class GameObject;

class UINoLivePanel : public Component {
    QF_COMPONENT(UINoLivePanel)
public:
    static inline Ref<UINoLivePanel> _inst;

    Ref<GameObject> This_Ga;  // shown and hidden
    Ref<Button> BtnClose;
    Ref<Button> BtnWatchVideo;  // shown only when a rewarded video is ready

    // The argument is not used.
    void ShowNoLivePanel(bool DownloadVideo = false);
    bool isShowing() const;
    void Hide();
    void BtnClick(GameObject* ga);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace qf
