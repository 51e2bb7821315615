#pragma once
// The main menu, the home screen around the stage map. It publishes itself in _inst; it has no
// screens of its own (the menus' start then begins stage 1 at once, see MenuLinks).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIMainMenuPanel : public Component {
    QF_COMPONENT(UIMainMenuPanel)
public:
    static inline Ref<UIMainMenuPanel> _inst;
    // The daily gift, paid once its rewarded video has been watched: 500 coins, and today is stored
    // as the day of the last gift. No reward panel announces it: an error line says so.
    void GetNewDayGift();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
