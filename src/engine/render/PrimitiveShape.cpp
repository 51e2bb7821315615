/*
 * Turns a parameter description into a mesh and shares that mesh between equal descriptions.
 * Reflect lists the parameters once, for files and for the cache key alike; Validate checks counts
 * against the limits, and Build looks the key up before it calls the matching MeshBuilder
 * function. Build does not call Validate itself, so descriptions from outside have to be checked
 * before they get there. The cache is shared by the whole process, guarded by a mutex, and holds
 * only weak references.
 */
#include "engine/render/PrimitiveShape.h"
#include "engine/assets/NullFieldContext.h"
#include "engine/core/Log.h"
#include "engine/render/MeshBuilder.h"
#include <algorithm>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

namespace qf {

// Build makes its cache key from this list. A parameter that shapes the mesh but is missing here
// would let two different shapes share one mesh.
void PrimitiveShape::Reflect(FieldVisitor& v) {
    v.Field("type", type);
    v.Field("size", size);
    v.Field("radius", radius);
    v.Field("innerRadius", innerRadius);
    v.Field("topRadius", topRadius);
    v.Field("tubeRadius", tubeRadius);
    v.Field("height", height);
    v.Field("segments", segments);
    v.Field("rings", rings);
    v.Field("subdivisions", subdivisions);
    v.Field("sweep", sweep);
    v.Field("closedProfile", closedProfile);
    v.Field("doubleSided", doubleSided);
    v.Field("profile", profile);
    v.Field("section", section);
    v.Field("path", path);
    v.Field("capped", capped);
    v.Field("closedPath", closedPath);
    v.Field("smooth", smooth);
    v.Field("color", color);
}

bool PrimitiveShape::Validate(std::string& error) const {
    // Fills in the reason and returns false, so each check below can report and leave in one
    // statement.
    auto over = [&](const char* what, long long value, long long limit) {
        error = std::string(what) + " " + std::to_string(value) + " is more than the " + std::to_string(limit) +
                " a shape may have";
        return false;
    };
    // The single limits come first, which also keeps the products below small enough for long
    // long.
    if (segments > kMaxSegments) return over("segments", segments, kMaxSegments);
    if (rings > kMaxRings) return over("rings", rings, kMaxRings);
    if (profile.size() > kMaxPoints) return over("profile points", static_cast<long long>(profile.size()), kMaxPoints);
    if (section.size() > kMaxPoints) return over("section points", static_cast<long long>(section.size()), kMaxPoints);
    if (path.size() > kMaxPathPoints) return over("path points", static_cast<long long>(path.size()), kMaxPathPoints);
    // Vertices of the largest grid the types build: rings or profile points around, path
    // points along; a little over the exact counts.
    const long long around = std::max(1, segments) + 1LL;
    // With 24 segments and 16 rings the first grid is 25 * 17 * 2 = 850 vertices. With 362 of each
    // it is 363 * 363 * 2 = 263538, over the 262144 allowed, though both counts pass their own
    // limits.
    const long long grids[] = {around * (std::max(1, rings) + 1) * 2, around * (static_cast<long long>(profile.size()) + 1) * 2,
                               (static_cast<long long>(section.size()) + 1) * (static_cast<long long>(path.size()) + 1) * 2};
    for (long long vertices : grids)
        if (vertices > kMaxVertices) return over("vertices (about)", vertices, kMaxVertices);
    return true;
}

namespace {
// Names match exactly, including case, and parameters a type does not use are ignored. A null
// result means the type is unknown, which Build reports.
std::shared_ptr<Mesh> Make(const PrimitiveShape& s) {
    const std::string& t = s.type;
    if (t == "box" || t == "cube") return MeshBuilder::Box(s.size);
    if (t == "sphere") return MeshBuilder::Sphere(s.radius, s.segments, s.rings);
    if (t == "cylinder") return MeshBuilder::Cylinder(s.radius, s.height, s.segments);
    if (t == "cone") return MeshBuilder::Cone(s.radius, s.height, s.segments, s.topRadius);
    if (t == "capsule") return MeshBuilder::Capsule(s.radius, s.height, s.segments, s.rings);
    if (t == "torus") return MeshBuilder::Torus(s.radius, s.tubeRadius, s.segments, s.rings);
    if (t == "disc") return MeshBuilder::Disc(s.radius, s.segments, s.doubleSided);
    if (t == "annulus") return MeshBuilder::Annulus(s.radius, s.innerRadius, s.segments, s.doubleSided);
    if (t == "plane") return MeshBuilder::Plane({s.size.x, s.size.z}, s.subdivisions);
    if (t == "quad") return MeshBuilder::Quad({s.size.x, s.size.y});
    if (t == "lathe") return MeshBuilder::Lathe(s.profile, s.segments, s.closedProfile, s.sweep);
    if (t == "extrusion") return MeshBuilder::Extrude(s.section, s.path, s.capped, s.closedPath, s.smooth);
    return nullptr;
}
}  // namespace

std::shared_ptr<Mesh> PrimitiveShape::Build() const {
    if (type.empty()) return nullptr;
    // Equal descriptions give the same mesh while any user holds it.
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<Mesh>> cache;
    Json desc;
    NullFieldContext ctx;
    FieldVisitor w = FieldVisitor::Writer(desc, ctx);
    // Reflect is not const, so the cast is needed to run it from here; the writer puts the fields
    // into desc.
    const_cast<PrimitiveShape*>(this)->Reflect(w);
    const std::string key = desc.dump();

    // Held until the mesh is stored, so two threads asking for the same description cannot both
    // build it. It also guards sweepAt.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(key); it != cache.end())
        if (auto mesh = it->second.lock()) return mesh;
    // Reached when the key is new or its mesh has expired; in the second case the entry is
    // overwritten below.
    std::shared_ptr<Mesh> mesh = Make(*this);
    if (!mesh) {
        Log::Error("unknown mesh shape '" + type + "'");
        return nullptr;
    }
    // Painting happens before the mesh is shared. The colour is part of the key, so differently
    // coloured shapes get separate meshes.
    if (!(color == Color::White())) MeshBuilder::Paint(*mesh, color);
    mesh->SetName(type);
    cache[key] = mesh;
    // Descriptions nobody uses any more leave their entries behind: sweep them whenever the
    // cache has doubled, so that it stays in proportion to the meshes alive.
    static size_t sweepAt = 64;
    if (cache.size() >= sweepAt) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
        // If 40 of 64 entries are alive, the next sweep comes at 80; with 10 alive it stays at 64.
        // The new mesh survives the sweep because the local pointer still holds it.
        sweepAt = std::max<size_t>(64, cache.size() * 2);
    }
    return mesh;
}

}  // namespace qf
