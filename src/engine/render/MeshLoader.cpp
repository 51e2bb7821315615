/*
 * Turns a JSON file into a Mesh, either from a primitive description under "shape" or from plain
 * vertex arrays. LoadMesh, registered with Resources, reads the file and hands it to FromJson,
 * which checks the arrays before moving them into the mesh. Failures return null and leave a
 * message in `error`.
 */
#include "engine/render/MeshLoader.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/assets/Resources.h"
#include "engine/render/PrimitiveShape.h"
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qf {

std::shared_ptr<Mesh> MeshLoader::FromJson(const Json& json, const std::string& file, std::string& error) {
    if (!json.is_object()) {
        error = file + ": not a JSON object";
        return nullptr;
    }
    NullFieldContext ctx;
    // Looked for first, so in a file with both a shape and arrays the mesh comes from the shape.
    if (json.contains("shape")) {
        PrimitiveShape shape;
        FieldVisitor r = FieldVisitor::Reader(json, ctx, file);
        r.Field("shape", shape);
        r.FinishRead();
        if (!r.ok()) {
            error = r.errors().front();
            return nullptr;
        }
        // A copy, so that this named asset never shares its arrays with other users of the shape.
        std::shared_ptr<Mesh> built = shape.Build();
        if (!built) {
            error = file + "/shape: unknown shape type '" + shape.type + "'";
            return nullptr;
        }
        return std::make_shared<Mesh>(*built);
    }
    auto m = std::make_shared<Mesh>();
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    FieldVisitor r = FieldVisitor::Reader(json, ctx, file);
    r.Field("positions", positions);
    r.Field("normals", normals);
    r.Field("uvs", uvs);
    r.Field("colors", colors);
    r.Field("indices", indices);
    r.FinishRead();
    if (!r.ok()) {
        error = r.errors().front();
        return nullptr;
    }
    const size_t n = positions.size();
    if (n == 0 || indices.empty() || indices.size() % 3 != 0) {
        error = file + ": a mesh needs positions and indices in threes";
        return nullptr;
    }
    // With 4 positions the valid indices are 0 to 3; a larger one would read past the vertex
    // arrays.
    for (uint32_t i : indices) {
        if (i >= n) {
            error = file + "/indices: index " + std::to_string(i) + " is past the " + std::to_string(n) + " positions";
            return nullptr;
        }
    }
    // An empty array passes, as these three are optional. A filled one has to match the positions,
    // because one index picks from all of them.
    if ((!normals.empty() && normals.size() != n) || (!uvs.empty() && uvs.size() != n) ||
        (!colors.empty() && colors.size() != n)) {
        error = file + ": normals, uvs and colors must have one entry per position";
        return nullptr;
    }
    m->positions = std::move(positions);
    m->indices = std::move(indices);
    m->uvs = uvs.empty() ? std::vector<Vector2>(n, Vector2(0)) : std::move(uvs);
    m->colors = std::move(colors);
    // RecalculateNormals reads the mesh's own positions and indices, so both must be moved in
    // before this.
    if (normals.empty()) m->RecalculateNormals();
    else m->normals = std::move(normals);
    m->RecalculateBounds();
    return m;
}

namespace {

std::shared_ptr<Asset> LoadMesh(const std::string&, const std::string& file, std::string& error) {
    Json json;
    if (!JsonFile::Read(file, json, error)) return nullptr;
    return MeshLoader::FromJson(json, file, error);
}

// The initialiser runs while the program's static objects are set up, so registration needs no
// explicit call.
const bool registered = [] {
    Resources::RegisterType<Mesh>("meshes", {".json"}, LoadMesh);
    return true;
}();

}  // namespace

}  // namespace qf
