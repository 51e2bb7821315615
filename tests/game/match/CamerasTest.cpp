/*
 * Starts zombie and other stages in a test match and checks where the main and aim cameras stand,
 * how they are turned and when they are shown. The fixture launches the match and passes the
 * tutorial before a test body runs, so the stages are ordinary ones. The tests disturb the cameras
 * first, let a stage start, passing frames or the end of a shot act on them, and then compare with
 * fixed positions.
 */
#include "MatchWorld.h"
#include <gtest/gtest.h>

namespace qf::test {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3) << what;
}

// The angle between two rotations, in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // The dot product of two unit quaternions is the cosine of half the angle, hence the factor 2:
    // a dot of 0.7071 gives 45 and so 90 degrees. The absolute value is needed because q and -q
    // are the same rotation, and the min keeps a rounding error above 1 from turning acos into
    // NaN.
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(a, b)))));
}

class Cameras : public ::testing::Test {
protected:
    Cameras() {
        m.Launch();
        m.PassTutorial();
    }
    Camera& main() { return *m.gm().MainCamera; }
    Camera& aim() { return *m.gm().AimCamera; }
    Camera& effect() { return *m.gm().AimCameraEffect; }
    MatchWorld m{CurrentTestName()};
};

TEST_F(Cameras, ArrowTimeAndAnimalStagesPutTheCamerasAtTheEye) {
    for (int type : {StageKind::Arrow, StageKind::Time, StageKind::Animal}) {
        // These values differ from the expected ones, so the checks pass only if the stage start
        // writes the cameras itself. They also wipe out what the previous kind left behind.
        main().transform()->SetLocalPosition(Vector3(5, 5, 5));
        main().transform()->SetLocalEulerAngles(Vector3(10, 20, 0));
        aim().transform()->SetLocalPosition(Vector3(1, 2, 3));
        main().gameObject()->SetActive(false);
        m.StartStage(2, type, 0.0f);
        EXPECT_TRUE(main().gameObject()->activeSelf()) << type;
        ExpectNear(main().transform()->localPosition(), Vector3(0, 6.8f, 0), "main camera");
        EXPECT_LT(AngleBetween(main().transform()->localRotation(), Quaternion(1, 0, 0, 0)), 1e-3f);
        ExpectNear(aim().transform()->localPosition(), Vector3(0, 0, 0.5f), "aim camera");
        // A full-width sensor; its height is left as it was.
        EXPECT_EQ(main().sensorSize, Vector2(36, 24));
        EXPECT_FALSE(m.player().enabled());
        EXPECT_TRUE(m.pve()->TimePause);
        m.pve()->GameEnd("FINISH");
    }
}

TEST_F(Cameras, AZombieStageOpensDownTheStreetAndSwingsBack) {
    m.StartStage(5);
    ExpectNear(main().transform()->position(), Vector3(0, 1.1f, 133.5f), "main camera at the start");
    EXPECT_NEAR(AngleBetween(main().transform()->rotation(), math::Euler(-20, 0, 0)), 0.0f, 1e-2f);
    ExpectNear(aim().transform()->position(), Vector3(0, 6.8f, 100.5f), "aim camera at the start");
    // Nothing moves during the first 1.5 s.
    m.Run(1.4f);
    ExpectNear(main().transform()->position(), Vector3(0, 1.1f, 133.5f), "main camera after 1.4 s");
    m.Run(1.6f);
    // At 3.0 s the swing is under way, so z must lie between its start at 133.5 and its end at 0.
    // The wide bounds leave the easing free.
    const float z = main().transform()->position().z;
    EXPECT_GT(z, 0.5f);
    EXPECT_LT(z, 133.0f);
    m.Run(1.6f);
    ExpectNear(main().transform()->position(), Vector3(0, 6.8f, 0), "main camera at the end");
    EXPECT_LT(AngleBetween(main().transform()->rotation(), Quaternion(1, 0, 0, 0)), 0.05f);
    ExpectNear(aim().transform()->position(), Vector3(0, 6.8f, 0.5f), "aim camera at the end");
    EXPECT_TRUE(m.player().enabled());
    EXPECT_FALSE(m.pve()->TimePause);
}

TEST_F(Cameras, TheAimOverlayFollowsTheAimCameraWhileTheRigIsOn) {
    effect().lensShift = Vector2(0.3f, 0.3f);
    m.StartStage(2, StageKind::Arrow, 0.0f);
    EXPECT_EQ(effect().lensShift, Vector2(0));
    aim().lensShift = Vector2(0.2f, -0.1f);
    m.Frame();
    EXPECT_EQ(effect().lensShift, Vector2(0));  // the rig is still off
    m.player().SetEnabled(true);
    m.Frame();
    EXPECT_EQ(effect().lensShift, Vector2(0.2f, -0.1f));
}

TEST_F(Cameras, TheEndOfAShotShowsTheCamerasAgain) {
    m.StartStage(2, StageKind::Arrow, 0.0f);
    main().gameObject()->SetActive(false);
    aim().gameObject()->SetActive(false);
    m.gm().SetTargetListPlay();
    EXPECT_TRUE(main().gameObject()->activeSelf());
    EXPECT_TRUE(aim().gameObject()->activeSelf());
}

}  // namespace
}  // namespace qf::test
