// SDL events into the game's input state, without a display: buttons, touches, positions from the
// bottom-left in drawable pixels, keys and typed text.
#include "engine/core/Input.h"
#include "engine/platform/SdlInput.h"
#include <cstring>
#include <gtest/gtest.h>

namespace qf {
namespace {

// Hand-built SDL events go in through SdlInput::HandleEvent, and the tests read the result back
// from the static Input queries. Both sides keep state between calls, so the fixture resets both
// before each test and fixes the window size that positions are scaled by. The event builders zero
// the whole event and fill in only the fields a test cares about. Where a test needs a press and a
// later event to fall in different frames, it calls Input::BeginFrame between them.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        SdlInput::Reset();
        SdlInput::SetWindowSize(450, 800, 900, 1600);  // a high-DPI window: 2 pixels per point
    }
    void TearDown() override { Input::Reset(); }

    // Here x and y are in window points from the top-left. A `which` of 0 stands for a real mouse,
    // while SDL_TOUCH_MOUSEID marks an event that SDL derived from a touch.
    static SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // Unlike the mouse, a finger reports x and y as fractions of the window, 0 to 1 from the
    // top-left.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
};

TEST_F(SdlInputTest, MouseButtonsAndPositionsFromTheBottomLeftInPixels) {
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // 100 points are 200 pixels from the left; 50 points are 100 pixels below the top, which is
    // 1500 above the bottom.
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 1600 - 100));

    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 790));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(20, 20));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 225;
    move.motion.y = 400;
    SdlInput::HandleEvent(move);
    EXPECT_EQ(Input::mousePosition(), Vector2(450, 800));

    // The new frame drops the down flags but keeps the held buttons, so button 1, never released,
    // still reads as held below.
    Input::BeginFrame();
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 225, 400));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(1));
}

TEST_F(SdlInputTest, FirstTouchIsButtonZeroAndMouseCopiesOfTouchesAreIgnored) {
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.25 x 900 = 225 across, and (1 - 0.75) x 1600 = 400 up.
    EXPECT_EQ(Input::mousePosition(), Vector2(225, 400));

    // A second finger neither presses nor moves the pointer.
    SdlInput::HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.1f));
    EXPECT_EQ(Input::mousePosition(), Vector2(225, 400));
    // SDL's mouse event made from the touch changes nothing either.
    SdlInput::HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID));
    EXPECT_EQ(Input::mousePosition(), Vector2(225, 400));

    SdlInput::HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    EXPECT_EQ(Input::mousePosition(), Vector2(450, 800));
    Input::BeginFrame();
    // Lifting the second finger must not release button 0, because finger 7, which pressed it, is
    // still down.
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 8, 0.8f, 0.1f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    SdlInput::HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, KeysMapOntoTheGameKeyCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // Two SDL keys share Escape: SDLK_AC_BACK is the back button on Android.
    for (const Case& k : {Case{SDLK_F1, KeyCode::F1}, Case{SDLK_F5, KeyCode::F5}, Case{SDLK_F12, KeyCode::F12},
                          Case{SDLK_ESCAPE, KeyCode::Escape}, Case{SDLK_AC_BACK, KeyCode::Escape},
                          Case{SDLK_p, KeyCode::P}, Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z},
                          Case{SDLK_0, KeyCode::Alpha0}, Case{SDLK_9, KeyCode::Alpha9},
                          Case{SDLK_RETURN, KeyCode::Return}, Case{SDLK_BACKSPACE, KeyCode::Backspace}}) {
        EXPECT_EQ(SdlInput::KeyFromSdl(k.sdl), k.key) << Input::KeyName(k.key);
    }
    EXPECT_EQ(SdlInput::KeyFromSdl(SDLK_CAPSLOCK), KeyCode::None);

    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_F8));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::F8));
    Input::BeginFrame();
    SdlInput::HandleEvent(Key(SDL_KEYDOWN, SDLK_F8, true));  // auto-repeat is no new press
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::F8));
    EXPECT_TRUE(Input::GetKey(KeyCode::F8));
    SdlInput::HandleEvent(Key(SDL_KEYUP, SDLK_F8));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::F8));
}

TEST_F(SdlInputTest, TypedTextReachesInputFields) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // SDL's text field is a fixed array of 32 bytes; this character takes three bytes of UTF-8
    // plus the terminator.
    std::strcpy(e.text.text, "弓");
    SdlInput::HandleEvent(e);
    std::strcpy(e.text.text, "A");
    SdlInput::HandleEvent(e);
    // No BeginFrame came between the two events, so their texts are joined in order of arrival.
    EXPECT_EQ(Input::inputString(), "弓A");
}

}  // namespace
}  // namespace qf
