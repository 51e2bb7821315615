/*
 * Turns a scene's graphics into one vertex and index list with draw commands. Build refreshes the
 * layout, then BuildOnce collects the items, skips what cannot be seen, lets each remaining
 * graphic fill a mesh and hands it to Append, which transforms and tints it. If the glyph atlas
 * changed meanwhile, the whole pass runs again.
 */
#include "engine/ui/UIBatcher.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/UIDrawList.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIWalker.h"

namespace qf {
namespace {
// Runs during static initialization; the variable exists only for this side effect.
[[maybe_unused]] const bool kInstalled = [] {
    g_uiDrawListBuilder = &UIBatcher::Build;
    return true;
}();

void Append(const UIDrawItem& item, const UIMesh& mesh, UIDrawList& out) {
    Graphic* g = item.graphic;
    Texture* texture = g->mainTexture();
    // Unclipped items share a zero rect so that their commands compare equal.
    const Vector4 clip = item.clipped ? Vector4(item.clip.x, item.clip.y, item.clip.width, item.clip.height) : Vector4(0);
    // Only the last command can be extended, which keeps the draw order: textures A, B, A give
    // three commands.
    if (out.commands.empty() || out.commands.back().texture != texture || out.commands.back().clip != item.clipped ||
        out.commands.back().clipRect != clip) {
        UIDrawCommand cmd;
        cmd.texture = texture;
        cmd.firstIndex = static_cast<uint32_t>(out.indices.size());
        cmd.clip = item.clipped;
        cmd.clipRect = clip;
        out.commands.push_back(cmd);
    }
    const Color tint = g->tint();
    const float alpha = tint.a * item.alpha;
    const Matrix4& m = g->transform()->localToWorldMatrix();
    // Mesh indices count from 0; with 8 vertices already in the list, index 2 becomes 10.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
        const Vector4 p = m * Vector4(v.position, 0, 1);
        out.vertices.push_back({Vector2(p), v.uv,
                                Color(v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * alpha)});
    }
    for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
    out.commands.back().indexCount += static_cast<uint32_t>(mesh.indices.size());
}

void BuildOnce(Scene& scene, UIDrawList& out) {
    // Kept between calls to reuse their memory, so this function must not be re-entered.
    static std::vector<UIDrawItem> items;
    static UIMesh mesh;
    out.Clear();
    UIWalker::Collect(&scene, items);
    for (const UIDrawItem& item : items) {
        if (!item.visible || item.alpha <= 0 || item.graphic->IsCollapsed()) continue;
        if (item.clipped) {
            if (item.clip.width <= 0 || item.clip.height <= 0) continue;
            if (!item.clip.Overlaps(item.graphic->rectTransform()->GetScreenRect())) continue;
        }
        mesh.Clear();
        UIMeshContext ctx;
        ctx.scaleFactor = item.scaleFactor;
        item.graphic->BuildMesh(mesh, ctx);
        if (mesh.indices.empty()) continue;
        Append(item, mesh, out);
    }
}
}  // namespace

void UIBatcher::Build(Scene& scene, UIDrawList& out) {
    UILayout::Rebuild(&scene);
    // Read before the pass, so that a change made during it shows afterwards.
    const int atlasHeight = GlyphAtlas::Instance().texture()->height();
    const uint32_t generation = GlyphAtlas::Instance().generation();
    BuildOnce(scene, out);
    // Texts laid out late in the pass grew the atlas under the earlier ones' coordinates.
    if (GlyphAtlas::Instance().texture()->height() != atlasHeight || GlyphAtlas::Instance().generation() != generation)
        BuildOnce(scene, out);
}

}  // namespace qf
