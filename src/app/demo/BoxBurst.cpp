/*
 * Spawns stacks of tumbling boxes under this object and keeps their number bounded. Awake resolves
 * the key name once, Update turns a key press into Drop, and Drop is also callable by name through
 * Reflect. boxes_ holds the copies in the order they were dropped, which both the trimming and the
 * two counts rely on to find them.
 */
#include "BoxBurst.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include <algorithm>

namespace qf {

void BoxBurst::Reflect(FieldVisitor& v) {
    v.Field("box", box);
    v.Field("count", count);
    v.Field("height", height);
    v.Field("spread", spread);
    v.Field("maxBoxes", maxBoxes);
    v.Field("key", key);
    v.Method("Drop", this, &BoxBurst::Drop);
    v.Method("boxCount", this, &BoxBurst::boxCount);
    v.Method("settledCount", this, &BoxBurst::settledCount);
}

void BoxBurst::Awake() {
    key_ = key.empty() ? KeyCode::None : Input::KeyFromName(key);
    if (!key.empty() && key_ == KeyCode::None) Log::Error("BoxBurst: unknown key '" + key + "'");
    // Drop appends the whole burst before it trims, so the list can briefly hold both amounts: 60
    // + 12 = 72 with the defaults.
    boxes_.reserve(static_cast<size_t>(std::max(maxBoxes, 0)) + static_cast<size_t>(std::max(count, 0)));
}

void BoxBurst::Drop() {
    if (!box) {
        Log::Error("BoxBurst on " + gameObject()->name() + ": no box template to drop");
        return;
    }
    const Vector3 base = transform()->position() + Vector3(0, height, 0);
    for (int i = 0; i < count; ++i) {
        // Each box starts 0.6 above the one before, so the twelfth is 11 * 0.6 = 6.6 above the
        // first.
        const Vector3 at = base + Vector3(Random::Range(-spread, spread), i * 0.6f, Random::Range(-spread, spread));
        const Quaternion turn = math::Euler(Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), 0.0f);
        GameObject* copy = Instantiate(box.get(), at, turn, transform());
        copy->SetName("Box");
        copy->SetActive(true);
        boxes_.push_back(copy);
    }
    // Boxes destroyed elsewhere leave null references; these go first so that they do not count
    // towards the limit.
    boxes_.erase(std::remove_if(boxes_.begin(), boxes_.end(), [](const Ref<GameObject>& b) { return !b; }),
                 boxes_.end());
    const size_t keep = static_cast<size_t>(std::max(maxBoxes, 0));
    // The front is the oldest: with a limit of 60, 55 boxes plus 12 new ones lose the first 7.
    while (boxes_.size() > keep) {
        Destroy(boxes_.front().get());
        boxes_.erase(boxes_.begin());
    }
    Log::Info("dropped " + std::to_string(count) + " boxes");
}

int BoxBurst::boxCount() const {
    return static_cast<int>(std::count_if(boxes_.begin(), boxes_.end(), [](const Ref<GameObject>& b) { return bool(b); }));
}

int BoxBurst::settledCount() const {
    int settled = 0;
    for (const Ref<GameObject>& b : boxes_) {
        if (!b) continue;
        const Rigidbody* body = b->GetComponent<Rigidbody>();
        // A box without a body cannot move by physics, so it counts as settled.
        if (!body || body->IsSleeping()) ++settled;
    }
    return settled;
}

void BoxBurst::Update() {
    if (key_ != KeyCode::None && Input::GetKeyDown(key_)) Drop();
}

QF_REGISTER_COMPONENT(BoxBurst);

}  // namespace qf
