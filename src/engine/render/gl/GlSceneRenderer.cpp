/*
 * Renders one camera's view of a scene in a fixed sequence. Render binds and clears the target,
 * Collect turns visible renderers into Items in an opaque and a transparent list, and each list is
 * sorted and passed to Draw, with DrawSky between them. CPU-built geometry of all renderers
 * gathers in one shared buffer, which has to be uploaded after Collect and before the first Draw.
 * Items hold plain pointers to materials, shaders and textures, so the lists serve only the Render
 * call that filled them. Blend, depth, cull and program changes go through the GlDevice.
 */
#include "engine/render/gl/GlSceneRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Skybox.h"
#include "engine/render/SpriteRenderer.h"
#include <algorithm>
#include <array>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace qf::gl {
namespace {

constexpr int kTransparentQueue = 2500;  // queues above this blend and sort far to near

// The six planes of the view volume, pointing inwards, from a GL clip matrix.
struct Frustum {
    // A point p is inside when each plane gives dot(plane.xyz, p) + plane.w >= 0. The planes are
    // not normalised, so that sum is good for its sign but is not a distance.
    std::array<Vector4, 6> planes;
    explicit Frustum(const Matrix4& m) {
        // glm indexes by column first, so r0 to r3 are the rows of the matrix, which yield clip x,
        // y, z and w.
        const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        // GL keeps -w <= x <= w, and likewise for y and z. The left side, x + w >= 0, is therefore
        // r3 + r0, and the right side, w - x >= 0, is r3 - r0.
        planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    }
    // Tests only the box corner that lies farthest along each plane's normal; if even that one is
    // outside, the whole box is. For the plane (1, 0, 0, 5), a box with x from -8 to -6 gives -6 +
    // 5 = -1 and is rejected, while -8 to -4 gives 1 and stays. A box near a corner of the volume
    // can pass without being visible, which costs a draw but loses nothing.
    bool Touches(const Vector3& mn, const Vector3& mx) const {
        for (const Vector4& p : planes) {
            const Vector3 far(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
            if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
        }
        return true;
    }
};

// Created on first use and kept for the rest of the run, so Items may point to it.
const Material& DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Standard");
        mat->SetName("Default-Material");
        return mat;
    }();
    return *m;
}

Color Times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The order of names is their priority: the first property the material has wins, and the fallback
// counts only if it has none of them.
Color FirstColor(const Material& m, std::initializer_list<const char*> names, const Color& fallback) {
    for (const char* n : names)
        if (m.HasProperty(n)) return m.GetColor(n);
    return fallback;
}

void Uniform(GLint at, const Color& c) { glUniform3f(at, c.r, c.g, c.b); }

}  // namespace

void GlSceneRenderer::Render(Camera& camera, Scene& scene) {
    GLuint framebuffer = 0;
    if (camera.targetTexture) {
        // This may create or resize the target's storage, so it runs before the framebuffer is
        // bound. A result of 0 means the target cannot be drawn into; going on would draw into the
        // default framebuffer instead.
        framebuffer = d_.textures.Framebuffer(*camera.targetTexture);
        if (!framebuffer) return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    const Vector4 px = camera.pixelRect();
    // Adding 0.5 before the cast rounds to the nearest pixel: 10.6 becomes 11.1 and then 11. Width
    // and height are kept at 1 or more.
    const GLint x = static_cast<GLint>(px.x + 0.5f), y = static_cast<GLint>(px.y + 0.5f);
    const GLsizei w = std::max(1, static_cast<int>(px.z + 0.5f)), h = std::max(1, static_cast<int>(px.w + 0.5f));
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    // glClear ignores the viewport, so the scissor is what keeps a camera with a partial rectangle
    // from clearing the rest of the target.
    d_.SetScissor(true);
    ++d_.stats.cameras;

    const Transform* t = camera.transform();
    eye_ = t->position();
    forward_ = t->forward();
    const Matrix4 viewProj = camera.projectionMatrix() * camera.worldToCameraMatrix();

    const Skybox* cameraSky = camera.GetComponent<Skybox>();
    // The camera's own enabled Skybox with a material comes before the one in the global settings.
    const Material* sky = cameraSky && cameraSky->enabled() && cameraSky->material ? cameraSky->material.get()
                                                                                     : RenderSettings::skybox.get();
    // A material of another program kind cannot feed the sky shader. It counts as no sky, and the
    // camera then clears to its background colour.
    if (sky && sky->shader()->program != ShaderProgramKind::Sky) sky = nullptr;
    const bool drawSky = camera.clearFlags == CameraClearFlags::Skybox && sky;
    GLbitfield clear = 0;
    if (camera.clearFlags != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    // The sky covers every pixel that geometry leaves, so it needs no colour clear.
    if (camera.clearFlags == CameraClearFlags::SolidColor || (camera.clearFlags == CameraClearFlags::Skybox && !drawSky)) {
        const Color& c = camera.backgroundColor;
        glClearColor(c.r, c.g, c.b, c.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (clear) {
        // glClear obeys the depth mask, so depth writes have to be on or the old depth values
        // would stay.
        d_.SetDepth(true, true);
        glClear(clear);
    }

    Collect(camera, scene, viewProj);
    // One upload serves all dynamic items of this camera; each of them draws its own index range
    // from it.
    if (!geometry_.indices.empty())
        d_.dynamicBuffer.Upload(geometry_.vertices.data(), geometry_.vertices.size() * sizeof(DynamicVertex),
                                geometry_.indices.data(), geometry_.indices.size());

    // View uniforms reach each program variant the first time it draws for this camera.
    ++viewStamp_;
    viewProj_ = viewProj;
    const Light* light = Light::ForCamera(camera);
    // A light shines along its forward axis, and shading needs the opposite direction. Without a
    // light the colour is black, so the stand-by direction adds nothing.
    toLight_ = light ? -light->transform()->forward() : Vector3(0, 1, 0);
    lightColor_ = light ? Color(light->color.r * light->intensity, light->color.g * light->intensity,
                                light->color.b * light->intensity)
                        : Color::Black();

    // Grouping by shader and material saves state changes. Depth therefore orders front to back
    // only among items that share queue, shader and material; the depth buffer settles the rest.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.material != b.material) return a.material < b.material;
        return a.depth < b.depth;
    });
    // Blending depends on order, so sortingOrder decides first, then queue, then distance from far
    // to near. An item with sortingOrder 1 is drawn over one with 0 even if it is farther away.
    std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.depth > b.depth;
    });
    for (const Item& item : opaque_) Draw(item);
    // Drawn after the opaque items, the sky can be rejected by the depth test where they cover it,
    // yet it is in place before anything blends over it.
    if (drawSky) DrawSky(*sky, viewProj);
    for (const Item& item : transparent_) Draw(item);

    glBindVertexArray(0);
    d_.SetScissor(false);
}

// Takes the item by value, so a caller can change its copy and add it again for the next material.
// Queue 2500 still lands in the opaque list; 2501 is transparent.
void GlSceneRenderer::Add(Item item, float depth) {
    item.depth = depth;
    (item.queue > kTransparentQueue ? transparent_ : opaque_).push_back(item);
}

// Reads eye_ and forward_, which Render has to set beforehand. Renderers of other scenes, on
// layers the camera skips, without bounds or outside the view volume add nothing.
void GlSceneRenderer::Collect(Camera& camera, Scene& scene, const Matrix4& viewProj) {
    opaque_.clear();
    transparent_.clear();
    geometry_.Clear();
    const Frustum frustum(viewProj);
    ViewBasis view;
    const Transform* ct = camera.transform();
    view.position = eye_;
    view.right = ct->right();
    view.up = ct->up();
    view.forward = forward_;

    for (RendererComponent* r : RenderRegistry::renderers()) {
        GameObject* go = r->gameObject();
        if (go->scene() != &scene || !camera.RendersLayer(go->layer())) continue;
        Vector3 mn, mx;
        if (!r->GetWorldBounds(mn, mx) || !frustum.Touches(mn, mx)) continue;
        // Distance of the bounds' centre along the view direction, not in a straight line. With
        // the eye at the origin looking along (0, 0, 1), a centre at (3, 0, 10) has depth 10.
        const float depth = glm::dot((mn + mx) * 0.5f - eye_, forward_);

        // Zeroing leaves texture null, dynamic false and firstIndex 0, which is what mesh items
        // rely on.
        Item item{};
        item.uv = Vector4(1, 1, 0, 0);
        item.tint = Color::White();
        item.sortingOrder = r->sortingOrder;
        switch (r->kind()) {
            case RendererComponent::Kind::Mesh: {
                auto* mr = static_cast<MeshRenderer*>(r);
                Mesh* mesh = mr->mesh();
                const GlMeshCache::Entry* gpu = mesh ? d_.meshes.Get(*mesh) : nullptr;
                if (!gpu) continue;
                item.vao = gpu->vao;
                item.indexCount = gpu->indexCount;
                item.model = go->transform()->localToWorldMatrix();
                // The whole mesh is drawn once per material slot, and at least once. Slots {A,
                // null} give one item with A and one with the default material, as does a single
                // default item for an empty list.
                const size_t passes = std::max<size_t>(1, mr->materials.size());
                for (size_t i = 0; i < passes; ++i) {
                    const Material* m = i < mr->materials.size() && mr->materials[i] ? mr->materials[i].get()
                                                                                        : &DefaultMaterial();
                    // Skips just this slot; the mesh's other materials still get their items.
                    if (m->shader()->program != ShaderProgramKind::Mesh) continue;
                    item.material = m;
                    item.shader = m->shader();
                    item.queue = m->effectiveRenderQueue();
                    item.uv = Vector4(m->mainTextureScale, m->mainTextureOffset);
                    Add(item, depth);
                }
                break;
            }
            case RendererComponent::Kind::Sprite: {
                auto* sr = static_cast<SpriteRenderer*>(r);
                const GlMeshCache::Entry* gpu = d_.meshes.Get(*d_.unitQuad);
                if (!gpu) continue;
                item.vao = gpu->vao;
                item.indexCount = gpu->indexCount;
                item.model = sr->quadMatrix();
                item.material = sr->drawMaterial();
                item.shader = item.material->shader();
                item.queue = item.material->effectiveRenderQueue();
                item.texture = sr->texture.get();
                item.tint = sr->color;
                // uvRect holds the offset in xy and the size in zw, while an Item wants the scale
                // first. The rectangle (0.5, 0, 0.5, 1) maps u = 0 to 0.5 and u = 1 to 1, the
                // right half of the picture.
                item.uv = Vector4(sr->uvRect.z, sr->uvRect.w, sr->uvRect.x, sr->uvRect.y);
                Add(item, depth);
                break;
            }
            default: {
                // Other kinds append their triangles to the shared geometry. The index count
                // before and after the call marks this renderer's range: 36 before and 48 after
                // give firstIndex 36 and indexCount 12. Draw passes no base vertex, so the indices
                // count from the start of the shared vertices.
                const uint32_t first = static_cast<uint32_t>(geometry_.indices.size());
                r->BuildGeometry(view, geometry_);
                const uint32_t count = static_cast<uint32_t>(geometry_.indices.size()) - first;
                if (count == 0) continue;
                item.dynamic = true;
                item.vao = 0;
                item.firstIndex = first;
                item.indexCount = static_cast<GLsizei>(count);
                // The model matrix is identity, so the vertices have to be in world space already.
                item.model = Matrix4(1.0f);
                item.material = r->drawMaterial();
                if (!item.material || item.material->shader()->program != ShaderProgramKind::Mesh) continue;
                item.shader = item.material->shader();
                item.queue = item.material->effectiveRenderQueue();
                item.uv = Vector4(item.material->mainTextureScale, item.material->mainTextureOffset);
                Add(item, depth);
                break;
            }
        }
    }
}

// Sets the state and uniforms for one item and issues its draw. Uniform values stay with their
// program, so those that differ between items are written again each time.
void GlSceneRenderer::Draw(const Item& it) {
    const Shader& sh = *it.shader;
    const Material& mat = *it.material;
    d_.SetBlend(sh.blend);
    d_.SetDepth(true, sh.depthWrite);
    // CPU-built geometry is never culled and, having no normals, never uses a lit variant.
    d_.SetCull(!it.dynamic && sh.cullBack);

    Texture* tex = sh.textured ? (it.texture ? it.texture : mat.mainTexture.get()) : nullptr;
    // The variant follows the texture actually found, so a textured shader without a picture runs
    // the untextured program.
    MeshVariant& v = d_.meshVariants[GlDevice::VariantOf(sh.lit && !it.dynamic, tex != nullptr, RenderSettings::fog)];
    d_.UseProgram(v.program.id());
    const MeshUniforms& u = v.at;
    // viewStamp_ grows with each camera, so a variant still carrying an older stamp holds another
    // view's matrix, light and fog range.
    if (v.viewStamp != viewStamp_) {
        v.viewStamp = viewStamp_;
        glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
        glUniform3f(u.lightDir, toLight_.x, toLight_.y, toLight_.z);
        Uniform(u.lightColor, lightColor_);
        Uniform(u.ambient, RenderSettings::ambientLight);
        glUniform2f(u.fogRange, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance);
    }

    Color c = Color::White();
    // DoubleTint makes 0.5 the neutral value: a tint of 0.5 yields 1, and 1 yields twice the
    // brightness. Other sources leave white, so only the item's tint counts.
    if (sh.colorSource == ColorSource::Color) c = mat.color;
    else if (sh.colorSource == ColorSource::DoubleTint)
        c = Color(mat.tintColor.r * 2, mat.tintColor.g * 2, mat.tintColor.b * 2, mat.tintColor.a * 2);
    c = Times(c, it.tint);
    glUniform4f(u.color, c.r, c.g, c.b, c.a);
    if (tex) d_.BindTexture(d_.textures.Get(*tex));
    // Added light fades to nothing in fog rather than to the fog colour.
    if (RenderSettings::fog)
        Uniform(u.fogColor, sh.blend == BlendMode::Additive ? Color::Black() : RenderSettings::fogColor);
    glUniform4f(u.uvTransform, it.uv.x, it.uv.y, it.uv.z, it.uv.w);
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(it.model));
    // The inverse transpose keeps normals perpendicular under uneven scale. A model stretched by 2
    // along x scales the normal's x by 0.5; the fragment shader restores unit length.
    const glm::mat3 normal = it.dynamic ? glm::mat3(1.0f) : glm::inverseTranspose(glm::mat3(it.model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));

    if (it.dynamic) {
        d_.dynamicBuffer.Bind();
        // The dynamic layout has attribute 1 switched off, so the shader reads this constant for
        // its normal.
        glVertexAttrib3f(1, 0, 1, 0);
    } else {
        glBindVertexArray(it.vao);
    }
    // With an index buffer bound, the pointer argument is a byte offset: firstIndex 36 becomes
    // 144.
    glDrawElements(GL_TRIANGLES, it.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(it.firstIndex) * sizeof(uint32_t)));
    d_.CountDraw(it.indexCount);
}

// Covers the view with one triangle and finds each pixel's direction through the inverse
// view-projection matrix. The sun follows Light::main(), while surfaces use the light picked for
// the camera.
void GlSceneRenderer::DrawSky(const Material& m, const Matrix4& viewProj) {
    const Shader& sh = *m.shader();
    const bool gradient = sh.skyStyle == 1;
    d_.UseProgram(d_.skyProgram.id());
    d_.SetBlend(BlendMode::Opaque);
    // The depth test stays on so that nearer surfaces hide the sky; without writes the sky leaves
    // the depth buffer alone for the transparent items.
    d_.SetDepth(true, false);
    d_.SetCull(false);
    const Matrix4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(d_.sky.invViewProj, 1, GL_FALSE, glm::value_ptr(inv));
    glUniform1i(d_.sky.style, sh.skyStyle);
    const Color tint = m.tintColor;
    // Doubled like DoubleTint, so a tint of 0.5 leaves the colours unchanged.
    glUniform3f(d_.sky.tint, tint.r * 2, tint.g * 2, tint.b * 2);
    Uniform(d_.sky.top, FirstColor(m, {"_SkyColor", "_TopColor"},
                                   gradient ? Color(0.25f, 0.5f, 0.9f) : Color(0.20f, 0.42f, 0.82f)));
    Uniform(d_.sky.horizon, FirstColor(m, {"_HorizonColor"}, gradient ? Color(0.85f, 0.9f, 1.0f) : Color(0.78f, 0.86f, 0.95f)));
    Uniform(d_.sky.bottom, FirstColor(m, {"_GroundColor", "_BottomColor"},
                                      gradient ? Color(0.4f, 0.4f, 0.4f) : Color(0.369f, 0.349f, 0.341f)));
    const Light* light = Light::main();
    const Vector3 toSun = light ? -light->transform()->forward() : Vector3(0, 1, 0);
    glUniform3f(d_.sky.sunDir, toSun.x, toSun.y, toSun.z);
    const float sunStrength = light ? light->intensity : 0.0f;
    const Color sunColor = light ? light->color : Color::Black();
    glUniform3f(d_.sky.sunColor, sunColor.r * sunStrength, sunColor.g * sunStrength, sunColor.b * sunStrength);
    glUniform1f(d_.sky.sunSize, m.GetFloat("_SunSize", 0.04f));
    glUniform1f(d_.sky.exposure, m.GetFloat("_Exposure", 1.0f));
    glBindVertexArray(d_.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    d_.CountDraw(3);
}

}  // namespace qf::gl
