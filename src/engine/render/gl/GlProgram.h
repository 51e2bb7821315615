#pragma once
// A linked GLSL program.
#include "engine/render/gl/GlApi.h"

namespace qf::gl {

class GlProgram {
public:
    // Compiles both bodies behind the version prefix and the given #define lines; false and an
    // error line on failure.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, const char* defines = "",
               const char* version = QF_GLSL_VERSION);
    void Destroy();
    GLuint id() const { return id_; }
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }

private:
    GLuint id_ = 0;
};

}  // namespace qf::gl
