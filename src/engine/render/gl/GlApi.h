#pragma once
// The GL headers: OpenGL 3.3 core through GLEW on the desktop, OpenGL ES 3.0 on Android. Shader
// bodies are written once in the GLSL ES 3.00 subset; this prefix makes them compile on either.
#define QF_GLSL_ES_VERSION "#version 300 es\nprecision highp float;\nprecision highp int;\n"
#define QF_GLSL_CORE_VERSION "#version 330 core\n"
#if defined(__ANDROID__) || defined(QF_GLES)
#include <GLES3/gl3.h>
#define QF_GLSL_VERSION QF_GLSL_ES_VERSION
#else
#include <GL/glew.h>
#define QF_GLSL_VERSION QF_GLSL_CORE_VERSION
#endif
