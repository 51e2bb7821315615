/*
 * Turns a sprite, or a plain colour, into quads or a triangle fan for the widget's rect.
 * PopulateMesh picks one of four builders by type; only Simple and Filled go through AspectRect,
 * so preserveAspect has no effect on the other two. Sliced and Tiled fall back to Simple when the
 * sprite or the sizes give them nothing to work with. Simple and Filled share Mapper, which keeps
 * positions and texture coordinates in step.
 */
#include "engine/ui/Image.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Texture.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {
// Upper bound on the quads one tiled image may add to the mesh.
constexpr int kMaxTiles = 4096;

// Takes points in 0..1 across the rect, (0, 0) being its minimum corner, and gives both the
// position and the UV. Without a sprite v is flipped, so the bottom edge gets v = 1.
struct Mapper {
    Rect r;
    const Sprite* sprite;
    Color color;
    Vector2 Pos(const Vector2& n) const { return r.min() + n * r.size(); }
    Vector2 UV(const Vector2& n) const { return sprite ? sprite->UV(n) : Vector2(n.x, 1.0f - n.y); }
    void Quad(UIMesh& m, const Vector2& n0, const Vector2& n1) const {
        if (n1.x <= n0.x || n1.y <= n0.y) return;
        m.AddQuad(Pos(n0), Pos(n1), UV(n0), UV(n1), color);
    }
};

// One buffer reused by all radial images to save an allocation per rebuild. Its points last only
// until the next radial fill, and two threads must not build such meshes at once.
std::vector<Vector2>& FanScratch() {
    static std::vector<Vector2> fan;
    return fan;
}
}  // namespace

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Field("imageType", type);  // "type" names the component in scene files
    v.Field("preserveAspect", preserveAspect);
    v.Field("fillCenter", fillCenter);
    v.Field("fillMethod", fillMethod);
    v.Field("fillAmount", fillAmount);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillClockwise", fillClockwise);
    v.Method("SetNativeSize", this, &Image::SetNativeSize);
}

Texture* Image::mainTexture() const { return sprite ? sprite->texture.get() : nullptr; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // With both anchors on one point the size delta is the whole size, not an addition to the
    // parent's span.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->size());
}

// Shrinks one side and shifts the rect so that the pivot point stays put. A 200 x 100 sprite in a
// 100 x 100 rect gets height 50, and with pivot 0.5 it moves up by 25.
Rect Image::AspectRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 piv = rectTransform()->pivot();
    Rect out = r;
    if (spriteRatio > rectRatio) {
        out.height = r.width / spriteRatio;
        out.y += (r.height - out.height) * piv.y;
    } else {
        out.width = r.height * spriteRatio;
        out.x += (r.width - out.width) * piv.x;
    }
    return out;
}

void Image::PopulateMesh(UIMesh& mesh, const UIMeshContext&) {
    const Rect r = rectTransform()->rect();
    switch (type) {
        case Type::Simple: Simple(mesh, AspectRect(r)); break;
        case Type::Sliced: Sliced(mesh, r); break;
        case Type::Tiled: Tiled(mesh, r); break;
        case Type::Filled: Filled(mesh, AspectRect(r)); break;
    }
}

void Image::Simple(UIMesh& mesh, const Rect& r) const {
    Mapper{r, sprite.get(), color}.Quad(mesh, {0, 0}, {1, 1});
}

void Image::Sliced(UIMesh& mesh, const Rect& r) const {
    const bool hasBorder = sprite && (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
                                      sprite->border.w > 0);
    if (!hasBorder || sprite->rect.width <= 0 || sprite->rect.height <= 0) {
        Simple(mesh, r);
        return;
    }
    // Texels to reference units: at 200 pixels per unit a border of 20 texels is 10 units wide.
    const float unit = 100.0f / sprite->pixelsPerUnit;
    Vector4 b = sprite->border * unit;  // left, bottom, right, top in reference units
    // Borders wider than the rect shrink together.
    if (b.x + b.z > r.width && b.x + b.z > 0) {
        // Left 30 and right 30 in a width of 40 give k = 2/3, so each becomes 20 and nothing is
        // left for the middle column.
        const float k = r.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > r.height && b.y + b.w > 0) {
        const float k = r.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    const float xs[4] = {r.xMin(), r.xMin() + b.x, r.xMax() - b.z, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b.y, r.yMax() - b.w, r.yMax()};
    const Vector4& pb = sprite->border;
    // Taken from the unscaled border, so a shrunken corner still shows its whole part of the
    // sprite, squeezed instead of cropped.
    const float us[4] = {0, pb.x / sprite->rect.width, 1 - pb.z / sprite->rect.width, 1};
    const float vs[4] = {0, pb.y / sprite->rect.height, 1 - pb.w / sprite->rect.height, 1};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Missing borders and a used-up middle give empty cells, which add no quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, sprite->UV({us[x], vs[y]}),
                         sprite->UV({us[x + 1], vs[y + 1]}), color);
        }
}

void Image::Tiled(UIMesh& mesh, const Rect& r) const {
    const Vector2 tile = sprite ? sprite->size() : Vector2(0);
    // Too many tiles become one stretched quad: 10 x 10 tiles over 1000 x 1000 would need 10000.
    if (tile.x <= 0 || tile.y <= 0 || r.width <= 0 || r.height <= 0 ||
        std::ceil(r.width / tile.x) * std::ceil(r.height / tile.y) > kMaxTiles) {
        Simple(mesh, r);
        return;
    }
    // The small margin keeps summed rounding errors from adding a sliver of a tile at the far
    // edge.
    for (float y = r.yMin(); y < r.yMax() - 1e-4f; y += tile.y) {
        const float h = std::min(tile.y, r.yMax() - y);
        for (float x = r.xMin(); x < r.xMax() - 1e-4f; x += tile.x) {
            // The last tile is cut, not squeezed: with tiles of 64 in a width of 100 the second is
            // 36 wide and samples u up to 36 / 64 = 0.5625.
            const float w = std::min(tile.x, r.xMax() - x);
            mesh.AddQuad({x, y}, {x + w, y + h}, sprite->UV({0, 0}), sprite->UV({w / tile.x, h / tile.y}), color);
        }
    }
}

void Image::Filled(UIMesh& mesh, const Rect& r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const Mapper m{r, sprite.get(), color};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Any origin other than Right fills from the left. From the right, an amount of 0.25
            // covers 0.75 to 1.
            if (fillOrigin == static_cast<int>(OriginHorizontal::Right)) m.Quad(mesh, {1 - amount, 0}, {1, 1});
            else m.Quad(mesh, {0, 0}, {amount, 1});
            return;
        case FillMethod::Vertical:
            if (fillOrigin == static_cast<int>(OriginVertical::Top)) m.Quad(mesh, {0, 1 - amount}, {1, 1});
            else m.Quad(mesh, {0, 0}, {1, amount});
            return;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360: {
            const int degrees = fillMethod == FillMethod::Radial90 ? 90 : fillMethod == FillMethod::Radial180 ? 180 : 360;
            Vector2 centre;
            float start;
            FillGeometry::RadialSetup(degrees, fillOrigin, fillClockwise, centre, start);
            std::vector<Vector2>& fan = FanScratch();
            // Clockwise sweeps are negative angles: a quarter of Radial360 clockwise is -90
            // degrees.
            FillGeometry::RadialFan(centre, start, (fillClockwise ? -1.0f : 1.0f) * amount * degrees, fan);
            if (fan.size() < 3) return;
            // The mesh may already hold vertices, so indices count from its current end.
            const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
            for (const Vector2& n : fan) mesh.AddVertex(m.Pos(n), m.UV(n), color);
            // Each triangle shares the first fan point; 5 points give 3 triangles.
            for (uint32_t i = 1; i + 1 < fan.size(); ++i) mesh.AddTriangle(base, base + i, base + i + 1);
            return;
        }
    }
}

QF_REGISTER_COMPONENT(Image);

}  // namespace qf
