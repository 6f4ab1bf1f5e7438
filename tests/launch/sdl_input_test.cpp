/*
 * Drives the SDL input adapter with hand-made SDL events and checks what a running scene hears.
 * Each event is handed to the adapter first and reaches the scene's listeners in the next frame,
 * where they turn it into a short line of text. The tests compare those lines in order. The
 * adapter lives for a whole test, so fingers left down by one batch are still down in the next.
 */
#include "launch/sdl_input.h"

#include <gtest/gtest.h>

#include "engine/event/event_dispatcher.h"
#include "launch/surface.h"
#include "tests/engine/director_fixture.h"

namespace vz::testing {
namespace {

// What the running scene heard, one line an event.
class SdlInputTest : public DirectorTest {
 protected:
  void SetUp() override {
    DirectorTest::SetUp();
    std::string error;
    // The 200 by 100 size is the base of every expected coordinate below. If opening fails, the
    // test body is skipped but TearDown still runs.
    ASSERT_TRUE(window.open({200, 100, launch::SurfaceKind::Offscreen}, {}, error)) << error;
    auto scene = runScene();
    auto touches = TouchListener::create();
    // The phase is kept as a bare pointer, so pass only string literals, which outlive the
    // listener. Coordinates are cut to whole numbers, not rounded.
    auto record = [this](const char* phase) {
      return [this, phase](const Touches& ts) {
        for (const auto& t : ts)
          heard.push_back(std::string(phase) + " " + std::to_string(t.id) + " " +
                          std::to_string(static_cast<int>(t.location.x)) + "," +
                          std::to_string(static_cast<int>(t.location.y)));
      };
    };
    touches->onBegan = record("began");
    touches->onMoved = record("moved");
    touches->onEnded = record("ended");
    touches->onCancelled = record("cancelled");
    director().eventDispatcher().addTouchListener(touches, scene.get());
    auto keys = KeyboardListener::create();
    keys->onKeyPressed = [this](KeyCode k) { heard.push_back(keyName("pressed", k)); };
    keys->onKeyReleased = [this](KeyCode k) { heard.push_back(keyName("released", k)); };
    director().eventDispatcher().addKeyboardListener(keys, scene.get());
  }
  void TearDown() override {
    window.close();
    DirectorTest::TearDown();
  }
  static std::string keyName(const char* what, KeyCode k) {
    return std::string(what) + (k == KeyCode::Back ? " back" : " other");
  }

  // Feeds the events and runs a frame so they are delivered.
  std::vector<std::string> deliver(std::initializer_list<SDL_Event> events) {
    for (const auto& e : events) input.handle(e);
    // Cleared after the events are handled but before the frame, so a line added during handling
    // would be lost: the tests accept only what the frame delivers.
    heard.clear();
    frame(0.016f);
    return heard;
  }
  static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = 1) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields go in through the member that matches the type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
  // Positions are fractions of the window measured from its top left: 0.5, 0.25 is heard as
  // 100,75.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 5) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
  }

  launch::Surface window;
  // Must stay below the window, which has to exist when this is built; SetUp opens it later.
  launch::SdlInput input{director().eventDispatcher(), window};
  std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(SdlInputTest, TheMouseIsTouchZeroWithYUp) {
  EXPECT_EQ(deliver({mouse(SDL_MOUSEMOTION, 5, 5)}), Heard{});  // hovering is not a touch
  // Y is flipped against the height of 100, so 20 from the top becomes 80.
  EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 10, 20), mouse(SDL_MOUSEMOTION, 30, 40),
                     mouse(SDL_MOUSEBUTTONUP, 30, 90)}),
            (Heard{"began 0 10,80", "moved 0 30,60", "ended 0 30,10"}));
  // Other buttons and the mouse events SDL makes from fingers are not touches.
  EXPECT_EQ(deliver({mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT),
                     mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID),
                     mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID)}),
            Heard{});
}

TEST_F(SdlInputTest, EachFingerIsATouchOfItsOwn) {
  // Finger ids start at 1 because 0 is the mouse: 77 becomes 1 and 78 becomes 2. Lifting 77 frees
  // 1, while 78 stays down for the next steps.
  EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 78, 0, 1),
                     finger(SDL_FINGERMOTION, 78, 0.1f, 1), finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}),
            (Heard{"began 1 100,75", "began 2 0,0", "moved 2 20,0", "ended 1 100,50"}));
  // A new finger takes the lowest free id; fingers made from the mouse are ignored.
  EXPECT_EQ(deliver({finger(SDL_FINGERDOWN, 90, 0, 0),
                     finger(SDL_FINGERDOWN, 1, 0, 0, SDL_MOUSE_TOUCHID)}),
            Heard{"began 1 0,100"});
  // Going to the background cancels what is still down.
  input.cancelAll();
  // Each cancel carries the finger's last position, so 78 reports where it moved to, not where it
  // began.
  EXPECT_EQ(deliver({}), (Heard{"cancelled 1 0,100", "cancelled 2 20,0"}));
  // The cancelled finger is forgotten, so lifting it later is not heard as a second ending.
  EXPECT_EQ(deliver({finger(SDL_FINGERUP, 90, 0, 0)}), Heard{});
}

TEST_F(SdlInputTest, EscapeBackspaceAndTheAndroidBackKeyAreTheBackKey) {
  // The held-down repeat adds no second press, and a release is passed on even without a press
  // before it. The letter key is not heard at all.
  EXPECT_EQ(deliver({key(SDL_KEYDOWN, SDLK_ESCAPE), key(SDL_KEYDOWN, SDLK_ESCAPE, true),
                     key(SDL_KEYUP, SDLK_ESCAPE), key(SDL_KEYUP, SDLK_BACKSPACE),
                     key(SDL_KEYUP, SDLK_AC_BACK), key(SDL_KEYUP, SDLK_a)}),
            (Heard{"pressed back", "released back", "released back", "released back"}));
}

}  // namespace
}  // namespace vz::testing
