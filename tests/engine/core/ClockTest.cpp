/*
 * These tests pin down the text form and calendar arithmetic of DateTime and the switch between
 * real and fake time in Clock. Two parameterized suites feed tables of text to DateTime::Parse,
 * one expecting an exact round trip and the other a refusal. The Clock test changes process-wide
 * state, so its fixture hands the clock back afterwards.
 */
#include "engine/core/Clock.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class ClockTest : public ::testing::Test {
protected:
    // Runs even when an assertion ends the test early, so a frozen clock cannot leak into later
    // tests.
    void TearDown() override { Clock::Release(); }
};

class DateTimeRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTimeRoundTrip, ParseThenFormatGivesTheSameText) {
    const auto dt = DateTime::Parse(GetParam());
    ASSERT_TRUE(dt.has_value()) << GetParam();
    EXPECT_EQ(GetParam(), dt->ToString());
    EXPECT_EQ(*dt, DateTime::Parse(dt->ToString()));
}

// The table sits on the edges: one second before the Unix epoch, leap days, the first second past
// a signed 32-bit time (2038), and the day after 28 February 2100, which is no leap year although
// 2000 was.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeRoundTrip,
                         ::testing::Values("1970-01-01 00:00:00", "1969-12-31 23:59:59", "2024-02-29 23:59:59",
                                           "2000-02-29 12:00:01", "2025-12-31 23:59:59", "2038-01-19 03:14:08",
                                           "2100-03-01 00:00:59", "0001-01-01 00:00:00"));

class DateTimeRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(DateTimeRejects, BadText) { EXPECT_FALSE(DateTime::Parse(GetParam()).has_value()) << GetParam(); }

// Covers wrong ranges, days the month does not have, wrong separators, missing digits, and stray
// spaces at either end. Parsing must match the whole text, not just a valid beginning.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeRejects,
                         ::testing::Values("", "2024", "2024-13-01 00:00:00", "2024-00-10 00:00:00",
                                           "2024-02-30 10:00:00", "2023-02-29 00:00:00", "2100-02-29 00:00:00",
                                           "2024-04-31 00:00:00", "2024-01-01 24:00:00", "2024-01-01 12:60:00",
                                           "2024-01-01 12:00:60", "2024/01/01 00:00:00", "2024-01-01T00:00:00",
                                           "2024-01-01 00:00", "2024-1-01 00:00:00", " 2024-01-01 00:00:00",
                                           "2024-01-01 00:00:00 ", "2024-01-01 00:00:0x", "abcd-ef-gh ij:kl:mn",
                                           "2024-01-01 -1:00:00", "2024-01-01  0:00:00"));

TEST(DateTime, ADateAloneIsMidnight) {
    const auto dt = DateTime::Parse("2024-03-05");
    ASSERT_TRUE(dt.has_value());
    EXPECT_EQ("2024-03-05 00:00:00", dt->ToString());
}

TEST(DateTime, PartsAndCalendarArithmetic) {
    const DateTime dt = DateTime::FromParts(2024, 2, 28, 22, 30, 15);
    EXPECT_EQ(2024, dt.year());
    EXPECT_EQ(2, dt.month());
    EXPECT_EQ(28, dt.day());
    EXPECT_EQ(22, dt.hour());
    EXPECT_EQ(30, dt.minute());
    EXPECT_EQ(15, dt.second());
    EXPECT_EQ("2024-02-29 22:30:15", dt.AddDays(1).ToString());
    // 28 February plus a day is the leap day at 22:30:15; Date() cuts it to midnight and the next
    // day is 1 March.
    EXPECT_EQ("2024-03-01 00:00:00", dt.AddDays(1).Date().AddDays(1).ToString());
    EXPECT_EQ("2024-02-28 22:31:00", dt.AddSeconds(45).ToString());
    EXPECT_EQ(1, DateTime::FromParts(2024, 1, 1).dayOfWeek());    // a Monday
    EXPECT_EQ(3, DateTime::FromParts(1969, 12, 31).dayOfWeek());  // a Wednesday
    // 13:00 on this day lies 11 hours before the epoch, so cutting to the day must round down;
    // rounding toward zero would give 1970-01-01.
    EXPECT_EQ("1969-12-31 00:00:00", DateTime::FromParts(1969, 12, 31, 13).Date().ToString());
    EXPECT_LT(dt, dt.AddSeconds(1));
}

TEST_F(ClockTest, SetFreezesAndAdvanceMovesTheClock) {
    const DateTime start = *DateTime::Parse("2024-05-01 23:59:30");
    Clock::Set(start);
    EXPECT_TRUE(Clock::isFake());
    EXPECT_EQ(start, Clock::Now());
    // Read twice on purpose: a set clock does not move by itself.
    EXPECT_EQ(start, Clock::Now());
    Clock::Advance(45);
    EXPECT_EQ("2024-05-02 00:00:15", Clock::Now().ToString());
    // Negative steps are allowed. From 23:59:30, 45 seconds cross midnight to 00:00:15, and 15
    // back land exactly on midnight.
    Clock::Advance(-15);
    EXPECT_EQ("2024-05-02 00:00:00", Clock::Now().ToString());
    Clock::Release();
    EXPECT_FALSE(Clock::isFake());
    EXPECT_GT(Clock::Now().year(), 2020);
}

}  // namespace
}  // namespace qf
