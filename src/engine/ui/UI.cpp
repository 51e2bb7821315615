/*
 * Creates objects that have a RectTransform from the start; canvases are synced to the screen and
 * widgets refreshed before they are returned.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "engine/core/Scene.h"

namespace qf {

GameObject* UI::CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject* go = scene.CreateGameObject(std::move(name), std::make_unique<RectTransform>(), nullptr);
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->SyncToScreen();
    return go;
}

GameObject* UI::CreateWidget(Scene& scene, std::string name, Transform* parent) {
    GameObject* go = scene.CreateGameObject(std::move(name), std::make_unique<RectTransform>(), parent);
    // The cast holds because the object was just created with a RectTransform.
    static_cast<RectTransform*>(go->transform())->Refresh();
    return go;
}

RectTransform* UI::RectOf(GameObject* object) {
    return object ? dynamic_cast<RectTransform*>(object->transform()) : nullptr;
}

}  // namespace qf
