#pragma once
// Any texture drawn in the widget's rect: a picture made in code or a camera's render texture.
// uvRect picks the part shown (x, y, width, height in 0..1, origin at the texture's lower-left).
#include "engine/ui/Graphic.h"
#include <memory>

namespace qf {

class RawImage : public Graphic {
    QF_COMPONENT(RawImage)
public:
    void Reflect(FieldVisitor& v) override;

    std::shared_ptr<Texture> texture;
    Vector4 uvRect{0, 0, 1, 1};

    void SetNativeSize();
    Texture* mainTexture() const override { return texture.get(); }
    void PopulateMesh(UIMesh& mesh, const UIMeshContext& ctx) override;
};

}  // namespace qf
