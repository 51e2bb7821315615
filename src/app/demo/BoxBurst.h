#pragma once
// Drops a burst of boxes, copies of the `box` template (an inactive object of the scene with a
// collider and a Rigidbody), from `height` above this object over a square of `spread` units, each
// turned at random. Space drops one too. The oldest boxes go once more than `maxBoxes` are down.
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include <string>
#include <vector>

namespace qf {

class BoxBurst : public Component {
    QF_COMPONENT(BoxBurst)
public:
    Ref<GameObject> box;
    int count = 12;
    float height = 6.0f;
    float spread = 2.0f;
    int maxBoxes = 60;
    std::string key = "Space";

    void Drop();
    // Boxes down now, and how many of them have come to rest (their bodies sleep).
    int boxCount() const;
    int settledCount() const;
    void Reflect(FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<Ref<GameObject>> boxes_;
    KeyCode key_ = KeyCode::None;
};

}  // namespace qf
