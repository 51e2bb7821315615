#pragma once
// Draws a copy of the graphic's geometry underneath it, shifted by effectDistance, in effectColor.
#include "engine/core/Color.h"
#include "engine/ui/UIMeshEffect.h"

namespace qf {

class Shadow : public UIMeshEffect {
    QF_COMPONENT(Shadow)
public:
    void Reflect(FieldVisitor& v) override;

    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // Multiply effectColor's alpha by each vertex's own alpha (so the copy fades with the text).
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) override;

protected:
    // Puts shifted copies of the whole mesh underneath it, one per offset.
    void AddCopies(UIMesh& mesh, const Vector2* offsets, int copies);

private:
    UIMesh scratch_;
};

}  // namespace qf
