/*
 * Submits a UI draw list to the default framebuffer with one glDrawElements call per usable
 * command. Draw first checks the list's indices against its vertices, then sets the state shared
 * by the commands, uploads the geometry once and walks the commands in order, so later ones blend
 * over earlier ones. State changes go through the device d_ where it has a setter, and scissor and
 * texture are set again for each command drawn.
 */
#include "engine/render/gl/GlUIRenderer.h"
#include "engine/render/Texture.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>

namespace qf::gl {

void GlUIRenderer::Draw(const UIDrawList& list, int screenWidth, int screenHeight) {
    if (list.commands.empty() || list.indices.empty() || list.vertices.empty()) return;
    // An index past the vertices would make the GPU read outside the buffer.
    const uint32_t vertexCount = static_cast<uint32_t>(list.vertices.size());
    for (uint32_t i : list.indices) {
        if (i >= vertexCount) {
            if (!reportedBadList_)
                Log::Error("UI draw list: index " + std::to_string(i) + " is past its " + std::to_string(vertexCount) +
                           " vertices; the UI is not drawn while this lasts");
            reportedBadList_ = true;
            return;
        }
    }
    reportedBadList_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    d_.UseProgram(d_.uiProgram.id());
    glUniform2f(d_.ui.screen, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    d_.SetBlend(BlendMode::AlphaBlend);
    d_.SetDepth(false, false);
    d_.SetCull(false);
    d_.uiBuffer.Upload(list.vertices.data(), list.vertices.size() * sizeof(UIVertex), list.indices.data(),
                       list.indices.size());
    const size_t indexCount = list.indices.size();
    for (const UIDrawCommand& cmd : list.commands) {
        if (cmd.indexCount == 0 || cmd.firstIndex >= indexCount) continue;
        // Cuts a command that runs off the end of the index list: with 100 indices, firstIndex 90
        // and indexCount 30 draw 10.
        const GLsizei count = static_cast<GLsizei>(std::min<size_t>(cmd.indexCount, indexCount - cmd.firstIndex));
        if (cmd.clip) {
            // Rounds outwards so that partly covered pixels stay visible: x 10.4 with width 20.2
            // gives 10 to 31, a scissor 21 wide. The rectangle is passed on unflipped, so
            // clipRect.y counts up from the window's bottom.
            const GLint x = static_cast<GLint>(std::floor(cmd.clipRect.x)), y = static_cast<GLint>(std::floor(cmd.clipRect.y));
            const GLint r = static_cast<GLint>(std::ceil(cmd.clipRect.x + cmd.clipRect.z));
            const GLint t = static_cast<GLint>(std::ceil(cmd.clipRect.y + cmd.clipRect.w));
            if (r <= x || t <= y) continue;
            d_.SetScissor(true);
            glScissor(x, y, r - x, t - y);
        } else {
            d_.SetScissor(false);
        }
        d_.BindTexture(cmd.texture ? d_.textures.Get(*cmd.texture) : d_.textures.white());
        // With an index buffer bound, the last argument is a byte offset: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
        d_.CountDraw(count);
    }
    // A scissor left on would also clip later draws and clears.
    d_.SetScissor(false);
    glBindVertexArray(0);
}

}  // namespace qf::gl
