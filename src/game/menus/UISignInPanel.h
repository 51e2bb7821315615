#pragma once
// Skeleton: the seven-day sign-in calendar. The class is completed by the panel's own work.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UISignInPanel : public Component {
    QF_COMPONENT(UISignInPanel)
public:
    static inline Ref<UISignInPanel> _inst;
    int signCount = 0;  // SignInDayCount when the panel opened

    // Pays today's sign-in reward, doubled when isDB is true.
    void GetReward(bool isDB);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
