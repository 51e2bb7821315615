/*
 * These tests feed raw pointer, key and text events into the static Input state and check what
 * game code would read in the same frame and the next. Input::BeginFrame marks the frame boundary:
 * it ends press and release edges, pointer movement and typed text, while held buttons and keys
 * carry over. Pointer movement also depends on the Screen size, so the fixture restores both
 * before and after each test.
 */
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include <gtest/gtest.h>

namespace qf {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
    void TearDown() override {
        // Input and Screen are static, so a size changed by a test would otherwise reach tests
        // outside this fixture.
        Input::Reset();
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
};

TEST_F(InputTest, PointerEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::PointerDown(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // A press is an edge only when the button was up before, so repeated down events do not look
    // like new clicks.
    Input::PointerDown(0);  // still held: no second edge
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    Input::BeginFrame();
    Input::PointerUp(0);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, ATapWithinOneFrameShowsBothEdges) {
    Input::BeginFrame();
    Input::PointerDown(0);
    // The edges are kept apart from the held state; if they were derived by comparing held states
    // between frames, a quick tap would be lost.
    Input::PointerUp(0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, ButtonsAreIndependentAndOutOfRangeIsFalse) {
    Input::BeginFrame();
    Input::PointerDown(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A button number beyond the supported ones is ignored when pressed and reads as up, as does a
    // negative one.
    Input::PointerDown(7);
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST_F(InputTest, KeyEdgesLastOneFrame) {
    Input::BeginFrame();
    Input::KeyDown(KeyCode::F5);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F8));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F5));
    EXPECT_TRUE(Input::GetKey(KeyCode::F5));
    // Releasing in the middle of a frame sets the up edge at once, and the next BeginFrame ends
    // it.
    Input::KeyUp(KeyCode::F5);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F5));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::F5));
    EXPECT_FALSE(Input::GetKey(KeyCode::F5));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
    EXPECT_EQ(KeyCode::F12, Input::KeyFromName("F12"));
    // Lower case is accepted here, and a name that is not known gives None.
    EXPECT_EQ(KeyCode::Escape, Input::KeyFromName("escape"));
    EXPECT_EQ(KeyCode::P, Input::KeyFromName("P"));
    EXPECT_EQ(KeyCode::None, Input::KeyFromName("Hyper"));
    for (KeyCode k : {KeyCode::F2, KeyCode::F4, KeyCode::F8, KeyCode::O, KeyCode::Alpha3})
        EXPECT_EQ(k, Input::KeyFromName(Input::KeyName(k)));
}

TEST_F(InputTest, MouseAxesAreThisFramesMovementInReferencePixelsTimesATenth) {
    Input::BeginFrame();
    Input::SetPointerPosition({100, 200});  // the first position is no movement
    EXPECT_FLOAT_EQ(0.0f, Input::GetAxis("Mouse X"));
    // The new frame makes (100, 200) the starting point: (150 - 100) * 0.1 = 5 and (180 - 200) *
    // 0.1 = -2.
    Input::BeginFrame();
    Input::SetPointerPosition({150, 180});
    EXPECT_FLOAT_EQ(5.0f, Input::GetAxis("Mouse X"));
    EXPECT_FLOAT_EQ(-2.0f, Input::GetAxis("Mouse Y"));
    EXPECT_EQ(Vector2(150, 180), Input::mousePosition());
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(0.0f, Input::GetAxis("Mouse X"));  // no movement this frame
    EXPECT_FLOAT_EQ(0.0f, Input::GetAxis("Unknown"));

    // The pointer moves 100 pixels from x = 150, which is 50 at the reference size and so again 5.
    // Without this scaling, drags would feel faster on larger screens.
    Screen::SetSize(1536, 2732);  // twice the reference: the same reference movement is twice the pixels
    Input::SetPointerPosition({250, 180});
    EXPECT_FLOAT_EQ(5.0f, Input::GetAxis("Mouse X"));
}

TEST_F(InputTest, TypedTextIsKeptForOneFrame) {
    Input::BeginFrame();
    Input::AddText("弓");
    Input::AddText("a");
    // Pieces added within one frame are joined in order, and a character of several UTF-8 bytes
    // stays whole.
    EXPECT_EQ("弓a", Input::inputString());
    Input::BeginFrame();
    EXPECT_EQ("", Input::inputString());
}

}  // namespace
}  // namespace qf
