#pragma once
// The equipment locker of the main menu. It publishes itself in _inst and has no grid yet: opening
// it and refreshing its marks refuse with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIEquipmentPanel : public Component {
    QF_COMPONENT(UIEquipmentPanel)
public:
    static inline Ref<UIEquipmentPanel> _inst;
    // Opens the locker on the bow tab, coins sub-tab.
    void OpenEquipmentPanel();
    // Refreshes the marks of every grid button from the profile (after equipment was granted).
    void ShowBtnBowList();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
