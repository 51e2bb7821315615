/*
 * Builds small scenes of colliders and rigid bodies, runs frames, and checks the transforms,
 * velocities and ray hits that the physics leaves behind. Frames advance by 1/60 s unless a test
 * passes its own time, which matches one physics step, so expected values can be worked out from
 * step counts. Time scale, gravity and the frame clock are static state shared between tests, so
 * the pile runs reset them before building their own scene. Tests that loop over cases rebuild the
 * fixture world or destroy their body, so one case can't collide with what the last one left.
 */
#include "PhysicsFixture.h"

namespace qf::test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // A wide floor whose top is at y = 0.
    BoxCollider* MakeFloor() { return MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20}); }
};

// GoogleTest already calls SetUp before the body and TearDown after it, so the extra pair in the
// loop means both must tolerate being called repeatedly.
TEST_F(RigidbodyTest, DynamicBodyFallsOntoABoxAndRestsOnIt) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> shape;
        // Follows from the collider's lowest point reaching y = 0. A unit box centred 1 above the
        // origin has its bottom at origin + 0.5, so the origin ends at -0.5. The mesh, squashed to
        // half height, ends at 0.5 * 0.5 = 0.25.
        float restingY;  // object origin height when resting on the floor
    };
    const Case cases[] = {
        {"box", [](GameObject* g) { g->AddComponent<BoxCollider>(); }, 0.5f},
        {"sphere", [](GameObject* g) { g->AddComponent<SphereCollider>(); }, 0.5f},
        {"capsule lying along X",
         [](GameObject* g) {
             auto* c = g->AddComponent<CapsuleCollider>();
             // Lying along X, the capsule touches the floor with its side, so it rests at its
             // radius, 0.25, whatever its length.
             c->SetDirection(0);
             c->SetRadius(0.25f);
         },
         0.25f},
        {"box with its centre above the origin",
         [](GameObject* g) {
             auto* b = g->AddComponent<BoxCollider>();
             b->SetCenter({0, 1, 0});
         },
         -0.5f},
        {"convex mesh scaled", [](GameObject* g) {
             g->transform()->SetLocalScale({2, 0.5f, 2});
             g->AddComponent<MeshCollider>()->SetSharedMesh(MakeCubeMesh());
         },
         0.25f},
    };
    for (const Case& c : cases) {
        SetUp();
        MakeFloor();
        GameObject* go = Make(c.name, {0, 4, 0});
        c.shape(go);
        auto* rb = go->AddComponent<Rigidbody>();
        // Half a second of free fall covers about 0.5 * 9.81 * 0.25 = 1.2 units, so the body
        // should be near 2.8. The 270 frames after that leave 4.5 s to land and settle.
        Frames(30);
        EXPECT_LT(go->transform()->position().y, 3.5f) << c.name << ": falls";
        Frames(270);
        EXPECT_NEAR(go->transform()->position().y, c.restingY, 0.02f) << c.name;
        EXPECT_NEAR(go->transform()->position().x, 0.0f, 0.02f) << c.name;
        EXPECT_LT(glm::length(rb->velocity()), 0.05f) << c.name;
        // A quaternion and its negative are the same rotation, hence the absolute value; a result
        // of 1 means the body has not turned.
        EXPECT_NEAR(std::fabs(glm::dot(go->transform()->rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-3f) << c.name;
        TearDown();
    }
}

TEST_F(RigidbodyTest, FallFollowsGravityAndTheFixedStep) {
    GameObject* go = Make("ball", {0, 100, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    Frames(60);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.01f);
    // The tolerance leaves room for stepped integration: if velocity is updated before position,
    // 60 steps drop the ball 9.81 * 1830 / 3600 = 4.99 rather than the exact 4.905.
    EXPECT_NEAR(go->transform()->position().y, 100.0f - 0.5f * 9.81f, 0.1f);

    Physics::SetGravity({0, -1, 0});
    Frames(60);
    // The new gravity acts on a body already in motion: one more second at 1 unit/s² adds 1 to the
    // earlier 9.81.
    EXPECT_NEAR(rb->velocity().y, -10.81f, 0.01f);

    rb->SetUseGravity(false);
    const float vy = rb->velocity().y;
    Frames(10);
    EXPECT_FLOAT_EQ(rb->velocity().y, vy);
}

TEST_F(RigidbodyTest, TimeScaleZeroStopsPhysicsAndShortFramesWaitForAWholeStep) {
    GameObject* go = Make("ball", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    go->AddComponent<Rigidbody>();

    // With no scaled time passing, no step may run, so the position is compared exactly.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_EQ(go->transform()->position().y, 10.0f);

    Time::SetTimeScale(1.0f);
    Frame(1.0f / 120.0f);  // half a step: nothing yet
    EXPECT_EQ(go->transform()->position().y, 10.0f);
    // The second half completes one 1/60 s step, which works only if the first half was carried
    // over rather than dropped.
    Frame(1.0f / 120.0f);
    EXPECT_LT(go->transform()->position().y, 10.0f);
}

// Runs a small pile through a burst with the given frame times; returns every body's pose.
// The burst comes at the start of frame `burstFrame`.
std::vector<float> RunPile(const std::vector<float>& frameTimes, size_t burstFrame = 3) {
    // Time left over from an earlier run would shift where the steps fall, and two runs could then
    // differ for reasons outside the simulation.
    Time::Reset();
    Physics::ResetSettings();
    Scene scene("pile");
    GameObject* floor = scene.CreateGameObject("floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    std::vector<Transform*> pieces;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = scene.CreateGameObject("piece" + std::to_string(i));
        // Three columns and four rows, with odd pieces shifted in z. For i = 7: x = 0.3 * 1 - 0.3
        // = 0, y = 0.25 + 0.5 * 2 = 1.25, z = 0.1. The rows are 0.5 apart and the boxes 0.25 high,
        // so the pieces start in the air and drop onto each other.
        go->transform()->SetPosition({0.3f * (i % 3) - 0.3f, 0.25f + 0.5f * (i / 3), 0.1f * (i % 2)});
        go->transform()->SetEulerAngles({0, 15.0f * i, 0});
        go->AddComponent<BoxCollider>()->SetSize({0.25f, 0.25f, 0.25f});
        go->AddComponent<Rigidbody>()->SetMass(1.0f + 0.1f * i);
        pieces.push_back(go->transform());
    }
    for (size_t f = 0; f < frameTimes.size(); ++f) {
        Time::BeginFrame(frameTimes[f]);
        // The burst is added before this frame's physics runs, so it acts within the same frame.
        // If burstFrame is not below the number of frames, there is no burst.
        if (f == burstFrame)
            for (Transform* t : pieces)
                t->gameObject()->GetComponent<Rigidbody>()->AddExplosionForce(300.0f, {0, 0, 0}, 5.0f);
        FrameSystems::Run(FramePhase::FixedUpdate, scene);
    }
    std::vector<float> poses;
    for (Transform* t : pieces) {
        const Vector3 p = t->position();
        const Quaternion q = t->rotation();
        // Seven values per piece, position first; the caller that measures movement steps through
        // the result by 7 and relies on this layout.
        poses.insert(poses.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
    }
    return poses;
}

TEST_F(RigidbodyTest, SameFramesGiveIdenticalPoses) {
    std::vector<float> frames;
    // Every third frame is twice as long, so the run mixes frames of one and two steps: 50 * 2 +
    // 100 = 200 steps in all.
    for (int i = 0; i < 150; ++i) frames.push_back(i % 3 == 0 ? 1.0f / 30.0f : 1.0f / 60.0f);
    const std::vector<float> first = RunPile(frames);
    const std::vector<float> second = RunPile(frames);
    ASSERT_EQ(first.size(), second.size());
    // Compared without tolerance, because the same input must repeat to the last bit; the first
    // difference ends the test.
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "value " << i;

    // The burst really moved things (the comparison is not between two piles at rest).
    const std::vector<float> still = RunPile({1.0f / 60.0f});
    float moved = 0.0f;
    // Index 0 of each group of seven is x, so this finds the largest sideways difference. The
    // reference run has a single frame and ends before burst frame 3, leaving its pieces almost
    // where they were placed.
    for (size_t i = 0; i < first.size(); i += 7) moved = std::max(moved, std::fabs(first[i] - still[i]));
    EXPECT_GT(moved, 0.5f);
}

TEST_F(RigidbodyTest, StepsDoNotDependOnHowFrameTimeIsSliced) {
    // The burst after the same four steps in both.
    std::vector<float> sixtieths(60, 1.0f / 60.0f), thirtieths(30, 1.0f / 30.0f);
    // Frame 4 at 1/60 s and frame 2 at 1/30 s both come after four steps, and both runs total 60
    // steps. Exact equality also requires the burst to act for the same number of steps in both,
    // even though the longer frame holds two.
    EXPECT_EQ(RunPile(sixtieths, 4), RunPile(thirtieths, 2));
}

TEST_F(RigidbodyTest, GrowingKinematicSpherePushesAStackApart) {
    for (bool withKinematicBody : {false, true}) {
        SCOPED_TRACE(withKinematicBody ? "kinematic rigidbody" : "static sphere collider");
        SetUp();
        MakeFloor();
        std::vector<Transform*> pieces;
        for (int column = 0; column < 2; ++column) {
            for (int row = 0; row < 3; ++row) {
                // Two columns of three boxes: 0.2 wide at x = ±0.12 leaves a gap of 0.04, and rows
                // at 0.1, 0.3 and 0.5 touch one another.
                GameObject* go = Make("piece", {column == 0 ? -0.12f : 0.12f, 0.1f + 0.2f * row, 0});
                go->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f));
                go->AddComponent<Rigidbody>();
                pieces.push_back(go->transform());
            }
        }
        Frames(30);  // settle
        // The later checks mean nothing if the stack has already toppled, so a piece out of its
        // column stops the test here.
        for (Transform* t : pieces) ASSERT_NEAR(std::fabs(t->position().x), 0.12f, 0.02f);

        const Vector3 centre(0, 0.3f, 0);
        GameObject* sphere = Make("sphere", centre);
        // Starting at zero size keeps the sphere from overlapping the stack before it grows.
        sphere->transform()->SetLocalScale(Vector3(0.0f));
        sphere->AddComponent<SphereCollider>();  // radius 0.5
        if (withKinematicBody) sphere->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // As a scale tween would: from 0 to 2 (radius 1) over 0.1 s.
        for (int f = 1; f <= 6; ++f) {
            // The radius is half the scale: at f = 3 the scale is 1 and the radius 0.5. The
            // surface moves outwards at 10 units per second.
            sphere->transform()->SetLocalScale(Vector3(2.0f * f / 6.0f));
            Frame();
        }
        // Shoved: every piece is on its way out when the growth ends...
        for (Transform* t : pieces) {
            const Vector3 out = glm::normalize(t->position() - centre);
            // Projecting on the outward direction counts just the speed away from the centre, so
            // falling or sliding around the sphere doesn't pass for a shove.
            EXPECT_GT(glm::dot(t->gameObject()->GetComponent<Rigidbody>()->velocity(), out), 1.0f);
        }
        // ...and soon all of them are out of the sphere, thrown to both sides.
        Frames(10);
        for (Transform* t : pieces) {
            const Vector3 offset = t->position() - centre;
            // The final radius is 1; the 0.05 below it is slack for remaining overlap.
            EXPECT_GT(glm::length(offset), 0.95f) << "piece pushed out of the sphere";
            EXPECT_GT(std::fabs(offset.x), 0.3f) << "piece pushed sideways";
        }
        TearDown();
    }
}

TEST_F(RigidbodyTest, KinematicBodyMovedByCodeShovesADynamicBody) {
    // At 60 and at 30 frames per second (two steps a frame) the pusher pushes at its own speed.
    for (int stepsPerFrame : {1, 2}) {
        SCOPED_TRACE(stepsPerFrame);
        SetUp();
        const float dt = stepsPerFrame / 60.0f;
        MakeFloor();
        GameObject* crate = Make("crate", {0, 0.5f, 0});
        crate->AddComponent<BoxCollider>();
        auto* crateBody = crate->AddComponent<Rigidbody>();
        GameObject* pusher = Make("pusher", {-2, 0.5f, 0});
        pusher->AddComponent<BoxCollider>();
        auto* pusherBody = pusher->AddComponent<Rigidbody>();
        pusherBody->SetIsKinematic(true);
        Frames(20);
        const int frames = 60 / stepsPerFrame;
        for (int f = 1; f <= frames; ++f) {
            // Computed from the frame number rather than added up, so rounding doesn't build up
            // and the last frame gives -2 + 3 * 1 = 1 at both frame rates.
            pusher->transform()->SetPosition({-2.0f + 3.0f * f * dt, 0.5f, 0});  // 3 units per second
            Frame(dt);
            if (f > 1) {
                // Nothing sets this velocity directly; it has to come from the transform's
                // movement over the frame's time. Dividing by a single step would give 6 when a
                // frame holds two.
                ASSERT_NEAR(pusherBody->velocity().x, 3.0f, 0.05f) << "frame " << f;
            }
        }
        EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-5f) << "kinematic: not moved by physics";
        // Both boxes are 1 wide, so their centres are 1 apart when touching. The pusher ends past
        // the crate's starting place, so a smaller or negative distance would mean it went
        // through.
        EXPECT_GE(crate->transform()->position().x - pusher->transform()->position().x, 0.95f)
            << "pushed ahead, not passed through";
        EXPECT_NEAR(crateBody->velocity().x, 3.0f, 0.3f);
        TearDown();
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsNamed) {
    struct Case {
        ForceMode mode;
        float mass;
        // Impulse and Force divide by the mass, and Force and Acceleration are scaled by the step.
        // A push of 6 on mass 2 gives 3, 6, 6 / 2 / 60 = 0.05 and 6 / 60 = 0.1 in table order.
        Vector3 expected;  // velocity after one step from rest
    };
    const float h = 1.0f / 60.0f;
    const Case cases[] = {
        {ForceMode::Impulse, 2.0f, {3, 0, 0}},
        {ForceMode::VelocityChange, 2.0f, {6, 0, 0}},
        {ForceMode::Force, 2.0f, {3 * h, 0, 0}},
        {ForceMode::Acceleration, 2.0f, {6 * h, 0, 0}},
    };
    for (const Case& c : cases) {
        GameObject* go = Make("body", {0, 0, 0});
        go->AddComponent<SphereCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetMass(c.mass);
        rb->AddForce({6, 0, 0}, c.mode);
        Frame();
        ExpectNear(rb->velocity(), c.expected, 1e-4f);
        Frame();  // forces last one step; impulses stay
        ExpectNear(rb->velocity(), c.expected, 1e-4f);
        // The next case places its body at the same point, so this one must be gone at once or the
        // two would overlap.
        DestroyImmediate(go);
    }
}

TEST_F(RigidbodyTest, DragSlowsBodiesAndConstraintsFreezeAxes) {
    GameObject* go = Make("body", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetDrag(2.0f);
    rb->SetVelocity({10, 0, 0});
    Frame();
    // Drag divides the velocity by 1 + drag * step: 10 / 1.0333 = 9.677. Multiplying by 1 - drag *
    // step would give 9.667, which the tolerance rejects.
    EXPECT_NEAR(rb->velocity().x, 10.0f / (1.0f + 2.0f / 60.0f), 1e-3f);

    GameObject* rail = Make("rail", {5, 10, 0});
    rail->AddComponent<BoxCollider>();
    auto* railBody = rail->AddComponent<Rigidbody>();
    // Gravity stays on for this body, so the exact y check below shows that the frozen axis takes
    // no part in it. Z is left free and covers 5 * 0.5 s = 2.5.
    railBody->SetConstraints(RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation);
    railBody->AddForce({0, 0, 5}, ForceMode::VelocityChange);
    railBody->AddTorque({3, 3, 3}, ForceMode::VelocityChange);
    Frames(30);
    EXPECT_FLOAT_EQ(rail->transform()->position().y, 10.0f);
    EXPECT_NEAR(rail->transform()->position().z, 2.5f, 0.01f);
    EXPECT_NEAR(std::fabs(glm::dot(rail->transform()->rotation(), Quaternion(1, 0, 0, 0))), 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesNearBodiesHarderAndIgnoresFarOnes) {
    Physics::SetGravity({0, 0, 0});
    auto body = [&](const char* name, const Vector3& p) {
        GameObject* go = Make(name, p);
        go->AddComponent<SphereCollider>()->SetRadius(0.1f);
        return go->AddComponent<Rigidbody>();
    };
    Rigidbody* near = body("near", {1, 0, 0});
    Rigidbody* far = body("far", {0, 0, 3});
    Rigidbody* outside = body("outside", {0, -6, 0});
    // The push fades linearly with the distance to the body's centre: 10 * (1 - 1/5) = 8 at
    // distance 1, 10 * (1 - 3/5) = 4 at distance 3, and nothing at 6, beyond the radius of 5. No
    // frame runs before the checks, so an impulse must show in the velocity straight away.
    for (Rigidbody* rb : {near, far, outside}) rb->AddExplosionForce(10.0f, {0, 0, 0}, 5.0f, 0.0f, ForceMode::Impulse);
    ExpectNear(near->velocity(), {8, 0, 0}, 1e-4f);
    ExpectNear(far->velocity(), {0, 0, 4}, 1e-4f);
    ExpectNear(outside->velocity(), {0, 0, 0}, 0.0f);
}

TEST_F(RigidbodyTest, BodyAddedToAStaticColliderStartsFallingAndRemovedLeavesItStatic) {
    BoxCollider* piece = MakeBox("piece", {0, 5, 0});
    Frames(5);
    EXPECT_EQ(piece->transform()->position().y, 5.0f);
    EXPECT_EQ(piece->attachedRigidbody(), nullptr);

    auto* rb = piece->gameObject()->AddComponent<Rigidbody>();
    EXPECT_EQ(piece->attachedRigidbody(), rb);
    Frames(20);
    const float fallen = piece->transform()->position().y;
    EXPECT_LT(fallen, 4.9f);

    // Destroys the component alone; the object and its collider stay, and rb must not be used
    // after this.
    DestroyImmediate(rb);
    EXPECT_EQ(piece->attachedRigidbody(), nullptr);
    Frames(20);
    EXPECT_EQ(piece->transform()->position().y, fallen);
    RaycastHit hit;
    // A collider that stopped moving could also have dropped out of the physics world, so a ray
    // confirms that it can still be hit.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider.get(), piece);
}

TEST_F(RigidbodyTest, RestingBodyFallsWhenItsSupportGoesAway) {
    BoxCollider* floor = MakeFloor();
    GameObject* go = Make("crate", {0, 0.5f, 0});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    Frames(240);
    // Sleep is the condition under test: a sleeping body is not being simulated, so disabling the
    // floor has to wake it or it would hang in the air.
    ASSERT_TRUE(rb->IsSleeping());
    floor->SetEnabled(false);
    Frames(30);
    EXPECT_LT(go->transform()->position().y, 0.0f);
}

TEST_F(RigidbodyTest, TeleportedBodyContinuesFromItsNewPlace) {
    GameObject* go = Make("ball", {0, 10, 0});
    go->AddComponent<SphereCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    Frames(10);
    // Writing the transform between frames must override the simulated position but leave the
    // velocity alone. After ten steps that is about -1.6, so the next step already takes the ball
    // below 10.
    go->transform()->SetPosition({50, 10, 0});
    Frames(1);
    EXPECT_NEAR(go->transform()->position().x, 50.0f, 1e-4f);
    EXPECT_LT(go->transform()->position().y, 10.0f);
    EXPECT_LT(rb->velocity().y, -1.0f);  // kept its speed
}

TEST_F(RigidbodyTest, ChildColliderDoesNotFightItsOwnBody) {
    MakeFloor();
    GameObject* go = Make("body", {0, 3, 0});
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    // The child has no Rigidbody of its own, so its sphere belongs to the parent's body. The
    // sphere reaches 0.1 below the body's origin, well inside the box, so the resting height stays
    // 0.5.
    GameObject* child = Make("handle", {0, 3.2f, 0}, go->transform());  // overlaps the body's box
    child->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Frames(120);
    EXPECT_NEAR(go->transform()->position().y, 0.5f, 0.02f);
    EXPECT_NEAR(go->transform()->position().x, 0.0f, 0.02f);
    ExpectNear(child->transform()->position(), go->transform()->position() + Vector3(0, 0.2f, 0), 1e-3f);
}

}  // namespace
}  // namespace qf::test

namespace qf::test {
namespace {

TEST_F(RigidbodyTest, RayCastsFindBodiesWherePhysicsLeftThem) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* go = Make("crate", {3, 6, 0});
    go->SetLayer(13);
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    for (int f = 0; f < 40; ++f) {
        Frame();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, 40.0f, Physics::kAllLayers, hit)) << f;
        EXPECT_EQ(hit.gameObject.get(), go);
        // The top face of the unit box is 0.5 above its origin. Checking while the crate is still
        // falling catches queries that lag behind the transform by a step.
        EXPECT_NEAR(hit.point.y, go->transform()->position().y + 0.5f, 1e-3f) << f;
    }
    RaycastHit hit;
    // The mask admits layer 0 alone, so the ray passes the crate on layer 13 and reaches the floor
    // below it.
    ASSERT_TRUE(Physics::Raycast({3, 20, 0}, {0, -1, 0}, 40.0f, 1u << 0, hit));
    EXPECT_EQ(hit.collider.get(), floor);
}

}  // namespace
}  // namespace qf::test
