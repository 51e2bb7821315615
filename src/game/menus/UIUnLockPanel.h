#pragma once
// The notice, after the first win of certain stages, that new equipment can be bought. GO hides it
// and presses the main menu's equipment button (the locker); the close button hides it and, when
// the result was left with Next, opens the next stage's details. Made on first use from the UI
// root's template, published in _inst, afterwards only hidden and shown.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class Button;

class UIUnLockPanel : public Component {
    QF_COMPONENT(UIUnLockPanel)
public:
    static inline Ref<UIUnLockPanel> _inst;

    Ref<GameObject> m_effect;  // the body that pops in
    Ref<Button> m_butColse;    // close
    Ref<Button> m_butGo;       // to the locker

    // The panel, made from the UI root's template when it does not exist yet; nullptr (with an
    // error line) without a template.
    static UIUnLockPanel* GetOrCreate();

    void OpenUnLockPanel();
    void OnClose(GameObject* button);
    void OnGo(GameObject* button);

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    bool opening_ = false;  // the panel is being shown by its opener (it may wake then)
};

}  // namespace qf
