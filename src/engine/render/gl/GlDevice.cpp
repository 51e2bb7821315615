/*
 * Builds and owns the renderer's GPU programs and buffers, and filters GL state changes through a
 * small cache. Init compiles the programs first and backs out through Shutdown if one fails; only
 * then does it create the buffers, and it ends in ResetState. The setters skip the GL call when
 * the cached value matches, so state changed elsewhere goes unnoticed until ResetState runs again.
 */
#include "engine/render/gl/GlDevice.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/gl/GlShaderSources.h"
#include <string>

namespace qf::gl {

bool GlDevice::Init() {
    bool ok = skyProgram.Build("sky", kSkyVertex, kSkyFragment) && uiProgram.Build("ui", kUIVertex, kUIFragment);
    // The index is the bit mask that VariantOf computes: v = 5 is kLit | kFog, so that variant
    // gets QF_LIT and QF_FOG but not QF_TEXTURED.
    for (int v = 0; ok && v < 8; ++v) {
        std::string defines;
        if (v & kLit) defines += "#define QF_LIT 1\n";
        if (v & kTextured) defines += "#define QF_TEXTURED 1\n";
        if (v & kFog) defines += "#define QF_FOG 1\n";
        MeshVariant& mv = meshVariants[v];
        ok = mv.program.Build("mesh", kMeshVertex, kMeshFragment, defines.c_str());
        if (!ok) break;
        const GlProgram& m = mv.program;
        mv.at = {m.Location("u_model"),    m.Location("u_viewProj"),   m.Location("u_normalMatrix"),
                 m.Location("u_uvTransform"), m.Location("u_color"),   m.Location("u_lightDir"),
                 m.Location("u_lightColor"), m.Location("u_ambient"),  m.Location("u_fogColor"),
                 m.Location("u_fogRange")};
        // glUniform1i writes to the program in use, so the program is bound first. The sampler's
        // unit stays stored in the program, so setting it once is enough.
        glUseProgram(m.id());
        glUniform1i(m.Location("u_texture"), 0);
    }
    if (!ok) {
        Shutdown();
        return false;
    }
    const GlProgram& s = skyProgram;
    sky = {s.Location("u_invViewProj"), s.Location("u_style"),   s.Location("u_tint"),
           s.Location("u_top"),         s.Location("u_horizon"), s.Location("u_bottom"),
           s.Location("u_sunDir"),      s.Location("u_sunColor"), s.Location("u_sunSize"),
           s.Location("u_exposure")};
    ui = {uiProgram.Location("u_screen"), uiProgram.Location("u_texture")};
    glUseProgram(uiProgram.id());
    glUniform1i(uiProgram.Location("u_texture"), 0);
    glUseProgram(0);

    textures.CreateWhite();
    dynamicBuffer.Create(GlStreamBuffer::Layout::Dynamic);
    uiBuffer.Create(GlStreamBuffer::Layout::UI);

    // One triangle covering the screen.
    const float tri[6] = {-1, -1, 3, -1, -1, 3};
    // The long edge from (3, -1) to (-1, 3) passes exactly through the corner (1, 1), so the
    // screen is covered without a diagonal seam.
    glGenVertexArrays(1, &skyVao);
    glGenBuffers(1, &skyVbo);
    glBindVertexArray(skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof tri, tri, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    unitQuad = MeshBuilder::Quad({1, 1});
    unitQuad->SetName("Sprite Quad");
    ResetState();
    return true;
}

void GlDevice::Shutdown() {
    meshes.Clear();
    textures.Clear();
    dynamicBuffer.Destroy();
    uiBuffer.Destroy();
    if (skyVao) glDeleteVertexArrays(1, &skyVao);
    if (skyVbo) glDeleteBuffers(1, &skyVbo);
    skyVao = skyVbo = 0;
    for (MeshVariant& mv : meshVariants) {
        mv.program.Destroy();
        // A rebuilt program starts without view uniforms, so the old stamp must not make it look
        // up to date.
        mv.viewStamp = 0;
    }
    skyProgram.Destroy();
    uiProgram.Destroy();
    unitQuad.reset();
}

void GlDevice::ResetState() {
    program_ = 0;
    // No setter stores -1, so the next call of each one reaches GL whatever value it asks for.
    blend_ = depthTest_ = depthWrite_ = cull_ = scissor_ = -1;
    glFrontFace(GL_CW);  // front faces are clockwise in a left-handed world
    glCullFace(GL_BACK);
    // LEQUAL lets a surface drawn again at exactly the same depth pass the test.
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE0);
}

void GlDevice::UseProgram(GLuint program) {
    if (program == program_) return;
    program_ = program;
    glUseProgram(program);
}

void GlDevice::SetBlend(BlendMode mode) {
    const int m = static_cast<int>(mode);
    if (m == blend_) return;
    blend_ = m;
    switch (mode) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha takes the factor ONE so that coverage accumulates: 0.5 over 0.5 gives 0.5 +
            // 0.5 x 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Source alpha scales the light that is added, while ZERO and ONE leave the target's
            // own alpha unchanged.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
}

void GlDevice::SetDepth(bool test, bool write) {
    if (int(test) != depthTest_) {
        depthTest_ = test;
        if (test) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
    }
    // The depth mask also governs glClear: while writing is off, clearing the depth buffer has no
    // effect.
    if (int(write) != depthWrite_) {
        depthWrite_ = write;
        glDepthMask(write ? GL_TRUE : GL_FALSE);
    }
}

void GlDevice::SetCull(bool cullBack) {
    if (int(cullBack) == cull_) return;
    cull_ = cullBack;
    if (cullBack) glEnable(GL_CULL_FACE);
    else glDisable(GL_CULL_FACE);
}

void GlDevice::SetScissor(bool enabled) {
    if (int(enabled) == scissor_) return;
    scissor_ = enabled;
    // An enabled scissor test also confines glClear to the scissor rectangle.
    if (enabled) glEnable(GL_SCISSOR_TEST);
    else glDisable(GL_SCISSOR_TEST);
}

void GlDevice::BindTexture(GLuint texture) {
    // Not cached: uploads bind textures behind the device's back.
    glBindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace qf::gl
