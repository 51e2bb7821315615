#pragma once
// The seven-day sign-in calendar's panel. It publishes itself in _inst and has no calendar: a day's
// reward refuses with an error line, so no day is counted that was not paid.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UISignInPanel : public Component {
    QF_COMPONENT(UISignInPanel)
public:
    static inline Ref<UISignInPanel> _inst;
    int signCount = 0;  // SignInDayCount when the panel opened

    // Today's sign-in reward (doubled when isDB is true): refused, with an error line; nothing is
    // paid, the day is not counted and no sign-in event is reported.
    void GetReward(bool isDB);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
