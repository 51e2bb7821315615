#pragma once
// The stage map's template root, holding its two screens: the area screen (UIStageMainPanel) and
// the stage screen (UIStageAreaPanel). The main menu's template places it in its content area
// (ImgContent), so that the map shows and hides with the main menu as a part of it.
//
// ShowMap() is the way back to the map when a screen would otherwise be left empty (after a
// result, behind the out-of-energy offer): the main menu shows, and the map screen that was
// showing stays; when neither screen shows, the area screen does.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace qf {

class UIStageMap : public Component {
    QF_COMPONENT(UIStageMap)
public:
    static inline Ref<UIStageMap> _inst;

    Ref<GameObject> AreaScreen;   // the object of UIStageMainPanel
    Ref<GameObject> StageScreen;  // the object of UIStageAreaPanel

    void ShowMap();
    // The main menu and one of the two screens are on screen.
    bool IsShowing() const;

    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    // Both screens have woken with the template (so that each has published itself); the map starts
    // hidden until the menus start (the main menu's start shows the area screen). When the map
    // first runs only after that (inside a content area that was hidden until then), it stays.
    void Start() override;

private:
    bool shown_ = false;  // ShowMap has run
};

}  // namespace qf
