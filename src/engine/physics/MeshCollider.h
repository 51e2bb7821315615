#pragma once
// A collider shaped like a triangle mesh, scaled with its object's lossy scale. The mesh is
// `sharedMesh` when set, otherwise the object's own mesh as the render module reports it through
// `meshSource`. Ray casts hit the triangles' front faces. A moving (non-kinematic) Rigidbody, or
// `convex`, makes it collide as the mesh's convex hull; otherwise it collides as the triangles.
// After editing a mesh's arrays, bump its revision: the collider rebuilds at the next step.
#include "engine/physics/Collider.h"
#include <memory>

namespace qf {

class Mesh;
class MeshShape;

class MeshCollider : public Collider {
    QF_COMPONENT(MeshCollider)
public:
    void Reflect(FieldVisitor& v) override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

    // The mesh in use: sharedMesh, else the one meshSource finds on the object.
    std::shared_ptr<Mesh> mesh() const;

    // Set by the render module: the mesh an object shows (its mesh filter's), or nullptr.
    using MeshSource = std::shared_ptr<Mesh> (*)(const GameObject& object);
    static inline MeshSource meshSource = nullptr;

protected:
    void PrepareShape() override;
    bool ShapeOutdated() const override;
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool dynamic) const override;
    Vector3 ShapeCenter(const Vector3&) const override { return Vector3(0.0f); }
    Vector3 MassCenter(const Vector3& scale) const override;
    float Volume(const Vector3& scale) const override;
    bool CanCreepIntoRolling() const override { return true; }
    Bounds ComputeBounds(const Pose& pose) const override;
    bool IntersectRay(const Pose& pose, const Vector3& origin, const Vector3& dir, float maxDistance, float& t,
                      Vector3& normal) const override;

private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool convex_ = false;
    std::shared_ptr<Mesh> meshInUse_;
    std::shared_ptr<MeshShape> shape_;
    const Mesh* reportedMesh_ = nullptr;  // the broken mesh already reported, so it is logged once
    uint32_t reportedRevision_ = 0;
};

}  // namespace qf
