#pragma once
// Meshes made from primitive descriptions, with normals and UVs. Every closed primitive is
// watertight with its triangles clockwise seen from outside (the front faces of a left-handed world).
// Sizes default to familiar values: a unit box, a sphere of diameter 1, a cylinder and a capsule
// 2 high with radius 0.5, a 10 x 10 plane. Round shapes stand along +Y; flat shapes (disc, annulus,
// plane) face +Y; the quad faces -Z (towards a camera looking along +Z).
#include "engine/render/Mesh.h"
#include <memory>
#include <vector>

namespace qf {

class MeshBuilder {
public:
    static std::shared_ptr<Mesh> Box(const Vector3& size = {1, 1, 1});
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // A topRadius above 0 makes a truncated cone.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24, float topRadius = 0.0f);
    // Height is the whole length, end caps included (at least 2 x radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // Ring of radius `radius` around +Y with a tube of radius `tubeRadius`.
    static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tubeRadius = 0.15f, int segments = 24,
                                       int tubeSegments = 12);
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24, bool doubleSided = false);
    static std::shared_ptr<Mesh> Annulus(float outerRadius = 0.5f, float innerRadius = 0.25f, int segments = 24,
                                         bool doubleSided = false);
    static std::shared_ptr<Mesh> Plane(const Vector2& size = {10, 10}, int subdivisions = 1);
    static std::shared_ptr<Mesh> Quad(const Vector2& size = {1, 1});
    // Profile points (radius, height) revolved around +Y. Listed bottom to top, the surface faces
    // away from the axis; a profile that starts and ends on the axis is closed. Corners sharper than
    // 40 degrees stay sharp. A closed profile joins its last point to the first (a torus).
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 24,
                                       bool closedProfile = false, float sweepDegrees = 360.0f);
    // A closed cross-section (x, y) swept along a path. Along a path heading +Z the section's x is
    // +X and its y is +Y. Capped at both ends unless the path is a loop; `smooth` rounds the
    // section's corners (for round sections).
    static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& section, const std::vector<Vector3>& path,
                                         bool capped = true, bool closedPath = false, bool smooth = false);

    // Sets every vertex colour.
    static void Paint(Mesh& mesh, const Color& color);
};

}  // namespace qf
