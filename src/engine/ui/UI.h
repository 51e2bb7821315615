#pragma once
// The UI toolkit in one include.
//
// A UI is a tree of objects with RectTransforms under a Canvas (screen-space overlay, laid out for
// the 768 x 1366 reference screen and scaled to the window). Widgets draw in hierarchy order,
// canvases in sorting order; UIEvents sends the pointer to the topmost widget that takes hits.
//
//   RectTransform        anchors, pivot, anchoredPosition, sizeDelta, offsets; rect()
//   Canvas               sortingOrder, overrideSorting, scaleFactor()
//   CanvasGroup          alpha, interactable, blocksRaycasts for a whole subtree
//   Image / RawImage     sprite (simple, sliced, tiled, filled) / any texture with uvRect
//   Text                 TrueType text: fontSize, alignment, wrapping, rich text; Outline, Shadow
//   Button               onClick listeners, interactable, tint or sprite per state
//   ScrollRect           drag with inertia inside a viewport (Mask or RectMask2D clips)
//   InputField           single-line text entry
//   Grid/Horizontal/VerticalLayoutGroup, ContentSizeFitter   automatic layout
//   UIEventListener      pointer-event listener lists on any widget
//   UIEvents             WidgetAt, Click, selected, IsPointerOverUI
//   UITweens             fades, colours, fill amounts, anchored positions and offsets (UITweens.h)
//   Sprite, Font         assets by name from assets/sprites and assets/fonts
//
// Quick start (scene files do the same with a "rect" and component entries, see docs/ui.md):
//
//     GameObject* canvas = UI::CreateCanvas(scene, "Canvas");
//     GameObject* play = UI::CreateWidget(scene, "BtnPlay", canvas->transform());
//     play->AddComponent<Image>()->sprite = Sprite::Find("button_green");
//     play->AddComponent<Button>()->onClick.AddListener([] { Log::Info("play"); });
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEvents.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include <string>

namespace qf {

class GameObject;
class Scene;

class UI {
public:
    // A root canvas object (RectTransform + Canvas), sized to the screen.
    static GameObject* CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
    // An object with a RectTransform under `parent`, laid out at once.
    static GameObject* CreateWidget(Scene& scene, std::string name, Transform* parent);
    // The RectTransform of a UI object (nullptr for others).
    static RectTransform* RectOf(GameObject* object);
};

}  // namespace qf
