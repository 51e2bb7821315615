#pragma once
// A sprite (or a plain colour without one) drawn in the widget's rect.
//
//   Simple   the sprite stretched over the rect (preserveAspect keeps its proportions).
//   Sliced   9-slice: corners keep their size, edges and centre stretch (borders from the sprite).
//   Tiled    the sprite repeated at its own size.
//   Filled   part of the sprite: horizontal or vertical from fillOrigin, or radial around the
//            centre (Radial360), an edge (Radial180) or a corner (Radial90), by fillAmount.
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"
#include <memory>

namespace qf {

class Sprite;

class Image : public Graphic {
    QF_COMPONENT(Image)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    void Reflect(FieldVisitor& v) override;

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    // Sizes the rect to the sprite's own size.
    void SetNativeSize();

    Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) override;

private:
    void Simple(UIMesh& mesh, const Rect& r) const;
    void Sliced(UIMesh& mesh, const Rect& r) const;
    void Tiled(UIMesh& mesh, const Rect& r) const;
    void Filled(UIMesh& mesh, const Rect& r) const;
    Rect AspectRect(const Rect& r) const;
};

}  // namespace qf
