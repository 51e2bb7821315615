#pragma once
// Skeleton: the out-of-energy offer of a refill video. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UINoLivePanel : public Component {
    QF_COMPONENT(UINoLivePanel)
public:
    static inline Ref<UINoLivePanel> _inst;
    Ref<GameObject> This_Ga;  // the panel's root, shown and hidden

    // Shows the panel; the argument is not used.
    void ShowNoLivePanel(bool DownloadVideo = false);
    bool isShowing() const { return This_Ga && This_Ga->activeInHierarchy(); }
    void Hide();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
