/*
 * Builds one GL program from GLSL strings: the vertex stage is compiled first, then the fragment
 * stage, then both are linked, and the driver's message is logged on failure. The object owns the
 * program id; 0 means no program, as after Destroy or a failed Build.
 */
#include "engine/render/gl/GlProgram.h"
#include "engine/core/Log.h"
#include <string>
#include <vector>

namespace qf::gl {
namespace {

// The reported length counts the closing zero, so 10 characters give 11. A length of 0 still gets
// a one-byte buffer, which returns as an empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const char* body, const char* defines, const char* version, const char* name) {
    const GLuint s = glCreateShader(stage);
    // GLSL wants #version ahead of all other code, hence this order.
    const char* parts[] = {version, defines, body};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = GL_FALSE;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("shader '") + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   ") does not compile: " + InfoLog(s, false));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

bool GlProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, const char* defines,
                      const char* version) {
    // The old program goes first, so a failed rebuild leaves id 0 and not the previous program.
    Destroy();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexBody, defines, version, name);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentBody, defines, version, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error(std::string("shader '") + name + "' does not link: " + InfoLog(id_, true));
        Destroy();
        return false;
    }
    return true;
}

void GlProgram::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

}  // namespace qf::gl
