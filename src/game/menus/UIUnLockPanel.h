#pragma once
// The notice that new equipment can be bought. It publishes itself in _inst and has no body or
// buttons of its own: opening it shows the empty panel and says so with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIUnLockPanel : public Component {
    QF_COMPONENT(UIUnLockPanel)
public:
    static inline Ref<UIUnLockPanel> _inst;
    void OpenUnLockPanel();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
