#pragma once
// The debris of a broken target: a pre-cut copy ("ChipsFor" + number) whose pieces get rigid
// bodies and are shoved apart by an invisible growing sphere at the target's "Mass" child; the
// whole burst is removed after 2 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include <vector>

namespace qf {

class GameObject;

class Chips : public Component {
    QF_COMPONENT(Chips)
public:
    void Reflect(FieldVisitor& v) override;

    std::vector<Ref<Transform>> ChipList;  // every object below the debris object, in hierarchy order
    std::vector<Vector3> ChipPosList;      // their local positions when recorded
    std::vector<Vector3> ChipRotList;      // their local rotations (degrees) when recorded
    Ref<GameObject> TargetMass;            // the burst centre

    // Layered targets' debris goes to layer 13, other debris to layer 0.
    void BeginByCollider(bool SetBaby = false);

    static constexpr float kLifetime = 2.0f;
    static constexpr float kPushTime = 0.1f;

protected:
    void Start() override;

private:
    void RecordPieces();
};

}  // namespace qf
