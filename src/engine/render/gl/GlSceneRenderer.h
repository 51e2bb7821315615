#pragma once
// Draws what one camera sees: clears its target, culls the enabled renderers of the scene by layer
// and view volume, draws opaque surfaces front to back, the sky behind them, then transparent
// surfaces by sorting order and from far to near.
#include "engine/render/DynamicGeometry.h"
#include "engine/render/gl/GlDevice.h"
#include <vector>

namespace qf {
class Camera;
class Material;
class Scene;
class Texture;
}  // namespace qf

namespace qf::gl {

class GlSceneRenderer {
public:
    explicit GlSceneRenderer(GlDevice& device) : d_(device) {}
    void Render(Camera& camera, Scene& scene);

private:
    struct Item {
        const Shader* shader;
        const Material* material;
        Texture* texture;  // a sprite's picture; otherwise the material's
        Matrix4 model;
        Vector4 uv;  // scale xy, offset zw
        Color tint;
        GLuint vao;
        uint32_t firstIndex;
        GLsizei indexCount;
        bool dynamic;
        int queue;
        int sortingOrder;
        float depth;
    };
    void Collect(Camera& camera, Scene& scene, const Matrix4& viewProj);
    void Add(Item item, float depth);
    void Draw(const Item& item);
    void DrawSky(const Material& sky, const Matrix4& viewProj);

    GlDevice& d_;
    std::vector<Item> opaque_, transparent_;
    DynamicGeometry geometry_;
    Vector3 eye_{0}, forward_{0, 0, 1};
    uint32_t viewStamp_ = 0;
    Matrix4 viewProj_{1.0f};
    Vector3 toLight_{0, 1, 0};
    Color lightColor_ = Color::Black();
};

}  // namespace qf::gl
