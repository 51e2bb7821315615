#pragma once
// Mesh assets from assets/meshes/<name>.json, either a primitive description
//     {"shape": {"type": "torus", "radius": 1, "tubeRadius": 0.1}}
// or the arrays themselves (normals are computed when missing):
//     {"positions": [[0,0,0], [0,1,0], [1,0,0]], "indices": [0, 1, 2], "uvs": [...], "colors": [...]}
#include "engine/core/FieldVisitor.h"
#include "engine/render/Mesh.h"
#include <memory>
#include <string>

namespace qf {

class MeshLoader {
public:
    // nullptr and an error text (naming the file) when the data is not a valid mesh.
    static std::shared_ptr<Mesh> FromJson(const Json& json, const std::string& file, std::string& error);
};

}  // namespace qf
