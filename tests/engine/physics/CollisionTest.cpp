/*
 * Lets bodies fall, rest or get pushed for a number of frames and checks which collision reports
 * reach the components of both objects. A recorder component copies each report it gets, so a test
 * can count them and compare the two sides afterwards. A report is written from the receiver's
 * view: the collider, object and rigidbody are those of the other side, and the normal points from
 * the other side toward the receiver. One contact gives one report for as long as it lasts.
 */
#include "PhysicsFixture.h"
#include "engine/physics/Collision.h"

namespace qf::test {
namespace {

// Records every collision report its object receives.
class CollisionRecorder : public Component {
    QF_COMPONENT(CollisionRecorder)
public:
    std::vector<Collision> received;
    // Optional; runs after the report is stored, so the count is right even if the callback
    // destroys objects.
    std::function<void(const Collision&)> onEnter;

protected:
    void OnCollisionEnter(const Collision& c) override {
        received.push_back(c);
        if (onEnter) onEnter(c);
    }
};

class CollisionTest : public PhysicsTest {};

TEST_F(CollisionTest, BallLandingIsReportedOnceToEveryComponentOfBothObjects) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    auto* floorRecorder = floor->gameObject()->AddComponent<CollisionRecorder>();
    GameObject* ball = Make("ball", {1, 3, 2});
    auto* sphere = ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    auto* first = ball->AddComponent<CollisionRecorder>();
    auto* second = ball->AddComponent<CollisionRecorder>();

    float speedBefore = 0.0f;
    // 240 frames are 4 seconds, enough to fall 2.5 units and then rest for a while; the rest shows
    // that a lasting contact is not reported again.
    for (int f = 0; f < 240; ++f) {
        // Read before each frame until the first report, so it ends up as the falling speed with
        // which the ball entered the frame of its landing. The sign is turned because falling is
        // negative y.
        if (first->received.empty()) speedBefore = -rb->velocity().y;
        Frame();
    }
    ASSERT_EQ(first->received.size(), 1u) << "one report while the ball lands and rests";
    ASSERT_EQ(second->received.size(), 1u);
    ASSERT_EQ(floorRecorder->received.size(), 1u);

    const Collision& onBall = first->received[0];
    EXPECT_EQ(onBall.collider.get(), floor);
    EXPECT_EQ(onBall.gameObject.get(), floor->gameObject());
    EXPECT_EQ(onBall.transform.get(), floor->transform());
    // The floor has no rigidbody, so the ball's report carries an empty one.
    EXPECT_FALSE(onBall.rigidbody);
    EXPECT_EQ(onBall.thisCollider.get(), sphere);
    ExpectNear(onBall.point, {1, 0, 2}, 0.15f);
    ExpectNear(onBall.normal, {0, 1, 0}, 1e-3f);  // from the floor toward the ball
    EXPECT_GT(onBall.relativeVelocity.y, 0.8f * speedBefore);  // the floor rushing up at the ball
    EXPECT_NEAR(onBall.relativeVelocity.x, 0.0f, 1e-3f);

    const Collision& onFloor = floorRecorder->received[0];
    EXPECT_EQ(onFloor.collider.get(), sphere);
    EXPECT_EQ(onFloor.gameObject.get(), ball);
    EXPECT_EQ(onFloor.rigidbody.get(), rb);
    ExpectNear(onFloor.normal, {0, -1, 0}, 1e-3f);
    // Both sides describe the same contact: normal and relative velocity are reversed, the point
    // is shared.
    ExpectNear(onFloor.relativeVelocity, -onBall.relativeVelocity, 1e-5f);
    ExpectNear(onFloor.point, onBall.point, 1e-6f);
}

TEST_F(CollisionTest, TouchingAgainAfterParting) {
    MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    // With a radius of 0.5 the ball starts exactly on the floor's top at y 0, so the first contact
    // needs no fall.
    GameObject* ball = Make("ball", {0, 0.5f, 0});
    ball->AddComponent<SphereCollider>();
    auto* rb = ball->AddComponent<Rigidbody>();
    auto* recorder = ball->AddComponent<CollisionRecorder>();
    Frames(30);
    ASSERT_EQ(recorder->received.size(), 1u);
    // Throws the ball up to end the contact; the 2 seconds that follow leave time to come down
    // again, and only that new contact adds a report.
    rb->SetVelocity({0, 4, 0});
    Frames(120);
    EXPECT_EQ(recorder->received.size(), 2u);
}

TEST_F(CollisionTest, TriggersAndStaticPairsReportNothing) {
    BoxCollider* zone = MakeBox("zone", {0, 0, 0}, Vector3(4));
    zone->SetIsTrigger(true);
    auto* zoneRecorder = zone->gameObject()->AddComponent<CollisionRecorder>();
    BoxCollider* ground = MakeBox("ground", {0, -5, 0}, {10, 1, 10});
    GameObject* ball = Make("ball", {0, 1.5f, 0});  // inside the trigger
    ball->AddComponent<SphereCollider>();
    ball->AddComponent<Rigidbody>();
    auto* ballRecorder = ball->AddComponent<CollisionRecorder>();
    // Two static colliders overlapping each other.
    auto* a = MakeBox("a", {8, 0, 0})->gameObject()->AddComponent<CollisionRecorder>();
    // The boxes span x 7.5 to 8.5 and 8 to 9, so they overlap by half a unit, but neither has a
    // rigidbody.
    auto* b = MakeBox("b", {8.5f, 0, 0})->gameObject()->AddComponent<CollisionRecorder>();

    Frames(120);
    EXPECT_TRUE(zoneRecorder->received.empty());
    EXPECT_TRUE(a->received.empty());
    EXPECT_TRUE(b->received.empty());
    // The trigger held nothing back: the ball fell through it and landed on the ground.
    EXPECT_NEAR(ball->transform()->position().y, -4.0f, 0.02f);
    // The ground's top is at -4.5 and the radius 0.5, hence the resting height of -4. The one
    // report is from the ground, so the trigger sent none to the ball either.
    ASSERT_EQ(ballRecorder->received.size(), 1u);
    EXPECT_EQ(ballRecorder->received[0].collider.get(), ground);
}

TEST_F(CollisionTest, ReceiverMayDestroyObjectsDuringTheReport) {
    BoxCollider* floor = MakeBox("floor", {0, -0.5f, 0}, {20, 1, 20});
    std::vector<GameObject*> balls;
    for (int i = 0; i < 3; ++i) {
        // Balls of diameter 1 placed 2 apart do not touch each other, and from equal heights they
        // reach the floor together, so other contacts are at hand when the first is reported.
        GameObject* ball = Make("ball", {2.0f * i, 0.6f, 0});
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
        balls.push_back(ball);
    }
    auto* recorder = floor->gameObject()->AddComponent<CollisionRecorder>();
    // The first report destroys every ball at once, the floor's recorder included for good measure.
    recorder->onEnter = [&](const Collision&) {
        for (GameObject* b : balls) DestroyImmediate(b);
        // Emptied so that a further report would not destroy the same balls twice through stale
        // pointers.
        balls.clear();
    };
    Frames(30);
    EXPECT_EQ(recorder->received.size(), 1u);
    RaycastHit hit;
    // Cast down where the first ball was: the floor is still found and nothing lies on top of it.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.collider.get(), floor);
}

TEST_F(CollisionTest, KinematicBodyHittingADynamicOneReportsBoth) {
    // Without gravity the target stays at rest until it is hit, so the measured velocity is the
    // hammer's alone.
    Physics::SetGravity({0, 0, 0});
    GameObject* target = Make("target", {0, 0, 0});
    target->AddComponent<BoxCollider>();
    target->AddComponent<Rigidbody>();
    auto* targetRecorder = target->AddComponent<CollisionRecorder>();
    GameObject* hammer = Make("hammer", {-3, 0, 0});
    hammer->AddComponent<SphereCollider>();
    hammer->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* hammerRecorder = hammer->AddComponent<CollisionRecorder>();
    for (int f = 0; f < 40; ++f) {
        // The centres are 2 units closer to contact after 20 frames: from -3 to -1, where the
        // sphere's radius meets the target's face at -0.5. The remaining 20 frames push the target
        // along.
        hammer->transform()->Translate({0.1f, 0, 0}, Space::World);  // 6 units per second
        Frame();
    }
    ASSERT_EQ(targetRecorder->received.size(), 1u);
    ASSERT_EQ(hammerRecorder->received.size(), 1u);
    ExpectNear(targetRecorder->received[0].normal, {1, 0, 0}, 1e-3f);
    // The hammer is moved only through its transform, yet its velocity of 0.1 per frame at 60
    // frames a second counts in the report.
    EXPECT_NEAR(targetRecorder->received[0].relativeVelocity.x, 6.0f, 0.1f);
    EXPECT_GT(target->transform()->position().x, 0.5f);
}

}  // namespace
}  // namespace qf::test
