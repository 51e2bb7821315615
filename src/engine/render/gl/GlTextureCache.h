#pragma once
// GPU copies of textures, uploaded on first use and again when the revision changes, and the
// framebuffers of render targets. Pictures are stored bottom row first, so texture coordinate
// (0, 0) is the picture's bottom-left for meshes and render targets alike.
#include "engine/render/Texture.h"
#include "engine/render/gl/GlApi.h"
#include <vector>

namespace qf::gl {

class GlTextureCache {
public:
    struct Entry {
        const Texture* owner = nullptr;
        GLuint texture = 0;
        GLuint framebuffer = 0;
        GLuint depth = 0;
        int width = 0, height = 0;
        uint32_t revision = 0;
    };
    // The GL texture to sample (render targets are created blank if never drawn).
    GLuint Get(Texture& texture);
    // The framebuffer that draws into a render target; 0 on failure.
    GLuint Framebuffer(Texture& target);
    void Release(Texture& texture);
    void Clear();
    GLuint white() const { return white_; }
    void CreateWhite();

private:
    Entry& EntryFor(Texture& texture);
    void Upload(Texture& texture, Entry& e);
    void MakeTarget(Texture& texture, Entry& e);
    static void Free(Entry& e);

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;
    std::vector<uint8_t> flipped_;
    GLuint white_ = 0;
};

}  // namespace qf::gl
