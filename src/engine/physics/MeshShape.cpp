/*
 * Turns a render mesh into collision data for Bullet and shares it between the colliders of that
 * mesh. For looks in a cache keyed by the mesh's address; on a miss it checks the arrays, copies
 * them, builds a triangle tree over the copy and caches weak references. Raycast walks that tree
 * with a callback that keeps the nearest front-face hit, while hullPoints derives the convex hull
 * the first time it is asked for.
 */
#include "engine/physics/MeshShape.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/RayTests.h"
#include "engine/render/Mesh.h"
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <cmath>
#include <unordered_map>

namespace qf {
namespace {

// Both references are weak, so the cache keeps neither mesh nor shape alive. The mesh reference
// also tells a new mesh at a reused address from the one that was freed there.
struct CacheEntry {
    std::weak_ptr<Mesh> mesh;
    std::weak_ptr<MeshShape> shape;
};

std::unordered_map<const Mesh*, CacheEntry>& Cache() {
    static std::unordered_map<const Mesh*, CacheEntry> cache;
    return cache;
}

void PruneCache() {
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.mesh.expired() || it->second.shape.expired()) it = cache.erase(it);
        else ++it;
    }
}

// Walks the triangles the tree finds along the ray and keeps the nearest front-face hit.
class NearestTriangle : public btTriangleCallback {
public:
    NearestTriangle(const Vector3& o, const Vector3& d, float tMin, float tMax) : o_(o), d_(d), tMin_(tMin), best_(tMax) {}
    // Each accepted hit becomes the far limit of the next test: after hits at 7 and then 3, a
    // triangle at 5 is turned down.
    void processTriangle(btVector3* tri, int, int) override {
        const Vector3 v0 = bt::FromBt(tri[0]), v1 = bt::FromBt(tri[1]), v2 = bt::FromBt(tri[2]);
        float t;
        if (!raytest::TriangleFront(o_, d_, v0, v1, v2, tMin_, best_, t)) return;
        best_ = t;
        // Not unit length; its direction follows the winding v0, v1, v2.
        normal_ = glm::cross(v1 - v0, v2 - v0);
        found_ = true;
    }
    bool found() const { return found_; }
    float best() const { return best_; }
    Vector3 normal() const { return normal_; }

private:
    Vector3 o_, d_;
    float tMin_, best_;
    Vector3 normal_{0};
    bool found_ = false;
};

}  // namespace

// Defined here because the header only forward-declares the Bullet types that its unique_ptr
// members delete.
MeshShape::MeshShape() = default;
MeshShape::~MeshShape() = default;

std::shared_ptr<MeshShape> MeshShape::For(const std::shared_ptr<Mesh>& mesh, std::string& error) {
    if (!mesh) {
        error = "no mesh";
        return nullptr;
    }
    auto& cache = Cache();
    auto it = cache.find(mesh.get());
    if (it != cache.end()) {
        std::shared_ptr<MeshShape> shape = it->second.shape.lock();
        // An edited mesh has another revision and falls through to a rebuild that replaces the
        // entry; colliders still holding the old shape keep it alive.
        if (shape && it->second.mesh.lock() == mesh && shape->revision_ == mesh->revision) return shape;
    }

    const std::string name = mesh->name().empty() ? std::string("(unnamed)") : mesh->name();
    if (mesh->positions.empty() || mesh->indices.size() < 3) {
        error = "mesh '" + name + "' has no triangles";
        return nullptr;
    }
    if (mesh->indices.size() % 3 != 0) {
        error = "mesh '" + name + "' has " + std::to_string(mesh->indices.size()) + " indices, not a whole number of triangles";
        return nullptr;
    }
    // Checked up front because the tree build reads positions through these indices; with 4
    // vertices, 3 is the last valid index.
    for (uint32_t index : mesh->indices) {
        if (index >= mesh->positions.size()) {
            error = "mesh '" + name + "' has a vertex index " + std::to_string(index) + " beyond its " +
                    std::to_string(mesh->positions.size()) + " vertices";
            return nullptr;
        }
    }
    for (const Vector3& p : mesh->positions) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "mesh '" + name + "' has a vertex that is not a finite number";
            return nullptr;
        }
    }

    auto shape = std::make_shared<MeshShape>();
    shape->mesh_ = mesh.get();
    shape->revision_ = mesh->revision;
    shape->positions_ = mesh->positions;
    shape->indices_.assign(mesh->indices.begin(), mesh->indices.end());
    shape->boundsMin_ = shape->boundsMax_ = shape->positions_[0];
    for (const Vector3& p : shape->positions_) {
        shape->boundsMin_ = glm::min(shape->boundsMin_, p);
        shape->boundsMax_ = glm::max(shape->boundsMax_, p);
    }
    // Bullet stores these pointers and strides instead of copying the data, so positions_ and
    // indices_ must not be resized while the tree exists. 12 indices make 4 triangles.
    shape->arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(shape->indices_.size() / 3), shape->indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(shape->positions_.size()), reinterpret_cast<btScalar*>(shape->positions_.data()),
        static_cast<int>(sizeof(Vector3)));
    shape->bvh_ = std::make_unique<btBvhTriangleMeshShape>(shape->arrays_.get(), true);

    PruneCache();
    cache[mesh.get()] = CacheEntry{mesh, shape};
    return shape;
}

// An empty hull_ means it has not been computed yet, which is why this const method fills a
// mutable member.
const std::vector<Vector3>& MeshShape::hullPoints() const {
    if (hull_.empty()) {
        btConvexHullShape hull(reinterpret_cast<const btScalar*>(positions_.data()), static_cast<int>(positions_.size()),
                               static_cast<int>(sizeof(Vector3)));
        hull.optimizeConvexHull();
        const int n = hull.getNumPoints();
        hull_.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) hull_.push_back(bt::FromBt(hull.getUnscaledPoints()[i]));
        if (hull_.empty()) hull_ = positions_;  // flat meshes have no volume to optimise
    }
    return hull_;
}

// t counts in multiples of d. The segment's end points are computed from tMin and tMax, so both
// must be finite. A miss leaves t and normal untouched.
bool MeshShape::Raycast(const Vector3& o, const Vector3& d, float tMin, float tMax, float& t, Vector3& normal) const {
    NearestTriangle nearest(o, d, tMin, tMax);
    bvh_->performRaycast(&nearest, bt::ToBt(o + d * tMin), bt::ToBt(o + d * tMax));
    if (!nearest.found()) return false;
    t = nearest.best();
    normal = nearest.normal();
    return true;
}

}  // namespace qf
