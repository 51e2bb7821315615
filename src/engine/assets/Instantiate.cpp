/*
 * Copies an object tree in three passes inside one scene build: CopyTree creates the objects and
 * components and registers each pair, CopyFields carries the field values across, and
 * InstantiateImpl then places the root. The order matters: references can only be redirected once
 * the copies exist, and the field pass overwrites the root's local pose, so placement comes last.
 */
#include "engine/assets/Instantiate.h"
#include "engine/assets/CloneFieldContext.h"
#include "engine/assets/SceneManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include <nlohmann/json.hpp>
#include <optional>

namespace qf {
namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

struct Copy {
    Scene& scene;
    CloneFieldContext context;
    std::vector<std::pair<Component*, Component*>> pairs;  // original, copy
};

std::unique_ptr<Transform> NewTransformLike(const Transform* original) {
    std::unique_ptr<Component> made = ComponentRegistry::Create(original->TypeName());
    // Ownership moves to the typed pointer only when the cast succeeds; otherwise `made` destroys
    // the component and a plain Transform is used.
    if (auto* t = dynamic_cast<Transform*>(made.get())) {
        made.release();
        return std::unique_ptr<Transform>(t);
    }
    Log::Error(std::string("Instantiate: transform type '") + original->TypeName() +
               "' is not registered; the copy gets a plain Transform");
    return std::make_unique<Transform>();
}

// Objects first, in tree order; the original tree is walked from a snapshot, so a copy placed
// under its own original is not copied again.
GameObject* CopyTree(Copy& copy, GameObject* original, Transform* parent) {
    // The list grows while it is walked, level by level, so a parent always stands before its
    // children and made[parent] is filled when a child needs it. For A with children B and C, and
    // D under B, it holds (A,-1), (B,0), (C,0), (D,1).
    std::vector<std::pair<GameObject*, int>> order;  // object, index of its parent in `order`
    order.emplace_back(original, -1);
    for (size_t i = 0; i < order.size(); ++i)
        for (Transform* child : order[i].first->transform()->children())
            order.emplace_back(child->gameObject(), static_cast<int>(i));

    std::vector<GameObject*> made(order.size(), nullptr);
    for (size_t i = 0; i < order.size(); ++i) {
        GameObject* from = order[i].first;
        Transform* under = order[i].second < 0 ? parent : made[static_cast<size_t>(order[i].second)]->transform();
        GameObject* to = copy.scene.CreateGameObject(from->name(), NewTransformLike(from->transform()), under);
        made[i] = to;
        to->SetLayer(from->layer());
        if (!from->activeSelf()) to->SetActive(false);
        copy.context.Map(from, to);
        copy.context.Map(from->transform(), to->transform());
        copy.pairs.emplace_back(from->transform(), to->transform());
        for (const auto& c : from->components()) {
            // The transform was already passed to CreateGameObject and paired above.
            if (c.get() == from->transform()) continue;
            Component* cc = to->AddComponent(c->TypeName());
            if (!cc) continue;  // AddComponent reported it
            if (!c->enabled()) cc->SetEnabled(false);
            copy.context.Map(c.get(), cc);
            copy.pairs.emplace_back(c.get(), cc);
        }
    }
    return made.front();
}

// Writes each original's fields to a fresh JSON object and reads them into its copy. Both visitors
// must share copy.context, because the references in that JSON are slots in its tables.
void CopyFields(Copy& copy) {
    for (auto& [from, to] : copy.pairs) {
        Json fields = Json::object();
        FieldVisitor writer = FieldVisitor::Writer(fields, copy.context);
        from->Reflect(writer);
        FieldVisitor reader = FieldVisitor::Reader(fields, copy.context, from->gameObject()->name());
        to->Reflect(reader);
        for (const std::string& e : reader.errors())
            Log::Error(std::string("Instantiate: ") + from->TypeName() + " " + e);
        // Euler angles do not carry a rotation exactly; the quaternion does.
        if (auto* t = dynamic_cast<Transform*>(from))
            static_cast<Transform*>(to)->SetLocalRotation(t->localRotation());
    }
}

GameObject* InstantiateImpl(GameObject* original, Transform* parent, bool worldPositionStays,
                            std::optional<Pose> pose) {
    if (!original) {
        Log::Error("Instantiate: the original object is null or destroyed");
        return nullptr;
    }
    // A parent decides the scene, even when the original lives in another one.
    Scene& scene = parent ? *parent->gameObject()->scene() : SceneManager::GetActiveScene();
    Transform* from = original->transform();
    // An explicit pose rules this out. Without a pose, a copy with no parent keeps the original's
    // world pose, and under a parent it does so only on request; otherwise the local pose copied
    // with the fields stands.
    const bool keepWorld = !pose && (worldPositionStays || !parent);
    Copy copy{scene, {}, {}};

    scene.BeginBuild();
    // A copy that keeps its world pose starts as a root and is moved under the parent after.
    GameObject* root = CopyTree(copy, original, keepWorld ? nullptr : parent);
    CopyFields(copy);
    Transform* t = root->transform();
    // The copy is still a root here, so its local values are its world values. An original at
    // local x 1 under an unrotated, unscaled parent at x 10 gives the copy x 11, which SetParent
    // then preserves.
    if (keepWorld) {
        t->SetLocalPosition(from->position());
        t->SetLocalRotation(from->rotation());
        t->SetLocalScale(from->lossyScale());
        if (parent) t->SetParent(parent, true);
    } else if (pose) {
        // Only position and rotation are replaced; the scale stays the one copied with the fields.
        t->SetPosition(pose->position);
        t->SetRotation(pose->rotation);
    }
    scene.EndBuild();
    return root;
}

}  // namespace

GameObject* Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, worldPositionStays, std::nullopt);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    return InstantiateImpl(original, parent, false, Pose{position, rotation});
}

// Finds the match by counting earlier components of the same type. With types A, B, A the last one
// has rank 1: in the copy the first A lowers the rank to 0 and the second A is returned. The
// result is nullptr when the copy has too few of that type.
Component* detail::CopyOf(const Component* component, GameObject* copy) {
    const std::string_view type = component->TypeName();
    int rank = 0;
    for (const auto& c : component->gameObject()->components()) {
        if (c.get() == component) break;
        if (type == c->TypeName()) ++rank;
    }
    for (const auto& c : copy->components())
        if (type == c->TypeName() && rank-- == 0) return c.get();
    return nullptr;
}

}  // namespace qf
