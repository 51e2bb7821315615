#pragma once
// GLSL ES 3.00 bodies of the renderer's programs (the version line is added when compiling).
namespace qf::gl {

// Meshes, sprites and CPU-built geometry: texture x vertex colour x colour, lit by the directional
// light over the ambient light (QF_LIT), fogged by camera depth (QF_FOG). Each combination, with and
// without a texture (QF_TEXTURED), is its own program: no branches per pixel.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Sky behind everything: a full-screen triangle at the far plane, coloured by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// UI draw lists in screen pixels.
extern const char* const kUIVertex;
extern const char* const kUIFragment;

}  // namespace qf::gl
