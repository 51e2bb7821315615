#pragma once
// A scene driven frame by frame the way the game loop drives it, plus small mesh builders.
#include "engine/core/FrameSystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace qf::test {

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        scene = std::make_unique<Scene>("physics test");
    }
    void TearDown() override {
        scene.reset();
        Time::Reset();
        Physics::ResetSettings();
    }

    GameObject* Make(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
        GameObject* go = scene->CreateGameObject(name, parent);
        go->transform()->SetPosition(position);
        return go;
    }
    BoxCollider* MakeBox(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1.0f),
                         int layer = 0) {
        GameObject* go = Make(name, position);
        go->SetLayer(layer);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }

    // One frame of the game loop, as far as physics is concerned.
    void Frame(float dt = 1.0f / 60.0f) {
        Time::BeginFrame(dt);
        scene->RunStarts();
        FrameSystems::Run(FramePhase::FixedUpdate, *scene);
        scene->RunUpdate();
        FrameSystems::Run(FramePhase::AfterUpdate, *scene);
        scene->RunLateUpdate();
        scene->FlushDestroyed(Time::deltaTime());
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    std::unique_ptr<Scene> scene;
};

// Appends the two triangles of the quad a b c d (in order around it), wound clockwise as seen
// from the side `outward` points to.
inline void AddQuad(Mesh& m, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                    const Vector3& outward) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    auto tri = [&](uint32_t i0, uint32_t i1, uint32_t i2) {
        const Vector3 n = glm::cross(m.positions[base + i1] - m.positions[base + i0], m.positions[base + i2] - m.positions[base + i0]);
        if (glm::dot(n, outward) < 0.0f) std::swap(i1, i2);
        m.indices.insert(m.indices.end(), {base + i0, base + i1, base + i2});
    };
    tri(0, 1, 2);
    tri(0, 2, 3);
}

// A unit quad in the XY plane, centred on the origin, its front facing -Z (toward a viewer
// looking down +Z).
inline std::shared_ptr<Mesh> MakeQuadMesh() {
    auto m = std::make_shared<Mesh>();
    m->SetName("quad");
    AddQuad(*m, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
    m->RecalculateBounds();
    return m;
}

// A closed cube of edge 1 centred on the origin, faces outward.
inline std::shared_ptr<Mesh> MakeCubeMesh() {
    auto m = std::make_shared<Mesh>();
    m->SetName("cube");
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vector3 n(0.0f), corner[4];
            n[axis] = side;
            const float us[4] = {-h, -h, h, h}, vs[4] = {-h, h, h, -h};
            for (int k = 0; k < 4; ++k) {
                corner[k][axis] = side * h;
                corner[k][u] = us[k];
                corner[k][v] = vs[k];
            }
            AddQuad(*m, corner[0], corner[1], corner[2], corner[3], n);
        }
    }
    m->RecalculateBounds();
    return m;
}

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace qf::test
