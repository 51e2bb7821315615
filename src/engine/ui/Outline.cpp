/*
 * Hands AddCopies the four sign combinations of effectDistance: (2, 1) yields (2, 1), (2, -1),
 * (-2, 1) and (-2, -1).
 */
#include "engine/ui/Outline.h"
#include "engine/core/ComponentRegistry.h"

namespace qf {

void Outline::ModifyMesh(UIMesh& mesh) {
    const Vector2 d = effectDistance;
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    AddCopies(mesh, offsets, 4);
}

QF_REGISTER_COMPONENT(Outline);

}  // namespace qf
