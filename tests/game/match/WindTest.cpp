/*
 * Checks how a stage's wind force becomes a level, how a level becomes a randomly rolled power,
 * and when a match rolls the wind again. The two plain tests call the static conversions directly,
 * while the fixture tests drive a launched match and read the result back from the player. Random
 * results are judged by sampling thousands of rolls and comparing the extremes or the split. Where
 * only the fact of a roll matters, the player's power is first set to -1, a value outside the
 * level table.
 */
#include "MatchWorld.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qf::test {
namespace {

// Every power of a level is rolled in a few thousand tries, and nothing outside its range.
struct Range {
    int low, high;
};
// The bounds start inverted, so the first roll sets both. Only the smallest and largest values are
// kept.
Range Sampled(const std::function<int()>& roll) {
    Range r{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    for (int i = 0; i < 3000; ++i) {
        const int v = roll();
        r.low = std::min(r.low, v);
        r.high = std::max(r.high, v);
    }
    return r;
}

TEST(WindLevels, EachLevelRollsItsWholeRangeAndNothingElse) {
    struct Case {
        int level;
        int low, high;
    };
    // Levels 2 to 10 start at 3 x level - 5, so level 10 gives 25 to 27; levels 11 to 15 start at
    // 4 x level - 15, so level 15 gives 45 to 47. Outside 2 to 15 there is no wind.
    const Case cases[] = {
        {-3, 0, 0}, {0, 0, 0},    {1, 0, 0},    {2, 1, 3},    {3, 4, 6},    {4, 7, 9},    {5, 10, 12},
        {6, 13, 15}, {7, 16, 18}, {8, 19, 21},  {9, 22, 24},  {10, 25, 27}, {11, 29, 31}, {12, 33, 35},
        {13, 37, 39}, {14, 41, 43}, {15, 45, 47}, {16, 0, 0}, {100, 0, 0},
    };
    Random::Seed(3);
    for (const Case& c : cases) {
        const Range r = Sampled([&] { return GameManager::WindPowerForLevel(c.level); });
        EXPECT_EQ(r.low, c.low) << "level " << c.level;
        EXPECT_EQ(r.high, c.high) << "level " << c.level;
    }
}

TEST(WindLevels, TheStagesWindForceIsTruncatedTowardZero) {
    struct Case {
        float force;
        int level;
    };
    // -2.7 tells truncation (-2) from flooring (-3), and 2.99 tells it from rounding. NaN and
    // infinity need a defined answer because converting them to int is undefined in C++.
    const Case cases[] = {{1.9f, 1}, {2.0f, 2}, {2.99f, 2}, {15.5f, 15}, {16.0f, 16}, {-2.7f, -2},
                          {std::numeric_limits<float>::quiet_NaN(), 0}, {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) EXPECT_EQ(GameManager::WindLevel(c.force), c.level) << c.force;
}

class Wind : public ::testing::Test {
protected:
    Wind() { m.Launch(); }
    MatchWorld m{CurrentTestName()};
};

// The stage's WindForce picks the range of the power handed to the rig.
TEST_F(Wind, TheRigGetsAPowerInTheStagesRange) {
    struct Case {
        float force;
        int low, high;
    };
    // 2.0, 2.5 and 2.99 share one range: the fraction is dropped before the power is chosen.
    const Case cases[] = {{1.9f, 0, 0}, {2.0f, 1, 3}, {2.5f, 1, 3}, {2.99f, 1, 3}, {15.5f, 45, 47}, {16.0f, 0, 0}};
    m.PassTutorial();
    for (const Case& c : cases) {
        m.StartStage(2, StageKind::Arrow, c.force);
        const Range r = Sampled([&] {
            m.gm().GetWind();
            return static_cast<int>(m.player().WindPower);
        });
        EXPECT_EQ(r.low, c.low) << "WindForce " << c.force;
        EXPECT_EQ(r.high, c.high) << "WindForce " << c.force;
    }
}

TEST_F(Wind, TheDirectionIsRolledOnEitherSideWhateverTheStageSays) {
    m.PassTutorial();
    m.StartStage(2, StageKind::Arrow, 0.0f);
    // 180 lies outside both accepted arcs, so a roll that copied the stage's direction would fail
    // below.
    m.gm().NowStageData->WindDirection = 180;
    int left = 0, right = 0;
    for (int i = 0; i < 3000; ++i) {
        m.gm().GetWind();
        const float d = m.player().WindJD;
        ASSERT_EQ(d, std::floor(d));
        const bool inLow = d >= 30 && d < 120;
        const bool inHigh = d >= 240 && d < 300;
        ASSERT_TRUE(inLow || inHigh) << d;
        (inLow ? left : right)++;
    }
    // If all 150 whole angles were equally likely, the narrower arc would get 60 of 150, about
    // 1200 of 3000 rolls.
    EXPECT_GT(left, 1000);
    EXPECT_GT(right, 1000);
    // The wind vector follows the angle: (sin, cos) x power.
    const Player& p = m.player();
    const float rad = p.WindJD * math::kPi / 180.0f;
    EXPECT_NEAR(p.WindVector.x, std::sin(rad) * p.WindPower, 1e-4);
    EXPECT_NEAR(p.WindVector.y, std::cos(rad) * p.WindPower, 1e-4);
}

TEST_F(Wind, AMatchStartRollsTheWind) {
    m.PassTutorial();
    m.player().WindPower = -1;
    m.StartStage(15, StageKind::Arrow, 15.0f);
    EXPECT_GE(m.player().WindPower, 45);
    EXPECT_LE(m.player().WindPower, 47);
}

// After each shot on arrow and animal stages the wind changes while arrows remain, but not after
// the last arrow, not with the lesson on screen and never on time or zombie stages.
TEST_F(Wind, AfterAShotTheWindIsRolledAgainOnlyWhileArrowsRemain) {
    struct Case {
        int type;
        int arrowsLeft;
        bool tutorialShowing;
        bool rolled;
    };
    const Case cases[] = {
        {StageKind::Arrow, 3, false, true},   {StageKind::Arrow, 1, false, true},  {StageKind::Arrow, 0, false, false},
        {StageKind::Animal, 2, false, true},  {StageKind::Arrow, 2, true, false},  {StageKind::Time, 2, false, false},
        {StageKind::Zombie, 2, false, false},
    };
    m.PassTutorial();
    for (const Case& c : cases) {
        m.StartStage(2, c.type, 15.0f);
        m.pve()->NowArrows = c.arrowsLeft;
        if (c.tutorialShowing) {
            m.world.scene().CreateGameObject("Lesson")->AddComponent<UITutorialPanel>();
        }
        // Set after StartStage, which rolls the wind itself and would overwrite the marker.
        m.player().WindPower = -1;
        m.gm().SetTargetListPlay();
        EXPECT_EQ(m.player().WindPower != -1, c.rolled)
            << "type " << c.type << ", arrows " << c.arrowsLeft << ", lesson " << c.tutorialShowing;
        // Removed before the next case, or the time and zombie stages would run with a lesson
        // showing too.
        if (UITutorialPanel* lesson = UITutorialPanel::_inst.get()) m.world.scene().DestroyImmediate(lesson->gameObject());
    }
}

TEST_F(Wind, AHiddenLessonDoesNotStopTheWind) {
    m.PassTutorial();
    m.StartStage(2, StageKind::Arrow, 15.0f);
    // The panel exists but is inactive, so its mere presence must not count as showing.
    m.world.scene().CreateGameObject("Lesson")->AddComponent<UITutorialPanel>()->gameObject()->SetActive(false);
    m.player().WindPower = -1;
    m.gm().SetTargetListPlay();
    EXPECT_NE(m.player().WindPower, -1);
}

}  // namespace
}  // namespace qf::test
