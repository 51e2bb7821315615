// Primitive meshes: closed shapes are watertight, wound clockwise from outside (left-handed front
// faces), with outward normals and the volume they should enclose; open shapes face the documented
// way; descriptions from scene files build and share meshes.
#include "engine/assets/NullFieldContext.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLoader.h"
#include "engine/render/PrimitiveShape.h"
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

namespace qf {
namespace {

// Measures the meshes it builds instead of comparing them with stored ones. Weld gives corners at
// the same place one id, IsClosed pairs up edges by those ids, and FaceNormal serves both IsClosed
// and the check of normals against winding. SignedVolume adds up over the index list and tells an
// outward surface from an inward one, which IsClosed cannot. The helpers read indices in threes
// without checking bounds, so the large table test asserts the array sizes before it calls them.
// Later tests go from geometry to descriptions in JSON, where failures come back through a
// FieldVisitor or an error string.
constexpr float kPi = 3.14159265358979f;

// Vertices at the same place count as one (UV seams and poles repeat positions).
std::vector<uint32_t> Weld(const Mesh& m) {
    // The key is the position in steps of 1/10000 unit: x = 0.50004 gives 5000.4, which rounds to
    // 5000 just as 0.5 does. Rounding absorbs the float noise between two computations of the same
    // seam point.
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> out(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        const Vector3& p = m.positions[i];
        auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
        // The size is read before emplace inserts, so a new place gets the next free id, counting
        // from 0. For a place already in the map emplace changes nothing and returns the old
        // entry, so a repeated position gets the id of its first appearance.
        out[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    return out;
}

// Here t is the offset of the triangle's first index, not the triangle's number, so callers step
// it by three. The result is not normalised: its length is twice the triangle's area, which the
// callers use to pick out degenerate triangles.
Vector3 FaceNormal(const Mesh& m, size_t t) {
    const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
    return glm::cross(b - a, c - a);  // out of the front of a clockwise triangle
}

// Every edge is crossed as often one way as the other: no holes, and no triangle turned against its
// neighbours. (A double-sided sheet uses each edge four times, two each way.)
::testing::AssertionResult IsClosed(const Mesh& m) {
    // Edges are compared by welded id, because the two sides of a UV seam use different vertex
    // indices and would otherwise look like an open border.
    const std::vector<uint32_t> id = Weld(m);
    // Counts how often each edge is used in each direction; {a, b} and {b, a} are separate
    // entries.
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        if (glm::length(FaceNormal(m, t)) < 1e-10f) continue;  // slivers at poles
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = id[m.indices[t + k]], b = id[m.indices[t + (k + 1) % 3]];
            // Two corners welded to one place leave an edge of no length, which has no neighbour
            // to match.
            if (a != b) ++directed[{a, b}];
        }
    }
    // Looking up the reverse of each recorded edge is enough, since a missing or unequal partner
    // shows from the side that is present. A lone triangle 0, 1, 2 records 0-1, 1-2 and 2-0 and
    // fails at once for want of 1-0. A mesh without indices records nothing and passes, so callers
    // must rule that out first.
    for (const auto& [edge, n] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != n)
            return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " is open or turned";
    }
    return ::testing::AssertionSuccess();
}

// Adds up signed tetrahedra between the origin and each triangle. On a closed surface the parts
// outside the solid cancel, so the origin may lie anywhere. The result is positive when the faces
// point outwards and negative when all of them are turned inwards.
float SignedVolume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]], &c = m.positions[m.indices[t + 2]];
        // The triple product is six times the tetrahedron's volume, hence the division by 6 at the
        // end. The sum is kept in double so that many small float terms don't lose precision.
        v += glm::dot(a, glm::cross(b, c));
    }
    return static_cast<float>(v / 6.0);
}

// The winding and the vertex normals agree on which side is the front.
int NormalsAgainstWinding(const Mesh& m) {
    // Counts corners, not triangles: one triangle facing against all its normals adds 3.
    int bad = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3 f = FaceNormal(m, t);
        // A triangle with almost no area has no dependable direction, so it is left out instead of
        // being judged by rounding noise.
        if (glm::length(f) < 1e-8f) continue;
        for (int k = 0; k < 3; ++k)
            if (glm::dot(f, m.normals[m.indices[t + k]]) <= 0) ++bad;
    }
    return bad;
}

// One row of the table of closed shapes. The mesh comes from a callable, so it is built inside the
// loop, under the trace that names its case.
struct ClosedCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    float volume;     // 0: any positive volume; below 0: flat, encloses nothing
    // Used only when volume is above 0; the other rows fill it with a placeholder.
    float tolerance;  // share of the volume
};

TEST(MeshBuilder, ClosedPrimitivesAreWatertightWithOutwardNormals) {
    const std::vector<Vector2> vase = {{0, 0}, {0.5f, 0}, {0.6f, 0.3f}, {0.3f, 0.8f}, {0.35f, 1.0f}, {0, 1.0f}};
    const std::vector<Vector2> square = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Vector2> circle;
    // Forty-eight points counter-clockwise, without repeating the first at the end. A polygon of
    // 48 sides has about 0.3% less area than its circle, which stays inside the 1% allowed for the
    // tube.
    for (int i = 0; i < 48; ++i) circle.push_back({0.2f * std::cos(2 * kPi * i / 48), 0.2f * std::sin(2 * kPi * i / 48)});
    // Expected volumes are those of the ideal shapes, so rounded ones get 1% for their flat facets
    // while the box and the straight bar are held much tighter. The capsule's height of 2 includes
    // both caps: with radius 0.5 it is a cylinder of height 1 (pi x 0.25) plus one whole sphere
    // (4/3 pi x 0.125). The torus follows 2 pi² R r² with R = 1 and r = 0.25.
    const ClosedCase cases[] = {
        {"box", [] { return MeshBuilder::Box({2, 3, 4}); }, 24.0f, 1e-5f},
        {"sphere", [] { return MeshBuilder::Sphere(1, 64, 32); }, 4.0f / 3 * kPi, 0.01f},
        {"coarse sphere", [] { return MeshBuilder::Sphere(0.5f, 6, 3); }, 0, 1},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 64); }, kPi * 0.25f * 2, 0.01f},
        {"cone", [] { return MeshBuilder::Cone(0.5f, 1, 64); }, kPi * 0.25f / 3, 0.01f},
        {"truncated cone", [] { return MeshBuilder::Cone(0.5f, 1, 64, 0.25f); }, kPi / 3 * (0.25f + 0.125f + 0.0625f), 0.01f},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 2, 64, 16); }, kPi * 0.25f + 4.0f / 3 * kPi * 0.125f, 0.01f},
        {"torus", [] { return MeshBuilder::Torus(1, 0.25f, 96, 32); }, 2 * kPi * kPi * 0.0625f, 0.01f},
        {"double-sided disc", [] { return MeshBuilder::Disc(0.5f, 24, true); }, -1, 1},
        {"double-sided annulus", [] { return MeshBuilder::Annulus(0.5f, 0.3f, 24, true); }, -1, 1},
        {"lathe vase", [vase] { return MeshBuilder::Lathe(vase, 48); }, 0, 1},
        {"extruded bar", [square] { return MeshBuilder::Extrude(square, {{0, 0, 0}, {0, 0, 3}}); }, 3.0f, 1e-4f},
        {"bent bar", [square] { return MeshBuilder::Extrude(square, {{0, 0, 0}, {0, 0, 3}, {2, 0, 5}, {2, 3, 7}}); }, 0, 1},
        {"tube", [circle] { return MeshBuilder::Extrude(circle, {{0, -1, 0}, {0, 1, 0}}, true, false, true); },
         kPi * 0.04f * 2, 0.01f},
        {"ring path", [circle] { return MeshBuilder::Extrude(circle, {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, true, true, true); },
         0, 1},
    };
    for (const ClosedCase& k : cases) {
        SCOPED_TRACE(k.name);
        const std::shared_ptr<Mesh> m = k.make();
        // These are assertions that end the test, because the checks below depend on them. An
        // empty mesh would pass IsClosed, a stray index would make the helpers read past the end,
        // and the normals are looked up with position indices.
        ASSERT_FALSE(m->indices.empty());
        ASSERT_EQ(m->indices.size() % 3, 0u);
        ASSERT_EQ(m->normals.size(), m->positions.size());
        ASSERT_EQ(m->uvs.size(), m->positions.size());
        EXPECT_TRUE(IsClosed(*m));
        EXPECT_EQ(NormalsAgainstWinding(*m), 0);
        const float v = SignedVolume(*m);
        // The two sides of a double-sided sheet cancel to a volume of about zero, where the sign
        // means nothing. Their rows carry -1 and skip both volume checks.
        if (k.volume >= 0) {
            EXPECT_GT(v, 0) << "faces turned inwards";
        }
        if (k.volume > 0) {
            // The tolerance is relative: the box may be off by 24 x 0.00001 = 0.00024.
            EXPECT_NEAR(v, k.volume, k.volume * k.tolerance);
        }
        for (const Vector2& uv : m->uvs) {
            EXPECT_GE(uv.x, -1e-5f);
            EXPECT_LE(uv.x, 1 + 1e-5f);
        }
    }
}

// Uses each position as the direction away from the centre, so it works only for shapes with the
// origin inside them. For such a convex solid an outward normal has a positive dot product with
// any point of its face, flat caps included.
TEST(MeshBuilder, ConvexShapesHaveNormalsPointingAwayFromTheirCentre) {
    for (const auto& m : {MeshBuilder::Box({1, 2, 3}), MeshBuilder::Sphere(), MeshBuilder::Cylinder(), MeshBuilder::Cone(),
                          MeshBuilder::Capsule()}) {
        for (size_t i = 0; i < m->positions.size(); ++i) {
            EXPECT_NEAR(glm::length(m->normals[i]), 1, 1e-4f);
            EXPECT_GT(glm::dot(m->normals[i], m->positions[i]), 0) << i;
        }
    }
    // The torus needs its own check, since normals on the inner side of the ring point towards the
    // origin.
    auto torus = MeshBuilder::Torus(1, 0.25f);
    for (size_t i = 0; i < torus->positions.size(); ++i) {
        const Vector3 p = torus->positions[i];
        // Flattening the point to y = 0 and scaling it to length 1 gives the nearest point on the
        // tube's centre line. That works because the ring radius is 1; another radius would have
        // to be multiplied in.
        const Vector3 tubeCentre = glm::normalize(Vector3(p.x, 0, p.z));
        EXPECT_GT(glm::dot(torus->normals[i], p - tubeCentre), 0);
    }
}

TEST(MeshBuilder, CountsOfVerticesAndTriangles) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        size_t vertices, triangles;
    };
    // Round shapes have one column more than segments, because the seam repeats its positions for
    // the other end of the texture. The plane has 5 x 5 vertices and 4 x 4 x 2 triangles. The
    // sphere has 5 x 9 vertices, and its bands give 8 + 16 + 16 + 8 = 48 triangles. The torus
    // repeats a row as well: 9 x 7 = 63 vertices and 8 x 6 x 2 = 96 triangles.
    const Case cases[] = {
        {"box: 4 corners per face", MeshBuilder::Box(), 24, 12},
        {"plane 4 x 4", MeshBuilder::Plane({10, 10}, 4), 25, 32},
        {"quad", MeshBuilder::Quad(), 4, 2},
        // 5 profile rows of 9 columns; the pole rows keep one triangle per segment.
        {"sphere 8 x 4", MeshBuilder::Sphere(0.5f, 8, 4), 45, 48},
        // Bottom cap, side and top cap, each two rows of 9 columns.
        {"cylinder 8", MeshBuilder::Cylinder(0.5f, 2, 8), 54, 32},
        {"disc 8", MeshBuilder::Disc(0.5f, 8), 18, 8},
        {"annulus 8", MeshBuilder::Annulus(0.5f, 0.25f, 8), 18, 16},
        {"torus 8 x 6", MeshBuilder::Torus(0.5f, 0.1f, 8, 6), 63, 96},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(k.mesh->positions.size(), k.vertices) << k.name;
        EXPECT_EQ(k.mesh->triangleCount(), k.triangles) << k.name;
    }
}

TEST(MeshBuilder, FlatShapesFaceTheDocumentedWay) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
    };
    for (const Case& k : {Case{"plane", MeshBuilder::Plane(), {0, 1, 0}}, Case{"disc", MeshBuilder::Disc(), {0, 1, 0}},
                          Case{"annulus", MeshBuilder::Annulus(), {0, 1, 0}}, Case{"quad", MeshBuilder::Quad(), {0, 0, -1}}}) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(NormalsAgainstWinding(*k.mesh), 0);
        // A dot product of 1 with a unit axis needs the right direction and, for a normal of unit
        // length, nothing else. The face normals on the next line have arbitrary length, so only
        // their sign is tested.
        for (const Vector3& n : k.mesh->normals) EXPECT_NEAR(glm::dot(n, k.facing), 1, 1e-5f);
        for (size_t t = 0; t < k.mesh->indices.size(); t += 3) EXPECT_GT(glm::dot(FaceNormal(*k.mesh, t), k.facing), 0);
    }
    // A plane of 10 x 4 spans x and z, with texture coordinates over the whole picture.
    auto plane = MeshBuilder::Plane({10, 4});
    // Exact comparison works here because the halves of 10 and 4 are whole numbers, which floats
    // hold without rounding.
    EXPECT_EQ(plane->boundsMin, Vector3(-5, 0, -2));
    EXPECT_EQ(plane->boundsMax, Vector3(5, 0, 2));
}

TEST(MeshBuilder, SharpCornersKeepTheirOwnNormals) {
    // A cylinder's rim has separate vertices for the cap (straight up) and the side (straight out).
    auto c = MeshBuilder::Cylinder(0.5f, 2, 16);
    int up = 0, out = 0;
    for (size_t i = 0; i < c->positions.size(); ++i) {
        // Keeps only the top rim: height 2 puts it at y = 1, and the distance of 0.5 from the axis
        // drops the centre of the cap.
        if (std::fabs(c->positions[i].y - 1) > 1e-5f || std::fabs(glm::length(Vector2(c->positions[i].x, c->positions[i].z)) - 0.5f) > 1e-5f) continue;
        if (c->normals[i].y > 0.999f) ++up;
        if (std::fabs(c->normals[i].y) < 1e-5f) ++out;
    }
    // Sixteen segments make 17 columns, seen once with the cap's normal and once with the side's.
    // If the rim shared averaged normals, these would slant and both counts would be 0.
    EXPECT_EQ(up, 17);
    EXPECT_EQ(out, 17);
}

TEST(MeshBuilder, BadInputGivesAnEmptyMeshAndAnErrorLine) {
    // Has to exist before the calls whose errors it counts.
    LogCapture log;
    // Each call is one point short of a shape: a profile of one point, a section of two and a path
    // of one.
    EXPECT_TRUE(MeshBuilder::Lathe({{1, 0}}, 8)->indices.empty());
    EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {1, 0}}, {{0, 0, 0}, {0, 0, 1}})->indices.empty());
    EXPECT_TRUE(MeshBuilder::Extrude({{0, 0}, {1, 0}, {1, 1}}, {{0, 0, 0}})->indices.empty());
    // Counted before the calls below, so whatever those log has no effect on the three.
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    // Nonsense sizes fall back to sane ones instead of empty or inverted meshes.
    EXPECT_GT(SignedVolume(*MeshBuilder::Sphere(-1, 1, 0)), 0);
    EXPECT_GT(SignedVolume(*MeshBuilder::Box({-1, 2, 1})), 0);
}

TEST(MeshBuilder, ClockwiseSectionsAreTurnedAround) {
    // Runs clockwise from the top left corner. IsClosed alone would accept the bar with all its
    // faces inwards, as their edges still match; the signed volume would then be -2 instead of 1 x
    // 1 x 2 = 2.
    const std::vector<Vector2> cw = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    auto m = MeshBuilder::Extrude(cw, {{0, 0, 0}, {0, 0, 2}});
    EXPECT_TRUE(IsClosed(*m));
    EXPECT_NEAR(SignedVolume(*m), 2, 1e-4f);
}

TEST(PrimitiveShape, EqualDescriptionsShareOneMesh) {
    PrimitiveShape a;
    a.type = "cylinder";
    a.radius = 0.3f;
    PrimitiveShape b = a;
    auto ma = a.Build();
    auto mb = b.Build();
    ASSERT_TRUE(ma);
    // Compares the pointers, so both calls must return the very same mesh, not an equal copy.
    // Holding ma also keeps its address from being reused for the mesh of the other radius.
    EXPECT_EQ(ma, mb);
    b.radius = 0.4f;
    EXPECT_NE(b.Build(), ma);
}

TEST(PrimitiveShape, ColourIsBakedIntoVertexColours) {
    PrimitiveShape s;
    s.type = "box";
    s.color = Color(1, 0.5f, 0, 1);
    auto m = s.Build();
    ASSERT_EQ(m->colors.size(), m->positions.size());
    EXPECT_EQ(m->colors.front(), Color(1, 0.5f, 0, 1));
    // White needs no baked colours: the array stays empty instead of holding one white entry per
    // vertex.
    s.color = Color::White();
    EXPECT_TRUE(s.Build()->colors.empty());
}

TEST(PrimitiveShape, UnknownTypeIsAnErrorAndNoMesh) {
    LogCapture log;
    PrimitiveShape s;
    s.type = "dodecahedron";
    // Null, unlike the empty mesh that MeshBuilder returns for bad points, so a caller of Build
    // has to test the pointer.
    EXPECT_EQ(s.Build(), nullptr);
    EXPECT_TRUE(log.Contains("dodecahedron", LogLevel::Error));
}

TEST(MeshFilter, ReadsAShapeFromSceneData) {
    Scene scene("shapes");
    auto* f = scene.CreateGameObject("Target")->AddComponent<MeshFilter>();
    const Json data = Json::parse(R"({"shape": {"type": "torus", "radius": 1, "tubeRadius": 0.1, "segments": 12, "rings": 6}})");
    NullFieldContext ctx;
    FieldVisitor r = FieldVisitor::Reader(data, ctx);
    f->Reflect(r);
    // Comes before ok() is asked, so errors from Reflect and from this step both count.
    r.FinishRead();
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list after a good read.
    ASSERT_TRUE(r.ok()) << r.errors().front();
    ASSERT_TRUE(f->mesh);
    // 12 segments and 6 rings, each with one repeated row or column at the seam: 13 x 7 = 91.
    EXPECT_EQ(f->mesh->positions.size(), 13u * 7u);
    // The outermost point lies at ring radius plus tube radius, 1 + 0.1.
    EXPECT_NEAR(f->mesh->boundsMax.x, 1.1f, 1e-4f);

    // Written back as its description, never as a mesh name.
    Json out;
    FieldVisitor w = FieldVisitor::Writer(out, ctx);
    f->Reflect(w);
    EXPECT_FALSE(out.contains("mesh"));
    EXPECT_EQ(out["shape"]["type"], "torus");

    // A box has no field called sides, and such an unknown key makes the read fail instead of
    // being passed over.
    const Json bad = Json::parse(R"({"shape": {"type": "box", "sides": 7}})");
    FieldVisitor rb = FieldVisitor::Reader(bad, ctx);
    f->Reflect(rb);
    rb.FinishRead();
    EXPECT_FALSE(rb.ok());
}

TEST(MeshFilter, AShapeTooLargeToBuildIsRefusedAsItIsRead) {
    Scene scene("shapes");
    auto* f = scene.CreateGameObject("Target")->AddComponent<MeshFilter>();
    // Writes 1100 points as "[1,0],[1,1],[1,2]" and so on; the comma is left out before the first
    // so that the text stays valid JSON.
    const std::string profile = [] {
        std::string points;
        for (int i = 0; i < 1100; ++i) points += (i ? ",[1," : "[1,") + std::to_string(i) + "]";
        return points;
    }();
    // The first, second and last rows break a limit on a single number. The sphere of 1024 x 1024
    // keeps to both and is refused for its total: counted like the 8 x 4 sphere above, it would
    // have 1025 x 1025, over a million vertices.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"type": "sphere", "segments": 2000000000, "rings": 16})", "/shape: segments 2000000000 is more than the 1024"},
        {R"({"type": "capsule", "segments": 24, "rings": 100000})", "/shape: rings 100000 is more than the 1024"},
        {R"({"type": "sphere", "segments": 1024, "rings": 1024})", "/shape: vertices (about) "},
        {R"({"type": "lathe", "segments": 512, "profile": [)" + profile + "]}", "/shape: profile points 1100 is more than the 1024"},
    };
    NullFieldContext ctx;
    for (const auto& [shape, error] : cases) {
        const Json data = Json::parse("{\"shape\": " + shape + "}");
        FieldVisitor r = FieldVisitor::Reader(data, ctx);
        f->Reflect(r);
        ASSERT_FALSE(r.ok()) << shape;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        // The number after "vertices (about)" is thereby left open.
        EXPECT_EQ(r.errors().front().rfind(error, 0), 0u) << r.errors().front();
        // One filter serves all the cases, so this also shows that no earlier one left a mesh
        // behind. The shape that does build must therefore come last.
        EXPECT_FALSE(f->mesh) << shape;
    }
    const Json fine = Json::parse(R"({"shape": {"type": "sphere", "segments": 256, "rings": 256}})");
    FieldVisitor r = FieldVisitor::Reader(fine, ctx);
    f->Reflect(r);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(f->mesh);
}

TEST(MeshLoader, ReadsArraysAndRejectsBrokenOnes) {
    std::string error;
    // Gives no normals, so the three checked below are worked out by the loader.
    const Json tri = Json::parse(R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2]})");
    auto m = MeshLoader::FromJson(tri, "tri.json", error);
    ASSERT_TRUE(m) << error;
    ASSERT_EQ(m->normals.size(), 3u);
    // With a at the origin, b = (0,1,0) and c = (1,0,0), the cross product of b - a and c - a is
    // (0,0,-1).
    EXPECT_NEAR(m->normals[0].z, -1, 1e-5f);  // clockwise seen from -Z: faces -Z

    struct Bad {
        const char* json;
        const char* fragment;
    };
    for (const Bad& b : {Bad{R"({"positions": [[0,0,0]], "indices": [0,1,2]})", "past"},
                         Bad{R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1]})", "threes"},
                         Bad{R"({"positions": [[0,0,0],[0,1,0],[1,0,0]], "indices": [0,1,2], "uvs": [[0,0]]})", "one entry"},
                         Bad{R"({"positions": "many", "indices": [0,1,2]})", "positions"},
                         Bad{R"({"shape": {"type": "blob"}})", "blob"},
                         Bad{R"([1, 2, 3])", "object"}}) {
        // The string is shared by all the cases; without clearing, an old message could supply the
        // fragment that a later case looks for.
        error.clear();
        EXPECT_EQ(MeshLoader::FromJson(Json::parse(b.json), "bad.json", error), nullptr) << b.json;
        EXPECT_NE(error.find(b.fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qf
