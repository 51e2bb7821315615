/*
 * Keeps a GL texture for each engine Texture and, for render targets, a framebuffer with optional
 * depth. Get finds or creates the entry through the handle stored in the Texture, then refreshes
 * it if the revision or target size differs. Entries live in a vector whose freed slots are
 * reused, so a reference to one holds only until another entry is added. GL objects belong to the
 * cache and go away through Release or Clear.
 */
#include "engine/render/gl/GlTextureCache.h"
#include "engine/core/Log.h"
#include <cstring>

namespace qf::gl {

void GlTextureCache::CreateWhite() {
    const uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    // The default minifying filter expects mipmaps, and this texture has a single level; without
    // this line it would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Handles are slot + 1, so 0 means none. The range and owner checks reject a handle left from
// before Clear, whose slot may be gone or belong to another texture.
GlTextureCache::Entry& GlTextureCache::EntryFor(Texture& texture) {
    const uint32_t slot = texture.gpuHandle;
    if (slot != 0 && slot <= entries_.size() && entries_[slot - 1].owner == &texture) return entries_[slot - 1];
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[index];
    e = Entry{};
    e.owner = &texture;
    glGenTextures(1, &e.texture);
    texture.gpuHandle = index + 1;
    return e;
}

// Render targets are rebuilt on a size change and ignore the revision; other textures are uploaded
// when their revision differs.
GLuint GlTextureCache::Get(Texture& texture) {
    Entry& e = EntryFor(texture);
    if (texture.isRenderTarget) {
        if (!e.framebuffer || e.width != texture.width() || e.height != texture.height()) MakeTarget(texture, e);
    } else if (e.revision != texture.revision()) {
        Upload(texture, e);
    }
    return e.texture;
}

void GlTextureCache::Upload(Texture& texture, Entry& e) {
    const int w = texture.width(), h = texture.height();
    const std::vector<uint8_t>& px = texture.pixels();
    // Widening to size_t first keeps the product from overflowing int. Too few pixels for the size
    // lead to a single white texel instead of a read past the end.
    const bool valid = w > 0 && h > 0 && px.size() >= size_t(w) * h * 4;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (valid) {
        const size_t row = size_t(w) * 4;
        flipped_.resize(row * h);
        // GL takes the bottom row first, so rows are copied in reverse. For a 2 x 3 picture with
        // 8-byte rows, row 0 goes to byte 16 and row 2 to byte 0.
        for (int y = 0; y < h; ++y) std::memcpy(&flipped_[size_t(h - 1 - y) * row], &px[size_t(y) * row], row);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped_.data());
    } else {
        const uint8_t white[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    }
    // Filter and wrap are applied only during an upload, so changing them shows no effect until
    // the next one.
    const GLint filter = texture.filterLinear ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = texture.wrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.width = w;
    e.height = h;
    // Recorded for the white substitute too, so bad pixel data is not tried again until the
    // revision changes.
    e.revision = texture.revision();
    texture.gpuRevision = texture.revision();
}

// Replaces the framebuffer and depth buffer but keeps the texture name, giving it new storage of
// the current size.
void GlTextureCache::MakeTarget(Texture& texture, Entry& e) {
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    e.framebuffer = e.depth = 0;
    const int w = texture.width(), h = texture.height();
    GLint previous = 0;
    // Get can be called in the middle of a camera's draws, so the caller's framebuffer is noted
    // here and bound again at the end.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = texture.filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &e.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
    if (texture.depthBits > 0) {
        glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        // 16 bits or fewer get a 16-bit buffer, more get 24; with 0 there is no depth attachment
        // at all.
        glRenderbufferStorage(GL_RENDERBUFFER, texture.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("render texture '" + texture.name() + "' of " + std::to_string(w) + " x " + std::to_string(h) +
                   " cannot be drawn into");
        glDeleteFramebuffers(1, &e.framebuffer);
        // A zero framebuffer makes the renderer skip the camera, and the next Get tries to build
        // the target again.
        e.framebuffer = 0;
    } else {
        // Starts blank; the clear must not be limited by the caller's scissor or depth mask.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        GLboolean depthMask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scissor) glEnable(GL_SCISSOR_TEST);
        glDepthMask(depthMask);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    e.width = w;
    e.height = h;
}

// Get brings the target up to date first; the result is 0 if it could not be completed.
GLuint GlTextureCache::Framebuffer(Texture& target) {
    Get(target);
    return EntryFor(target).framebuffer;
}

void GlTextureCache::Free(Entry& e) {
    if (e.texture) glDeleteTextures(1, &e.texture);
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    e = Entry{};
}

// The texture's handle is reset in any case, but GL objects are freed only if the slot is really
// its own. The slot then waits in free_ for the next texture.
void GlTextureCache::Release(Texture& texture) {
    const uint32_t slot = texture.gpuHandle;
    texture.gpuHandle = 0;
    if (slot == 0 || slot > entries_.size() || entries_[slot - 1].owner != &texture) return;
    Free(entries_[slot - 1]);
    free_.push_back(slot - 1);
}

// Textures keep their old handles here; EntryFor notices that these no longer match and assigns
// new slots. The white texture goes too and needs CreateWhite again.
void GlTextureCache::Clear() {
    for (Entry& e : entries_)
        if (e.owner) Free(e);
    entries_.clear();
    free_.clear();
    if (white_) glDeleteTextures(1, &white_);
    white_ = 0;
}

}  // namespace qf::gl
