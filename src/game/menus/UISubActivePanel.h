#pragma once
// The daily supply claim. It publishes itself in _inst and has no parts yet: opening it refuses
// with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UISubActivePanel : public Component {
    QF_COMPONENT(UISubActivePanel)
public:
    static inline Ref<UISubActivePanel> _inst;
    void OpenSubActivePanel();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
