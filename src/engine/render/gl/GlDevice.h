#pragma once
// Everything the renderer keeps on the GPU: programs with their uniform locations, mesh and texture
// caches, per-frame buffers, and a cache of the GL state to skip redundant calls.
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlStreamBuffer.h"
#include "engine/render/gl/GlTextureCache.h"
#include <memory>

namespace qf::gl {

struct MeshUniforms {
    GLint model, viewProj, normalMatrix, uvTransform, color, lightDir, lightColor, ambient, fogColor, fogRange;
};

// The mesh program compiled for one combination of lighting, texture and fog.
struct MeshVariant {
    GlProgram program;
    MeshUniforms at{};
    uint32_t viewStamp = 0;  // the camera whose view uniforms it holds
};
struct SkyUniforms {
    GLint invViewProj, style, tint, top, horizon, bottom, sunDir, sunColor, sunSize, exposure;
};
struct UIUniforms {
    GLint screen, texture;
};

struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class GlDevice {
public:
    // Needs a current GL context; false (and error lines) when the programs cannot be built.
    bool Init();
    void Shutdown();

    // Forget cached state (start of a frame).
    void ResetState();
    void UseProgram(GLuint program);
    void SetBlend(BlendMode mode);
    void SetDepth(bool test, bool write);
    void SetCull(bool cullBack);
    void SetScissor(bool enabled);
    void BindTexture(GLuint texture);
    void CountDraw(GLsizei indexCount) {
        ++stats.drawCalls;
        stats.triangles += indexCount / 3;
    }

    static constexpr int kLit = 1, kTextured = 2, kFog = 4;
    static int VariantOf(bool lit, bool textured, bool fog) { return (lit ? kLit : 0) | (textured ? kTextured : 0) | (fog ? kFog : 0); }
    MeshVariant meshVariants[8];
    GlProgram skyProgram, uiProgram;
    SkyUniforms sky{};
    UIUniforms ui{};
    GlMeshCache meshes;
    GlTextureCache textures;
    GlStreamBuffer dynamicBuffer, uiBuffer;
    GLuint skyVao = 0, skyVbo = 0;
    std::shared_ptr<Mesh> unitQuad;  // sprites
    FrameStats stats;

private:
    GLuint program_ = 0;
    int blend_ = -1, depthTest_ = -1, depthWrite_ = -1, cull_ = -1, scissor_ = -1;
};

}  // namespace qf::gl
