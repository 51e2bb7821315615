// Mesh colliders without a mesh of their own collide as the mesh their object shows.
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshFilter.h"

namespace qf {
namespace {

std::shared_ptr<Mesh> ShownMesh(const GameObject& object) {
    const MeshFilter* filter = object.GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

const bool installed = [] {
    MeshCollider::meshSource = &ShownMesh;
    return true;
}();

}  // namespace
}  // namespace qf
