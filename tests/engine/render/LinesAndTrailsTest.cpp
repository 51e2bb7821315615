// Lines and trails as data: the strips they build, their widths and colours, and the trail's
// memory of where its object went.
#include "engine/core/Scene.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

Color Unpack(uint32_t c) {
    return {(c & 255) / 255.0f, ((c >> 8) & 255) / 255.0f, ((c >> 16) & 255) / 255.0f, ((c >> 24) & 255) / 255.0f};
}

TEST(LineRenderer, StripRunsThroughThePointsWithWidthAndColourFromStartToEnd) {
    Scene scene("lines");
    auto* line = scene.CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->positions = {{0, 0, 10}, {5, 0, 10}, {10, 0, 10}};
    line->startWidth = 1;
    line->endWidth = 3;
    line->startColor = Color::Red();
    line->endColor = Color::Blue();
    DynamicGeometry g;
    ViewBasis view;
    line->BuildGeometry(view, g);
    ASSERT_EQ(g.vertices.size(), 6u);
    ASSERT_EQ(g.indices.size(), 12u);
    // Seen along +Z the strip spreads across Y around each point.
    EXPECT_NEAR(std::fabs(g.vertices[0].position.y - g.vertices[1].position.y), 1, 1e-4f);
    EXPECT_NEAR(std::fabs(g.vertices[2].position.y - g.vertices[3].position.y), 2, 1e-4f);
    EXPECT_NEAR(std::fabs(g.vertices[4].position.y - g.vertices[5].position.y), 3, 1e-4f);
    EXPECT_NEAR(g.vertices[2].position.x, 5, 1e-5f);
    EXPECT_NEAR(Unpack(g.vertices[0].color).r, 1, 0.01f);
    EXPECT_NEAR(Unpack(g.vertices[5].color).b, 1, 0.01f);
    EXPECT_NEAR(Unpack(g.vertices[2].color).r, 0.5f, 0.01f);

    Vector3 mn, mx;
    ASSERT_TRUE(line->GetWorldBounds(mn, mx));
    EXPECT_NEAR(mx.x, 11.5f, 1e-4f);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
    Scene scene("lines");
    auto* line = scene.CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 2, 0});
    line->SetPosition(5, {9, 9, 9});  // out of range: ignored
    line->transform()->SetPosition({3, 0, 0});
    EXPECT_EQ(line->WorldPosition(1), Vector3(3, 2, 0));
    EXPECT_EQ(line->GetPosition(7), Vector3(0));
    line->loop = true;
    line->SetPositionCount(3);
    DynamicGeometry g;
    line->BuildGeometry(ViewBasis{}, g);
    EXPECT_EQ(g.vertices.size(), 8u);  // a loop repeats its first point
}

TEST(TrailRenderer, RemembersThePathForItsTimeAndFadesToTheEnd) {
    Scene scene("trails");
    auto* trail = scene.CreateGameObject("Arrow")->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    trail->startColor = Color(1, 1, 1, 1);
    trail->endColor = Color(1, 1, 1, 0);
    for (int i = 0; i <= 10; ++i) {
        trail->transform()->SetPosition({0, 0, i * 1.0f});
        trail->Record(i * 0.1f);
    }
    // Points older than half a second are gone.
    ASSERT_EQ(trail->points().size(), 6u);
    EXPECT_NEAR(trail->points().front().position.z, 5, 1e-5f);

    // Small moves below the minimum distance add nothing.
    trail->transform()->SetPosition({0, 0, 10.05f});
    trail->Record(1.0f);
    EXPECT_EQ(trail->points().size(), 6u);

    DynamicGeometry g;
    ViewBasis view;
    view.position = {-10, 0, 5};
    view.right = {0, 0, -1};
    view.forward = {1, 0, 0};
    trail->BuildGeometry(view, g);
    ASSERT_GE(g.vertices.size(), 12u);
    EXPECT_NEAR(Unpack(g.vertices.front().color).a, 1, 0.01f);  // at the object
    EXPECT_LT(Unpack(g.vertices.back().color).a, 0.1f);          // the oldest point

    trail->emitting = false;
    trail->Record(2.0f);
    EXPECT_TRUE(trail->points().empty());
    Vector3 mn, mx;
    EXPECT_FALSE(trail->GetWorldBounds(mn, mx));
}

}  // namespace
}  // namespace qf
