#pragma once
// Collision data built once per mesh (and per mesh revision) and shared by every mesh collider
// using that mesh: a copy of the triangles in a bounding-volume tree for ray casts and static
// contacts, and the convex hull's points for moving bodies. Physics internals.
#include "engine/core/Math.h"
#include <memory>
#include <string>
#include <vector>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
class btVector3;

namespace qf {

class Mesh;

class MeshShape {
public:
    // The shared data for this mesh; nullptr and an error text when the mesh has no usable triangles.
    static std::shared_ptr<MeshShape> For(const std::shared_ptr<Mesh>& mesh, std::string& error);

    MeshShape();
    ~MeshShape();

    const Mesh* mesh() const { return mesh_; }
    uint32_t revision() const { return revision_; }
    Vector3 boundsMin() const { return boundsMin_; }
    Vector3 boundsMax() const { return boundsMax_; }
    btBvhTriangleMeshShape* triangles() const { return bvh_.get(); }
    // Points of the convex hull (unscaled), computed on first use.
    const std::vector<Vector3>& hullPoints() const;

    // Nearest front-face hit of the local-space ray origin + dir * t for t in [tMin, tMax].
    bool Raycast(const Vector3& origin, const Vector3& dir, float tMin, float tMax, float& t,
                 Vector3& normal) const;

private:
    const Mesh* mesh_ = nullptr;
    uint32_t revision_ = 0;
    std::vector<Vector3> positions_;
    std::vector<int> indices_;
    Vector3 boundsMin_{0}, boundsMax_{0};
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> bvh_;
    mutable std::vector<Vector3> hull_;
};

}  // namespace qf
