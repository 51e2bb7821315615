#pragma once
// A mesh described by parameters, as scene and template files write it:
//
//     "shape": {"type": "cylinder", "radius": 0.3, "height": 1.5, "segments": 16, "color": "#c08040"}
//
// Types: box (size), sphere (radius, segments, rings), cylinder (radius, height, segments),
// cone (radius, topRadius, height, segments), capsule (radius, height, segments, rings),
// torus (radius, tubeRadius, segments, rings = tube segments), disc (radius, segments),
// annulus (radius, innerRadius, segments), plane (size x and z, subdivisions), quad (size x and y),
// lathe (profile of (radius, height) points, segments, sweep, closedProfile),
// extrusion (section of (x, y) points, path of 3D points, capped, closedPath, smooth).
// `doubleSided` applies to disc and annulus; `color` is baked into the vertex colours.
// Equal descriptions share one mesh. A description read from a file or a command stays within
// kMaxSegments segments, kMaxRings rings, kMaxPoints profile or section points, kMaxPathPoints
// path points and about kMaxVertices vertices in all; a larger one is refused as it is read.
#include "engine/core/FieldVisitor.h"
#include "engine/render/Mesh.h"
#include <memory>
#include <string>
#include <vector>

namespace qf {

struct PrimitiveShape {
    static constexpr int kMaxSegments = 1024;
    static constexpr int kMaxRings = 1024;
    static constexpr size_t kMaxPoints = 1024;
    static constexpr size_t kMaxPathPoints = 4096;
    static constexpr long long kMaxVertices = 1 << 18;

    std::string type;  // empty: no shape
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float innerRadius = 0.25f;
    float topRadius = 0.0f;
    float tubeRadius = 0.15f;
    float height = 2.0f;
    int segments = 24;
    int rings = 16;
    int subdivisions = 1;
    float sweep = 360.0f;
    bool closedProfile = false;
    bool doubleSided = false;
    std::vector<Vector2> profile;
    std::vector<Vector2> section;
    std::vector<Vector3> path;
    bool capped = true;
    bool closedPath = false;
    bool smooth = false;
    Color color = Color::White();

    void Reflect(FieldVisitor& v);
    // The limits above; false and the reason when a count is past them.
    bool Validate(std::string& error) const;
    bool empty() const { return type.empty(); }
    // The shared mesh for this description; nullptr (and an error line) for an unknown type.
    std::shared_ptr<Mesh> Build() const;
};

}  // namespace qf
