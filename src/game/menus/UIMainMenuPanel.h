#pragma once
// The main menu, the home screen around the stage map. It publishes itself in _inst. Its start
// shows the stage map and the content area; it has no top bar, settings or avatar yet, and its
// bottom buttons refuse with an error line.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIMainMenuPanel : public Component {
    QF_COMPONENT(UIMainMenuPanel)
public:
    static inline Ref<UIMainMenuPanel> _inst;

    Ref<GameObject> ImgContent;         // the content area (the equipment panel is made under it)
    Ref<GameObject> _UIChallengePanel;  // the stage map's object
    Ref<GameObject> BtnGame, BtnEquipment;
    Ref<GameObject> WhitePanel;  // the full-screen cover (an Image) that stage starts fade through

    // Leaving the title: the stage map and the content area show, the game button stands out.
    void MainMenuStart();
    // The bottom buttons: the stage map or the equipment panel.
    void Bottom_BtnClick(GameObject* button);
    // The daily gift, paid once its rewarded video has been watched: 500 coins, and today is stored
    // as the day of the last gift. No reward panel announces it: an error line says so.
    void GetNewDayGift();

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace qf
