/*
 * Pins down the rotation conventions and scalar helpers of the math namespace. Angles are in
 * degrees, the axes are left-handed with +Y up and +Z forward, and Euler angles apply roll, then
 * pitch, then yaw. Because one rotation has many Euler triples and two quaternions, the tests
 * compare through helpers that ignore such differences and check the canonical 0 to 360 range
 * separately. The LookAt tests run the same rules through a Transform in a Scene.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include <gtest/gtest.h>
#include <cmath>
#include <ostream>

namespace qf {
namespace {

constexpr float kTol = 1e-3f;

void ExpectVec(const Vector3& expected, const Vector3& actual, float tol = kTol) {
    EXPECT_NEAR(expected.x, actual.x, tol) << "x";
    EXPECT_NEAR(expected.y, actual.y, tol) << "y";
    EXPECT_NEAR(expected.z, actual.z, tol) << "z";
}

// Euler angles compared the short way round (359.9995 is next to 0).
void ExpectAngles(const Vector3& expected, const Vector3& actual, float tol = kTol) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(0.0f, math::DeltaAngle(expected[i], actual[i]), tol) << "component " << i;
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the absolute dot product is the cosine of half the angle between the
    // rotations. A tolerance of 1e-5 therefore accepts rotations up to about half a degree apart.
    EXPECT_NEAR(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

// The expected read-back is stored apart from the input, since ToEuler returns one canonical
// triple that may differ from the one given.
struct EulerCase {
    Vector3 in;
    Vector3 readBack;
    // GoogleTest finds this by argument-dependent lookup and prints the input angles for a failing
    // case instead of raw bytes.
    friend void PrintTo(const EulerCase& c, std::ostream* os) {
        *os << "(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")";
    }
};

class EulerRoundTrip : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerRoundTrip, ReadsBackTheSameAnglesInZeroTo360) {
    const EulerCase& c = GetParam();
    const Quaternion q = math::Euler(c.in);
    const Vector3 back = math::ToEuler(q);
    ExpectAngles(c.readBack, back, 2e-3f);
    for (int i = 0; i < 3; ++i) {
        // ExpectAngles would accept -30 for 330, so the range needs its own check.
        EXPECT_GE(back[i], 0.0f);
        EXPECT_LT(back[i], 360.0f);
    }
    // Holds even where the triple changes: {90, 30, 20} reads back as {90, 10, 0}, yet both
    // describe the same rotation.
    ExpectSameRotation(q, math::Euler(back));
}

// Negative inputs gain a full turn, so -10 reads back as 350. A pitch of 100 becomes 180 - 100 =
// 80 with yaw and roll both turned by 180. At pitch 90 the roll is subtracted from the yaw, 30 -
// 20 = 10, while at -90 it is added, 30 + 20 = 50; the roll then reads 0.
INSTANTIATE_TEST_SUITE_P(
    Table, EulerRoundTrip,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{45, 135, 270}, {45, 135, 270}}, EulerCase{{-10, -20, -30}, {350, 340, 330}},
                      EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{0, 720, 0}, {0, 0, 0}},
                      EulerCase{{0, -90, 0}, {0, 270, 0}}, EulerCase{{80, 300, 179}, {80, 300, 179}},
                      EulerCase{{-89.5f, 10, 20}, {270.5f, 10, 20}}, EulerCase{{89.9f, 30, 0}, {89.9f, 30, 0}},
                      // Pitch beyond 90 reads back as the equivalent (180 - x, y + 180, z + 180).
                      EulerCase{{100, 0, 0}, {80, 180, 180}}, EulerCase{{180, 0, 0}, {0, 180, 180}},
                      // Straight up or down: the roll folds into the yaw.
                      EulerCase{{90, 30, 0}, {90, 30, 0}}, EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}));

TEST(Math, EulerAppliesZThenXThenY) {
    const Vector3 e(30, 40, 50);
    // In a quaternion product the rightmost factor acts on a vector first, so this spells out Z,
    // then X, then Y.
    const Quaternion expected = math::AngleAxis(e.y, {0, 1, 0}) * math::AngleAxis(e.x, {1, 0, 0}) *
                                math::AngleAxis(e.z, {0, 0, 1});
    ExpectSameRotation(expected, math::Euler(e));
}

TEST(Math, PitchMinus90TurnsDownOntoForwardAndForwardOntoUp) {
    const Quaternion q = math::Euler(-90, 0, 0);
    // Positive pitch tips forward downward, so -90 tips it up and brings down round to forward.
    ExpectVec({0, 0, 1}, q * Vector3(0, -1, 0));
    ExpectVec({0, 1, 0}, q * Vector3(0, 0, 1));
}

TEST(Math, AxisConventionsAreLeftHanded) {
    ExpectVec({1, 0, 0}, math::Euler(0, 90, 0) * Vector3(0, 0, 1));   // yaw right
    ExpectVec({0, -1, 0}, math::Euler(90, 0, 0) * Vector3(0, 0, 1));  // pitch down
    ExpectVec({0, 1, 0}, math::Euler(0, 0, 90) * Vector3(1, 0, 0));   // roll
}

TEST(Math, ReadBackIsAlwaysInZeroTo360) {
    for (int i = 0; i < 2000; ++i) {
        // The uneven steps spread pitch and roll over -360 to 360 and yaw over -540 to 540. For i
        // = 10 they give 373 - 360 = 13, 917 - 540 = 377 and 131 - 360 = -229.
        const Vector3 e(std::fmod(i * 37.3f, 720.0f) - 360.0f, std::fmod(i * 91.7f, 1080.0f) - 540.0f,
                        std::fmod(i * 13.1f, 720.0f) - 360.0f);
        const Vector3 back = math::ToEuler(math::Euler(e));
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(back[k], 0.0f) << e.x << " " << e.y << " " << e.z;
            ASSERT_LT(back[k], 360.0f) << e.x << " " << e.y << " " << e.z;
            // Negative zero passes the >= 0 check, so the sign bit is tested as well.
            ASSERT_FALSE(std::signbit(back[k]));
        }
        ExpectSameRotation(math::Euler(e), math::Euler(back));
    }
}

struct DeltaCase {
    float from, to, delta;
    friend void PrintTo(const DeltaCase& c, std::ostream* os) { *os << c.from << " to " << c.to; }
};
class DeltaAngleTable : public ::testing::TestWithParam<DeltaCase> {};
TEST_P(DeltaAngleTable, WrapsIntoMinus180To180) {
    EXPECT_NEAR(GetParam().delta, math::DeltaAngle(GetParam().from, GetParam().to), 1e-4f);
}
// The range is open at -180 and closed at 180: a half turn comes out as +180 whichever way it was
// asked for, as in 0 to -180. One degree further wraps, 181 - 360 = -179.
INSTANTIATE_TEST_SUITE_P(Table, DeltaAngleTable,
                         ::testing::Values(DeltaCase{0, 10, 10}, DeltaCase{350, 10, 20}, DeltaCase{10, 350, -20},
                                           DeltaCase{0, 180, 180}, DeltaCase{0, -180, 180},
                                           DeltaCase{0, 720, 0}, DeltaCase{0, 540, 180}, DeltaCase{90, -90, 180},
                                           DeltaCase{0, 181, -179}));

TEST(Math, LookRotationTurnsForwardTowardTheDirectionKeepingWorldUp) {
    const Vector3 dir = glm::normalize(Vector3(3, 4, 5));
    const Quaternion q = math::LookRotation(dir);
    ExpectVec(dir, q * Vector3(0, 0, 1));
    const Vector3 right = q * Vector3(1, 0, 0);
    // A sideways axis with no vertical part means the view is not tilted; the next check rules out
    // the upside-down solution, which would also pass this one.
    EXPECT_NEAR(right.y, 0.0f, 1e-5f);  // no roll
    EXPECT_GT((q * Vector3(0, 1, 0)).y, 0.0f);
    EXPECT_GT(right.x, 0.0f);  // +X stays on the right of forward
}

TEST(Math, LookAtTurnsTheTransformTowardTheTarget) {
    Scene scene("look");
    Transform* t = scene.CreateGameObject("eye")->transform();
    t->SetPosition({1, 2, 3});
    // The direction is target minus position, here (4, 0, 0), which is a yaw of 90.
    t->LookAt({5, 2, 3});
    ExpectVec({1, 0, 0}, t->forward());
    ExpectAngles({0, 90, 0}, t->eulerAngles());
    t->LookAt({1, 2, -7});
    ExpectVec({0, 0, -1}, t->forward());
    ExpectAngles({0, 180, 0}, t->eulerAngles());
    t->LookAt({1, 12, 13});  // 45 degrees up
    ExpectVec(glm::normalize(Vector3(0, 1, 1)), t->forward());
    // Positive pitch looks down, so 45 degrees up is -45 and reads back as 315.
    ExpectAngles({315, 0, 0}, t->eulerAngles());
    ExpectVec({1, 0, 0}, t->right());
}

TEST(Math, LookAtItsOwnPositionKeepsTheRotation) {
    Scene scene("look");
    Transform* t = scene.CreateGameObject("eye")->transform();
    t->SetEulerAngles({10, 20, 30});
    // The direction to its own position has zero length and cannot be normalized, so the old
    // rotation has to stay.
    t->LookAt(t->position());
    ExpectAngles({10, 20, 30}, t->eulerAngles());
}

TEST(Math, LookAtStraightUpStillGivesAValidRotation) {
    // Forward is parallel to world up here, so up cannot settle the roll. Only the forward
    // direction and unit length are checked; the roll is left open.
    const Quaternion q = math::LookRotation({0, 1, 0});
    ExpectVec({0, 1, 0}, q * Vector3(0, 0, 1));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

TEST(Math, ScalarHelpers) {
    EXPECT_FLOAT_EQ(math::Repeat(370.0f, 360.0f), 10.0f);
    // Repeat wraps negative values upward into the range, -10 + 360 = 350, unlike fmod, which
    // would keep the sign.
    EXPECT_FLOAT_EQ(math::Repeat(-10.0f, 360.0f), 350.0f);
    // Lerp clamps t = 1.5 to 1 and stops at 4; the unclamped form goes on to 2 + 2 * 1.5 = 5.
    EXPECT_FLOAT_EQ(math::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(math::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(math::InverseLerp(2, 4, 3), 0.5f);
    // Equal ends would mean dividing by zero; the result is defined as 0.
    EXPECT_FLOAT_EQ(math::InverseLerp(2, 2, 3), 0.0f);
    EXPECT_FLOAT_EQ(math::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // Only 1 remains, less than the step of 3, so the result lands on the target without
    // overshooting.
    EXPECT_FLOAT_EQ(math::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    ExpectVec({0, 3, 0}, math::MoveTowards(Vector3(0), Vector3(0, 10, 0), 3.0f));
}

}  // namespace
}  // namespace qf
