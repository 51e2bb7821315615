/*
 * Builds triangle meshes from a few sizes or an outline. Round shapes become a 2D outline of
 * (radius, height) points, which Strips cuts into smooth runs with normals and RevolveStrips turns
 * around +Y. Box, Plane and Quad lay flat grids through AddFace, while Extrude carries a
 * cross-section along a path. The direction in which an outline is listed decides which side faces
 * out, so point order matters. Each builder fills a new mesh and passes it through Finish; too few
 * points give an empty mesh, not null.
 */
#include "engine/render/MeshBuilder.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <cmath>

namespace qf {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;
// Joints whose segment normals differ by less than this are smoothed.
const float kSmoothCos = std::cos(40.0f * math::kDeg2Rad);

// One vertex of a 2D profile or section: point, outward normal, and its place along the outline.
struct OutlineVertex {
    Vector2 p;
    Vector2 n;
    float v;
};
using Strip = std::vector<OutlineVertex>;

// Index the next vertex will get. Take it before adding a batch, so that numbering from 0 can be
// shifted past the vertices already there.
uint32_t Base(const Mesh& m) { return static_cast<uint32_t>(m.positions.size()); }

// Grows the three arrays together, because one index picks the position, normal and uv of a
// vertex.
void AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
}

// The order decides the front face: cross(b - a, c - a) has to point outwards.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.push_back(a);
    m.indices.push_back(b);
    m.indices.push_back(c);
}

// Runs last, since the bounds come from the finished positions. With no positions they collapse to
// the origin.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m) {
    m->RecalculateBounds();
    ++m->revision;
    return m;
}

// Outward normal of the segment a -> b: the right-hand side of the direction of travel.
Vector2 SegmentNormal(const Vector2& a, const Vector2& b) {
    // Going up, d = (0, 1) gives (1, 0), away from the axis; going inwards, d = (-1, 0) gives (0,
    // 1), up. A zero-length segment gets (0, 1) instead of a division by zero.
    const Vector2 d = b - a;
    const float len = glm::length(d);
    return len > 0 ? Vector2(d.y, -d.x) / len : Vector2(0, 1);
}

// Splits an outline into smooth strips: a sharp corner ends one strip and starts the next with
// its own normal. `smoothCos` above 1 makes every corner sharp, below -1 none.
std::vector<Strip> Strips(std::vector<Vector2> pts, bool closed, float smoothCos) {
    // Repeated neighbours would make zero-length segments, whose stand-by normal could show up as
    // a false corner. A closed outline also loses a last point equal to its first, as the closing
    // point is added again below.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (closed && pts.size() > 1 && pts.front() == pts.back()) pts.pop_back();
    std::vector<Strip> strips;
    if (pts.size() < 2) return strips;
    const size_t n = pts.size();

    auto segNormal = [&](size_t i) { return SegmentNormal(pts[i % n], pts[(i + 1) % n]); };
    bool wrapsSmoothly = false;
    if (closed) {
        // Start at a sharp corner when there is one, so the seam falls on it.
        size_t start = n;
        // Point j lies between segments j - 1 and j, so a low dot product of their normals marks
        // it as sharp.
        for (size_t j = 0; j < n; ++j)
            if (glm::dot(segNormal((j + n - 1) % n), segNormal(j)) < smoothCos) { start = j; break; }
        if (start == n) {
            wrapsSmoothly = true;
            start = 0;
        }
        // With the chosen corner first and then repeated at the end, the closing segment needs no
        // special case. A square becomes 5 points and 4 segments.
        std::rotate(pts.begin(), pts.begin() + static_cast<long>(start), pts.end());
        pts.push_back(pts.front());
    }
    const size_t count = pts.size();
    std::vector<float> along(count, 0.0f);
    // Distance along the outline over its total length gives the texture coordinate. A cylinder of
    // radius 0.5 and height 2 has segments 0.5, 2 and 0.5, so its side runs from 1/6 to 5/6.
    for (size_t i = 1; i < count; ++i) along[i] = along[i - 1] + glm::length(pts[i] - pts[i - 1]);
    const float total = along.back() > 0 ? along.back() : 1.0f;

    auto normalOf = [&](size_t seg) { return SegmentNormal(pts[seg], pts[seg + 1]); };
    Strip current;
    // On an outline that is smooth all round, the first and last points are the same place. Both
    // take the average of the two segments meeting there, or the seam would show as a crease.
    const Vector2 firstN = wrapsSmoothly ? glm::normalize(normalOf(0) + normalOf(count - 2)) : normalOf(0);
    current.push_back({pts[0], firstN, along[0] / total});
    for (size_t i = 1; i + 1 < count; ++i) {
        const Vector2 before = normalOf(i - 1), after = normalOf(i);
        // The 40 degree limit is a cosine of about 0.766: a 30 degree bend (0.866) shares one
        // averaged normal, a 90 degree corner (0) does not. Opposite normals cancel out, and then
        // `after` is used.
        if (glm::dot(before, after) >= smoothCos) {
            const Vector2 sum = before + after;
            current.push_back({pts[i], glm::length(sum) > 1e-6f ? glm::normalize(sum) : after, along[i] / total});
        } else {
            // The corner point goes in twice, ending one strip with the normal before it and
            // starting the next with the normal after it. Both copies keep the same `v`, so the
            // texture runs on across the edge.
            current.push_back({pts[i], before, along[i] / total});
            strips.push_back(std::move(current));
            current.clear();
            current.push_back({pts[i], after, along[i] / total});
        }
    }
    const Vector2 lastN = wrapsSmoothly ? firstN : normalOf(count - 2);
    current.push_back({pts[count - 1], lastN, along[count - 1] / total});
    strips.push_back(std::move(current));

    // A smooth run that ends on the axis (a pole) points straight along it.
    for (Strip& s : strips) {
        // Two points are one straight segment, such as a cone's side, which keeps its slanted
        // normals at the tip.
        if (s.size() <= 2) continue;
        for (OutlineVertex* e : {&s.front(), &s.back()})
            if (std::fabs(e->p.x) < 1e-6f && std::fabs(e->n.y) > 1e-6f) e->n = Vector2(0, e->n.y > 0 ? 1.0f : -1.0f);
    }
    return strips;
}

// Four corners of a flat face seen from outside: `right` and `up` are half extents.
void AddFace(Mesh& m, const Vector3& center, const Vector3& right, const Vector3& up, int subdivisions = 1) {
    // right = +X with up = +Y gives -Z. Negating one of the two turns the face round.
    const Vector3 n = glm::normalize(glm::cross(up, right));
    const int s = std::max(1, subdivisions);
    const uint32_t base = Base(m);
    for (int j = 0; j <= s; ++j) {
        for (int i = 0; i <= s; ++i) {
            const float u = static_cast<float>(i) / s, v = static_cast<float>(j) / s;
            AddVertex(m, center + right * (2 * u - 1) + up * (2 * v - 1), n, {u, v});
        }
    }
    // A row is s + 1 vertices wide, so p01 lies one step along `up` from p00. With s = 2 a face
    // has 9 vertices and 8 triangles.
    const uint32_t row = static_cast<uint32_t>(s + 1);
    for (int j = 0; j < s; ++j) {
        for (int i = 0; i < s; ++i) {
            const uint32_t p00 = base + j * row + i, p10 = p00 + 1, p01 = p00 + row, p11 = p01 + 1;
            AddTriangle(m, p00, p01, p10);
            AddTriangle(m, p10, p01, p11);
        }
    }
}

// Sweeps from +X towards +Z, with one row per outline point and segments + 1 columns. Even on a
// full turn the last column needs its own vertices, because its u is 1 where the first column has
// 0. Strips share no vertices, which keeps the corners between them sharp.
void RevolveStrips(Mesh& m, const std::vector<Strip>& strips, int segments, float sweep) {
    const float step = sweep / segments;
    for (const Strip& s : strips) {
        const uint32_t base = Base(m);
        const uint32_t cols = static_cast<uint32_t>(segments + 1);
        for (const OutlineVertex& ov : s) {
            for (int j = 0; j <= segments; ++j) {
                const float a = step * j, c = std::cos(a), sn = std::sin(a);
                AddVertex(m, {ov.p.x * c, ov.p.y, ov.p.x * sn}, glm::normalize(Vector3(ov.n.x * c, ov.n.y, ov.n.x * sn)),
                          {static_cast<float>(j) / segments, ov.v});
            }
        }
        for (size_t i = 0; i + 1 < s.size(); ++i) {
            // On the axis a whole row falls on one point, and one triangle of each cell has no
            // area. With the pole below, a and c coincide and the first is left out; with the pole
            // above, b and d coincide and the second is.
            const bool poleBelow = std::fabs(s[i].p.x) < 1e-6f, poleAbove = std::fabs(s[i + 1].p.x) < 1e-6f;
            if (poleBelow && poleAbove) continue;
            for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
                const uint32_t a = base + static_cast<uint32_t>(i) * cols + j, c = a + 1, b = a + cols, d = b + 1;
                if (!poleBelow) AddTriangle(m, a, b, c);
                if (!poleAbove) AddTriangle(m, b, d, c);
            }
        }
    }
}

// Positive for counter-clockwise points, negative for clockwise: (0,0), (1,0), (1,1), (0,1) gives
// +1.
float SignedArea(const std::vector<Vector2>& poly) {
    float area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector2& a = poly[i];
        const Vector2& b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Expects a, b, c counter-clockwise. A point on an edge counts as inside, so Triangulate does not
// cut an ear that touches another vertex.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
    auto side = [](const Vector2& o, const Vector2& u, const Vector2& w) {
        return (u.x - o.x) * (w.y - o.y) - (u.y - o.y) * (w.x - o.x);
    };
    return side(a, b, p) >= 0 && side(b, c, p) >= 0 && side(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise polygon; triangles counter-clockwise.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& poly) {
    std::vector<uint32_t> out;
    // Holds the corners not yet clipped. A square first loses corner 0 as triangle 3, 0, 1, and
    // the final fan adds 1, 2, 3.
    std::vector<uint32_t> left(poly.size());
    for (uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    size_t guard = 0;
    while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
            const Vector2 &a = poly[ia], &b = poly[ib], &c = poly[ic];
            // Zero means the three points lie on a line; such a corner is passed over too, as its
            // triangle would have no area.
            if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
            bool empty = true;
            for (uint32_t k : left)
                if (k != ia && k != ib && k != ic && InTriangle(poly[k], a, b, c)) { empty = false; break; }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: fan the rest
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) out.insert(out.end(), {left[0], left[i], left[i + 1]});
    return out;
}

int AtLeast(int v, int lo) { return v < lo ? lo : v; }
// Zero, negative and NaN values all fail v > 0 and take the fallback.
float Positive(float v, float fallback) { return v > 0 ? v : fallback; }

constexpr float kAlwaysSmooth = -2.0f;

std::shared_ptr<Mesh> Revolve(const std::vector<Vector2>& profile, int segments, bool closedProfile, float sweepDegrees,
                              float smoothCos) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector2> pts = profile;
    // A negative radius would put the surface on the far side of the axis, so it is pulled onto
    // the axis.
    for (Vector2& p : pts) p.x = std::max(p.x, 0.0f);
    if (pts.size() < 2) {
        Log::Error("lathe mesh: the profile needs at least 2 points");
        return Finish(m);
    }
    // A sweep of 0 becomes 1 degree, and anything above 360 becomes one full turn. A full turn
    // needs at least 3 segments to enclose a volume.
    const float sweep = std::clamp(sweepDegrees, 1.0f, 360.0f) * math::kDeg2Rad;
    RevolveStrips(*m, Strips(pts, closedProfile, smoothCos), AtLeast(segments, 3), sweep);
    return Finish(m);
}

}  // namespace

std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    const Vector3 h = glm::abs(size) * 0.5f;
    const Vector3 X(h.x, 0, 0), Y(0, h.y, 0), Z(0, 0, h.z);
    // Faces share no vertices, 24 in all, so the edges stay hard. One vector changes sign between
    // opposite faces to keep cross(up, right) pointing outwards.
    AddFace(*m, -Z, X, Y);   // front (-Z)
    AddFace(*m, Z, -X, Y);   // back
    AddFace(*m, X, Z, Y);    // right
    AddFace(*m, -X, -Z, Y);  // left
    AddFace(*m, Y, X, Z);    // top
    AddFace(*m, -Y, X, -Z);  // bottom
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings) {
    radius = Positive(radius, 0.5f);
    rings = AtLeast(rings, 2);
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -math::kPi / 2 + math::kPi * i / rings;
        // The poles are set to exactly 0 because the cosine of a rounded pi / 2 is not, and
        // RevolveStrips finds poles by a radius below 1e-6.
        profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::cos(phi), radius * std::sin(phi)});
    }
    return Revolve(profile, segments, false, 360.0f, kAlwaysSmooth);
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments) {
    radius = Positive(radius, 0.5f);
    const float h = Positive(height, 2.0f) * 0.5f;
    // Starting and ending on the axis makes the caps part of the same sweep. The two 90 degree
    // corners split the outline into bottom, side and top.
    return Lathe({{0, -h}, {radius, -h}, {radius, h}, {0, h}}, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Cone(float radius, float height, int segments, float topRadius) {
    radius = Positive(radius, 0.5f);
    const float h = Positive(height, 1.0f) * 0.5f;
    if (topRadius > 0) return Lathe({{0, -h}, {radius, -h}, {topRadius, h}, {0, h}}, segments);
    return Lathe({{0, -h}, {radius, -h}, {0, h}}, segments);
}

std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int rings) {
    radius = Positive(radius, 0.5f);
    rings = AtLeast(rings, 2);
    // Distance from the centre to the middle of each round end: height 2 and radius 0.5 give 0.5.
    // A height of twice the radius or less gives 0, which leaves a sphere.
    const float half = std::max(Positive(height, 2.0f), 2 * radius) * 0.5f - radius;
    std::vector<Vector2> profile;
    for (int i = 0; i <= rings; ++i) {
        const float phi = -math::kPi / 2 + (math::kPi / 2) * i / rings;
        profile.push_back({i == 0 ? 0.0f : radius * std::cos(phi), -half + radius * std::sin(phi)});
    }
    // The first loop ends at the lower end's widest point and this one starts at the upper end's;
    // the segment between them is the straight side.
    for (int i = 0; i <= rings; ++i) {
        const float phi = (math::kPi / 2) * i / rings;
        profile.push_back({i == rings ? 0.0f : radius * std::cos(phi), half + radius * std::sin(phi)});
    }
    return Revolve(profile, segments, false, 360.0f, kAlwaysSmooth);
}

std::shared_ptr<Mesh> MeshBuilder::Torus(float radius, float tubeRadius, int segments, int tubeSegments) {
    radius = Positive(radius, 0.5f);
    // Keeps the tube from crossing the axis: radius 0.5 with a tube of 0.8 is built with 0.5.
    tubeRadius = std::min(Positive(tubeRadius, 0.15f), radius);
    tubeSegments = AtLeast(tubeSegments, 3);
    std::vector<Vector2> profile;
    for (int i = 0; i < tubeSegments; ++i) {
        // Counter-clockwise order puts the outside of the tube on the right of travel. The first
        // point is not repeated, as Strips closes the outline.
        const float phi = kTwoPi * i / tubeSegments;
        profile.push_back({radius + tubeRadius * std::cos(phi), tubeRadius * std::sin(phi)});
    }
    return Revolve(profile, segments, true, 360.0f, kAlwaysSmooth);
}

std::shared_ptr<Mesh> MeshBuilder::Disc(float radius, int segments, bool doubleSided) {
    return Annulus(radius, 0.0f, segments, doubleSided);
}

std::shared_ptr<Mesh> MeshBuilder::Annulus(float outerRadius, float innerRadius, int segments, bool doubleSided) {
    outerRadius = Positive(outerRadius, 0.5f);
    // Equal radii would leave no ring, so the hole stays slightly smaller than the rim. An inner
    // radius of 0 lies on the axis, which is how Disc gets a full disc.
    innerRadius = std::clamp(innerRadius, 0.0f, outerRadius * 0.999f);
    segments = AtLeast(segments, 3);
    auto m = std::make_shared<Mesh>();
    // Running from the rim inwards the outline faces up; outwards, down.
    RevolveStrips(*m, Strips({{outerRadius, 0}, {innerRadius, 0}}, false, kSmoothCos), segments, kTwoPi);
    // The underside needs its own vertices because its normals point down.
    if (doubleSided)
        RevolveStrips(*m, Strips({{innerRadius, 0}, {outerRadius, 0}}, false, kSmoothCos), segments, kTwoPi);
    // Planar mapping: the picture lies flat on the disc.
    for (size_t i = 0; i < m->positions.size(); ++i)
        m->uvs[i] = Vector2(m->positions[i].x, m->positions[i].z) / (2 * outerRadius) + Vector2(0.5f);
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Plane(const Vector2& size, int subdivisions) {
    auto m = std::make_shared<Mesh>();
    // +X as `right` and +Z as `up` make the face point to +Y. The upper limit of 256 subdivisions
    // means 257 x 257 = 66049 vertices.
    AddFace(*m, Vector3(0), Vector3(std::fabs(size.x) * 0.5f, 0, 0), Vector3(0, 0, std::fabs(size.y) * 0.5f),
            std::clamp(subdivisions, 1, 256));
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Quad(const Vector2& size) {
    auto m = std::make_shared<Mesh>();
    AddFace(*m, Vector3(0), Vector3(std::fabs(size.x) * 0.5f, 0, 0), Vector3(0, std::fabs(size.y) * 0.5f, 0));
    return Finish(m);
}

std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<Vector2>& profile, int segments, bool closedProfile,
                                         float sweepDegrees) {
    return Revolve(profile, segments, closedProfile, sweepDegrees, kSmoothCos);
}

// Places the section at each path point in a frame of three axes: T along the path, B for the
// section's x and N for its y. Neighbouring rings are then joined into sides, and an open path can
// get caps.
std::shared_ptr<Mesh> MeshBuilder::Extrude(const std::vector<Vector2>& sectionIn, const std::vector<Vector3>& pathIn,
                                           bool capped, bool closedPath, bool smooth) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vector2> section = sectionIn;
    // Cleaning comes before the size check, so repeated points do not count towards the minimum.
    section.erase(std::unique(section.begin(), section.end()), section.end());
    if (section.size() > 1 && section.front() == section.back()) section.pop_back();
    std::vector<Vector3> path = pathIn;
    path.erase(std::unique(path.begin(), path.end()), path.end());
    if (closedPath && path.size() > 2 && path.front() == path.back()) path.pop_back();
    if (section.size() < 3 || path.size() < 2 || std::fabs(SignedArea(section)) < 1e-9f) {
        Log::Error("extruded mesh: needs a cross-section of at least 3 points enclosing an area and a path of 2");
        return Finish(m);
    }
    // Outward normals, side triangles and ear clipping all rely on a counter-clockwise section.
    if (SignedArea(section) < 0) std::reverse(section.begin(), section.end());
    // Two points cannot form a loop; the path is then treated as open and can be capped.
    if (closedPath && path.size() < 3) closedPath = false;

    // Frames along the path, carried forward without twisting.
    const size_t n = path.size();
    std::vector<Vector3> T(n), N(n), B(n);
    for (size_t k = 0; k < n; ++k) {
        const bool hasPrev = closedPath || k > 0, hasNext = closedPath || k + 1 < n;
        Vector3 t(0);
        // Adding the directions into and out of a point tilts its ring halfway through a bend:
        // arriving along +X and leaving along +Z gives (0.707, 0, 0.707).
        if (hasNext) t += glm::normalize(path[(k + 1) % n] - path[k]);
        if (hasPrev) t += glm::normalize(path[k] - path[(k + n - 1) % n]);
        T[k] = glm::length(t) > 1e-6f ? glm::normalize(t) : glm::normalize(path[std::min(k + 1, n - 1)] - path[k > 0 ? k - 1 : 0]);
    }
    // World up guides the first frame unless the path starts almost vertical, where up and T would
    // be nearly parallel.
    Vector3 up = std::fabs(T[0].y) < 0.99f ? Vector3(0, 1, 0) : Vector3(0, 0, -1);
    N[0] = glm::normalize(up - T[0] * glm::dot(up, T[0]));
    for (size_t k = 1; k < n; ++k) {
        // Only the part along the new tangent is taken out of the previous N, so the section turns
        // no more than the bend requires.
        Vector3 carried = N[k - 1] - T[k] * glm::dot(N[k - 1], T[k]);
        N[k] = glm::length(carried) > 1e-6f ? glm::normalize(carried) : N[k - 1];
    }
    // For a path along +Z, N is +Y and B is +X. Swapping the factors would mirror the section.
    for (size_t k = 0; k < n; ++k) B[k] = glm::cross(N[k], T[k]);

    std::vector<float> along(n + 1, 0.0f);
    for (size_t k = 1; k <= n; ++k)
        along[k] = along[k - 1] + ((k < n || closedPath) ? glm::length(path[k % n] - path[k - 1]) : 0.0f);
    // A loop gets one extra ring so that v can reach 1 where it closes. A square loop of side 1
    // has `along` 0, 1, 2, 3, 4 and 5 rings.
    const size_t rings = closedPath ? n + 1 : n;
    const float total = along[rings - 1] > 0 ? along[rings - 1] : 1.0f;

    for (const Strip& s : Strips(section, true, smooth ? -2.0f : 2.0f)) {
        const uint32_t base = Base(*m);
        for (const OutlineVertex& ov : s) {
            for (size_t k = 0; k < rings; ++k) {
                const size_t f = k % n;  // a loop's last ring sits on its first
                AddVertex(*m, path[f] + B[f] * ov.p.x + N[f] * ov.p.y, glm::normalize(B[f] * ov.n.x + N[f] * ov.n.y),
                          {ov.v, along[k] / total});
            }
        }
        const uint32_t cols = static_cast<uint32_t>(rings);
        for (uint32_t i = 0; i + 1 < s.size(); ++i) {
            for (uint32_t k = 0; k + 1 < cols; ++k) {
                const uint32_t a = base + i * cols + k, c = a + 1, b = a + cols, d = b + 1;
                AddTriangle(*m, a, b, c);
                AddTriangle(*m, b, d, c);
            }
        }
    }

    if (capped && !closedPath) {
        // Both caps use this one triangulation, but add their own vertices, since their normals
        // differ from those of the sides.
        const std::vector<uint32_t> tris = Triangulate(section);
        Vector2 lo = section[0], hi = section[0];
        for (const Vector2& p : section) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The lower bound keeps the division below from dividing by zero; the section's bounding
        // box maps to 0 to 1.
        const Vector2 extent = glm::max(hi - lo, Vector2(1e-6f));
        for (int end = 0; end < 2; ++end) {
            const size_t f = end == 0 ? 0 : n - 1;
            const Vector3 normal = end == 0 ? -T[f] : T[f];
            const uint32_t base = Base(*m);
            for (const Vector2& p : section) AddVertex(*m, path[f] + B[f] * p.x + N[f] * p.y, normal, (p - lo) / extent);
            // Counter-clockwise sections face forward along the path.
            for (size_t i = 0; i < tris.size(); i += 3) {
                if (end == 1) AddTriangle(*m, base + tris[i], base + tris[i + 1], base + tris[i + 2]);
                else AddTriangle(*m, base + tris[i], base + tris[i + 2], base + tris[i + 1]);
            }
        }
    }
    return Finish(m);
}

void MeshBuilder::Paint(Mesh& mesh, const Color& color) {
    // Earlier colours are replaced, one entry per position, so the vertices have to exist before
    // painting.
    mesh.colors.assign(mesh.positions.size(), color);
    ++mesh.revision;
}

}  // namespace qf
