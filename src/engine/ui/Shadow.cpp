/*
 * Rewrites a graphic's mesh so that tinted, shifted copies of it come first and the original last.
 * Since triangles are drawn in index order, the original ends up on top. The new mesh is built in
 * a scratch member and swapped in, so the vertices being read are never the ones being written.
 */
#include "engine/ui/Shadow.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"

namespace qf {

void Shadow::Reflect(FieldVisitor& v) {
    v.Field("effectColor", effectColor);
    v.Field("effectDistance", effectDistance);
    v.Field("useGraphicAlpha", useGraphicAlpha);
}

void Shadow::ModifyMesh(UIMesh& mesh) { AddCopies(mesh, &effectDistance, 1); }

void Shadow::AddCopies(UIMesh& mesh, const Vector2* offsets, int copies) {
    if (mesh.vertices.empty()) return;
    scratch_.Clear();
    const auto n = static_cast<uint32_t>(mesh.vertices.size());
    for (int c = 0; c < copies; ++c) {
        // Indices count from the start of the whole vertex array, so each copy's are moved up by
        // the vertices before it. With 4 vertices and 2 copies, the copies start at 0 and 4 and
        // the original at 8.
        const uint32_t base = static_cast<uint32_t>(scratch_.vertices.size());
        for (const UIVertex& v : mesh.vertices) {
            Color col = effectColor;
            // An effect alpha of 0.5 over a vertex alpha of 0.5 gives 0.25.
            if (useGraphicAlpha) col.a *= v.color.a;
            scratch_.vertices.push_back({v.position + offsets[c], v.uv, col});
        }
        for (uint32_t i : mesh.indices) scratch_.indices.push_back(base + i);
    }
    const uint32_t shift = n * static_cast<uint32_t>(copies);
    for (const UIVertex& v : mesh.vertices) scratch_.vertices.push_back(v);
    for (uint32_t i : mesh.indices) scratch_.indices.push_back(shift + i);
    mesh.vertices.swap(scratch_.vertices);
    mesh.indices.swap(scratch_.indices);
}

QF_REGISTER_COMPONENT(Shadow);

}  // namespace qf
