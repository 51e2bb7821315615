/*
 * Holds the GLSL text of three vertex and fragment pairs: surfaces, sky and UI. The strings carry
 * no version line; GlProgram puts the version and the #define lines in front, and the defines
 * choose the parts of the surface shader that are compiled. Attribute locations have to agree with
 * the vertex layouts set up in C++, and each fragment input with the output of the same name in
 * its vertex shader.
 */
#include "engine/render/gl/GlShaderSources.h"

namespace qf::gl {

// v_depth takes clip w, which under a perspective projection is the distance along the view
// direction. The uv transform applies scale first, then offset.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_viewProj;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_viewProj * world;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    v_color = a_color;
    v_depth = gl_Position.w;
}
)";

// Fog keeps the share f of the surface colour. With a range of 10 to 50, depth 20 gives (50 - 20)
// / 40 = 0.75; the lower limit of 0.0001 avoids a division by zero when both ends are equal. Alpha
// is left out of lighting and fog.
const char* const kMeshFragment = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
layout(location = 0) out vec4 o_color;
void main() {
#ifdef QF_TEXTURED
    vec4 c = texture(u_texture, v_uv) * v_color * u_color;
#else
    vec4 c = v_color * u_color;
#endif
#ifdef QF_LIT
    float ndl = max(dot(normalize(v_normal), u_lightDir), 0.0);
    c.rgb *= u_ambient + u_lightColor * ndl;
#endif
#ifdef QF_FOG
    float f = clamp((u_fogRange.y - v_depth) / max(u_fogRange.y - u_fogRange.x, 0.0001), 0.0, 1.0);
    c.rgb = mix(u_fogColor, c.rgb, f);
#endif
    o_color = c;
}
)";

// Setting z equal to w puts the triangle on the far plane. Each corner is unprojected at the far
// and near planes, and the difference of the two points is the view direction, whatever the
// camera's position.
const char* const kSkyVertex = R"(
layout(location = 0) in vec2 a_position;
uniform mat4 u_invViewProj;
out vec3 v_dir;
void main() {
    gl_Position = vec4(a_position, 1.0, 1.0);
    vec4 farPoint = u_invViewProj * vec4(a_position, 1.0, 1.0);
    vec4 nearPoint = u_invViewProj * vec4(a_position, -1.0, 1.0);
    v_dir = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
}
)";

// Style 1 is a plain blend from the horizon up and down; only the other style has a sun and
// exposure. There the ground colour is fully reached at d.y = -1/6. A u_sunSize of 0.04 fades the
// sun in between cosines 0.96 and 0.984, about 16 to 10 degrees from its centre.
const char* const kSkyFragment = R"(
in vec3 v_dir;
uniform int u_style;
uniform vec3 u_tint;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform vec3 u_sunDir;
uniform vec3 u_sunColor;
uniform float u_sunSize;
uniform float u_exposure;
layout(location = 0) out vec4 o_color;
void main() {
    vec3 d = normalize(v_dir);
    vec3 c;
    if (u_style == 1) {
        c = d.y >= 0.0 ? mix(u_horizon, u_top, pow(d.y, 0.6)) : mix(u_horizon, u_bottom, pow(-d.y, 0.6));
    } else {
        vec3 sky = mix(u_horizon, u_top, pow(max(d.y, 0.0), 0.45));
        vec3 ground = mix(u_horizon * 0.85, u_bottom, clamp(-d.y * 6.0, 0.0, 1.0));
        c = d.y >= 0.0 ? sky : ground;
        float sun = smoothstep(1.0 - u_sunSize, 1.0 - u_sunSize * 0.4, dot(d, u_sunDir));
        c = (c + u_sunColor * sun) * u_exposure;
    }
    o_color = vec4(c * u_tint, 1.0);
}
)";

// Pixels count from the bottom left: on an 800 x 600 screen, (400, 150) becomes (0, -0.5).
// Flipping v makes v = 0 sample the last texture row, where GlTextureCache puts a picture's first
// row.
const char* const kUIVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_uv = vec2(a_uv.x, 1.0 - a_uv.y);
    v_color = a_color;
}
)";

const char* const kUIFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace qf::gl
