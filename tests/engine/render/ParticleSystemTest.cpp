// Particle simulation as data, without a display: emission by burst and rate, lifetime, gravity,
// looping, stopping, curves over the lifetime, simulation space and the billboards built from it.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/ParticleSystem.h"
#include <cmath>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Drives particle systems by hand in small time steps and reads their particles back. Make returns
// a system that emits nothing by itself, so a test switches on just what it examines, then either
// calls Play and Run or puts particles in directly with Emit. GoogleTest builds a new fixture for
// each test, so the scene starts empty every time. The last test leaves the stepping to the
// scene's own phases and the global Time, which it resets before and after.
class Particles : public ::testing::Test {
protected:
    // The lifetime of 10 seconds outlasts the longest run here, 3.5 seconds, so no particle dies
    // unless a test shortens it. The fixed seed makes random values repeat from run to run, and
    // gives two systems made here the same one.
    ParticleSystem* Make(const std::string& name = "Effect", Transform* parent = nullptr) {
        ParticleSystem* ps = scene.CreateGameObject(name, parent)->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = {10, 10};
        ps->startSpeed = {0, 0};
        ps->randomSeed = 7;
        return ps;
    }
    static void Run(ParticleSystem* ps, float seconds, float step = 0.01f) {
        // Rounded, because a float quotient can land just under a whole number and a plain cast
        // would then lose a step.
        const long steps = std::lround(seconds / step);
        for (long i = 0; i < steps; ++i) ps->Simulate(step);
    }

    Scene scene{"particles"};
};

TEST_F(Particles, BurstsEmitTheirCountOnceEachCycle) {
    struct Case {
        ParticleBurst burst;
        float seconds;
        int expected;
    };
    // A burst's four numbers are its time, its count, its cycles and the seconds between them.
    // After 0.15 s the cycles at 0 and 0.1 have fired, giving 2 x 10 = 20; after 0.25 s the one at
    // 0.2 has too.
    const Case cases[] = {
        {{0, 30, 1, 0.01f}, 0.05f, 30},
        {{0.5f, 12, 1, 0.01f}, 0.45f, 0},   // not yet
        {{0.5f, 12, 1, 0.01f}, 0.55f, 12},
        {{0, 10, 3, 0.1f}, 0.25f, 30},      // cycles at 0, 0.1 and 0.2
        {{0, 10, 3, 0.1f}, 0.15f, 20},
    };
    for (const Case& k : cases) {
        ParticleSystem* ps = Make();
        ps->bursts = {k.burst};
        // Longer than any of the runs, so a new loop cannot add a second round of bursts.
        ps->duration = 5;
        ps->Play();
        Run(ps, k.seconds);
        EXPECT_EQ(ps->particleCount(), k.expected) << k.burst.time << " " << k.seconds;
    }
}

TEST_F(Particles, MaxParticlesCapsEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 25;
    ps->bursts = {{0, 100, 1, 0.01f}};
    ps->Play();
    // The burst is due at time 0, so one step is enough to ask for 100 particles and be held to
    // 25.
    ps->Simulate(0.02f);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(Particles, RateEmitsPerSecond) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 50;
    ps->duration = 10;
    ps->Play();
    Run(ps, 2.0f);
    // 50 a second for 2 seconds; the margin of one allows for a particle that falls due right at
    // the end.
    EXPECT_NEAR(ps->particleCount(), 100, 1);
}

TEST_F(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->startLifetime = {1, 1};
    ps->bursts = {{0, 20, 1, 0.01f}};
    ps->looping = false;
    ps->duration = 0.5f;
    ps->Play();
    Run(ps, 0.9f);
    EXPECT_EQ(ps->particleCount(), 20);
    // Emission ended at 0.5 s, yet a one-shot system counts as playing while its particles live.
    // They pass their lifetime of 1 s during the next run, which ends at 1.1 s.
    EXPECT_TRUE(ps->isPlaying());
    Run(ps, 0.2f);
    EXPECT_EQ(ps->particleCount(), 0);
    // A finished one-shot effect is no longer playing.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, RandomLifetimesStayInTheirRange) {
    ParticleSystem* ps = Make();
    ps->startLifetime = {0.5f, 1.5f};
    ps->Emit(200);
    // Both start outside the range on the far side, so the first particle replaces them.
    float lo = 10, hi = 0;
    for (const Particle& p : ps->particles()) {
        lo = std::min(lo, p.lifetime);
        hi = std::max(hi, p.lifetime);
    }
    EXPECT_GE(lo, 0.5f);
    EXPECT_LE(hi, 1.5f);
    // The draws must also spread over the range, as a constant 1.0 would pass the two checks
    // above. With 200 even draws, the chance of missing the lowest tenth is far below one in a
    // million.
    EXPECT_LT(lo, 0.6f);
    EXPECT_GT(hi, 1.4f);
}

TEST_F(Particles, GravityPullsDownByHalfGTSquared) {
    for (float modifier : {1.0f, 0.5f, 2.0f}) {
        ParticleSystem* ps = Make();
        ps->gravityModifier = modifier;
        ps->shape = ParticleShape::Point;
        // In world space the stored position is already the world position and can be compared
        // directly. The object is moved before Emit, because a world particle stays where it was
        // emitted.
        ps->simulationSpace = SimulationSpace::World;
        ps->transform()->SetPosition({0, 10, 0});
        ps->Emit(1);
        Run(ps, 1.0f, 0.001f);
        ASSERT_EQ(ps->particleCount(), 1);
        const Particle& p = ps->particles()[0];
        // Moving in steps strays from the exact curve in proportion to step and gravity, hence the
        // fine step of 1 ms and a tolerance scaled by the modifier.
        EXPECT_NEAR(p.position.y, 10 - 0.5f * ParticleSystem::kGravity * modifier, 0.02f * modifier) << modifier;
        EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity * modifier, 1e-2f);
        EXPECT_NEAR(p.position.x, 0, 1e-5f);
    }
}

TEST_F(Particles, StartSpeedAndConeDirection) {
    ParticleSystem* ps = Make();
    ps->startSpeed = {4, 4};
    ps->shape = ParticleShape::Cone;
    // No angle and no radius shrink the cone to a line, so every particle goes the same way.
    ps->angle = 0;
    ps->radius = 0;
    ps->Emit(5);
    Run(ps, 0.5f);
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.position.z, 2, 1e-3f);  // 4 units a second along the cone's axis (+Z)
        EXPECT_NEAR(glm::length(p.velocity), 4, 1e-4f);
    }
}

TEST_F(Particles, LoopingSystemsBurstAgainEveryCycle) {
    ParticleSystem* ps = Make();
    ps->duration = 1;
    ps->looping = true;
    ps->bursts = {{0, 5, 1, 0.01f}};
    ps->Play();
    // Ends halfway through the fourth cycle, well away from the moment when a burst falls due.
    Run(ps, 3.5f);
    EXPECT_EQ(ps->particleCount(), 20);  // at 0, 1, 2 and 3 s
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(Particles, StopEndsEmissionAndLiveParticlesRunOut) {
    ParticleSystem* ps = Make();
    ps->rateOverTime = 100;
    ps->startLifetime = {0.5f, 0.5f};
    ps->Play();
    Run(ps, 0.3f);
    const int before = ps->particleCount();
    EXPECT_GT(before, 0);
    ps->Stop();
    // Stop ends playing at once, even with particles alive, unlike a one-shot system that runs out
    // by itself.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->IsAlive());
    Run(ps, 0.1f);
    EXPECT_LE(ps->particleCount(), before);
    // Together with the run before, this makes 0.6 s since Stop, longer than the 0.5 s that the
    // youngest particle can live.
    Run(ps, 0.5f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particles, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make("Boom");
    ParticleSystem* child = Make("Sparks", parent->transform());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // Emit works on a stopped system, which gives Clear on the parent something to remove from the
    // child.
    child->Emit(3);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(Particles, ColourAndSizeFollowTheirCurvesOverTheLifetime) {
    ParticleSystem* ps = Make();
    ps->startLifetime = {2, 2};
    ps->startSize = {0.5f, 0.5f};
    // White, so that the colour read back is the gradient's own.
    ps->startColor = Color(1, 1, 1, 1);
    ps->colorOverLifetime.keys = {{0, Color(1, 0, 0, 1)}, {1, Color(0, 0, 1, 0)}};
    ps->sizeOverLifetime.keys = {{0, 1}, {1, 3}};
    ps->Emit(1);
    // Half of the 2 s lifetime: red falls from 1 to 0.5, blue rises to 0.5, and the size factor is
    // midway between 1 and 3, so 0.5 x 2 = 1.
    Run(ps, 1.0f);
    const Particle& p = ps->particles()[0];
    const Color c = ps->CurrentColor(p);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(ps->CurrentSize(p), 0.5f * 2, 0.01f);
}

TEST_F(Particles, LocalParticlesMoveWithTheirObjectWorldOnesStay) {
    for (SimulationSpace space : {SimulationSpace::Local, SimulationSpace::World}) {
        ParticleSystem* ps = Make();
        ps->simulationSpace = space;
        ps->shape = ParticleShape::Point;
        ps->Emit(1);
        // Moved after emission without a step in between, so the difference comes from the
        // simulation space alone.
        ps->transform()->SetPosition({5, 0, 0});
        const Vector3 seen = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(seen.x, space == SimulationSpace::Local ? 5 : 0, 1e-5f);
    }
}

TEST_F(Particles, SameSeedSameParticles) {
    ParticleSystem* a = Make("A");
    ParticleSystem* b = Make("B");
    for (ParticleSystem* ps : {a, b}) {
        ps->shape = ParticleShape::Sphere;
        ps->startSpeed = {1, 3};
        ps->Emit(10);
    }
    // No step has run, so these are the random starting points, and equal seeds must make them
    // match exactly.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
}

TEST_F(Particles, BillboardsFaceTheView) {
    ParticleSystem* ps = Make();
    ps->simulationSpace = SimulationSpace::World;
    ps->shape = ParticleShape::Point;
    ps->startSize = {2, 2};
    ps->Emit(3);
    DynamicGeometry g;
    ViewBasis view;  // looking along +Z
    view.position = {0, 0, -10};
    ps->BuildGeometry(view, g);
    // Each particle is a quad of 4 vertices and 6 indices, so three give 12 and 18.
    ASSERT_EQ(g.vertices.size(), 12u);
    ASSERT_EQ(g.indices.size(), 18u);
    // A size of 2 puts the corners at plus or minus 1 on both axes, so the two distances add up to
    // 2. The equal z on the next line shows that the quad lies square to the view.
    for (const DynamicVertex& v : g.vertices) EXPECT_NEAR(std::fabs(v.position.x) + std::fabs(v.position.y), 2, 1e-4f);
    for (const DynamicVertex& v : g.vertices) EXPECT_NEAR(v.position.z, 0, 1e-5f);
}

TEST_F(Particles, HeadlessFramesSimulateThroughTheSceneLifecycle) {
    Time::Reset();
    // Made without Make, so playOnAwake keeps its default, the behaviour under test.
    ParticleSystem* ps = scene.CreateGameObject("Auto")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 0;
    ps->bursts = {{0, 8, 1, 0.01f}};
    for (int frame = 0; frame < 3; ++frame) {
        // The clock advances before the scene's phases run; three frames make 0.05 s.
        Time::BeginFrame(1.0f / 60);
        scene.RunStarts();
        scene.RunUpdate();
        scene.RunLateUpdate();
    }
    EXPECT_TRUE(ps->isPlaying());  // played on its first frame
    EXPECT_EQ(ps->particleCount(), 8);
    // Switched off in the frame it was made, it never plays.
    ParticleSystem* quiet = scene.CreateGameObject("Quiet")->AddComponent<ParticleSystem>();
    quiet->playOnAwake = false;
    Time::BeginFrame(1.0f / 60);
    scene.RunStarts();
    scene.RunLateUpdate();
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_EQ(quiet->particleCount(), 0);
    // The clock is global and would carry its state into later tests.
    Time::Reset();
}

}  // namespace
}  // namespace qf
