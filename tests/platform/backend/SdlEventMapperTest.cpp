/*
 * Feeds hand-built SDL events to SdlEventMapper and reads the outcome from the Input system and
 * the engine. Mouse and finger events come out as pointer events in output pixels, key events as
 * the back key, and a quit event as a quit request on the engine. The fixture registers Input with
 * a harness engine and gives the mapper its two sizes before a test sends anything.
 */
#include "platform/backend/sdl/SdlEventMapper.h"
#include "platform/ui/Input.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Calls the mapper directly rather than going through SDL's event queue. The static builders fill
// in just the fields that these tests depend on.
class SdlEventMapperTest : public ::testing::Test {
 protected:
  SdlEventMapperTest() : input(harness.engine().addSystem(std::make_unique<Input>())) {
    // Window size first, then output size. Their ratio scales mouse positions, so (100, 200) in
    // the window becomes (200, 400) in output pixels.
    mapper.setSizes(540, 960, 1080, 1920);  // a display of density 2
  }

  void send(const SDL_Event& event) { mapper.handle(event, &input, harness.engine()); }

  // An ordinary mouse uses which = 0. SDL puts SDL_TOUCH_MOUSEID there when it makes up a mouse
  // event from a touch.
  static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // SDL gives finger positions as fractions of the window, not as pixels, so these scale by the
  // whole output size.
  static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // A non-zero repeat marks the key events that SDL sends while a key stays down.
  static SDL_Event key(SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }

  // Must stay above input: the constructor binds that reference to a system that this harness's
  // engine owns, and members are initialized in the order of their declaration.
  test::EngineHarness harness;
  Input& input;
  SdlEventMapper mapper;
};

TEST_F(SdlEventMapperTest, MouseBecomesPointerZeroInOutputPixels) {
  send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 110;
  move.motion.y = 190;
  send(move);
  send(mouseButton(SDL_MOUSEBUTTONUP, 110, 190));
  const auto& events = input.pointerEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].phase, PointerPhase::Down);
  EXPECT_EQ(events[0].pointerId, Input::kMousePointer);
  EXPECT_TRUE(events[0].primary);
  EXPECT_EQ(events[0].position, (Vec2{200, 400}));
  EXPECT_EQ(events[1].phase, PointerPhase::Move);
  EXPECT_EQ(events[1].position, (Vec2{220, 380}));
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
}

TEST_F(SdlEventMapperTest, FingersGetTheirOwnIdsAndTheMouseCopiesOfTouchesAreDropped) {
  send(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.25f));
  send(mouseButton(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID));
  send(finger(SDL_FINGERDOWN, 7002, 0.1f, 0.1f));
  send(finger(SDL_FINGERUP, 7001, 0.5f, 0.3f));
  const auto& events = input.pointerEvents();
  // Four events went in; the mouse press carrying the touch id is missing, or that tap would count
  // twice.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].pointerId, 1);
  // 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
  EXPECT_EQ(events[0].position, (Vec2{540, 480}));
  EXPECT_TRUE(events[0].primary);
  EXPECT_EQ(events[1].pointerId, 2);
  EXPECT_FALSE(events[1].primary);
  EXPECT_EQ(events[2].pointerId, 1);
  EXPECT_EQ(events[2].phase, PointerPhase::Up);
  // The freed finger slot is used again.
  send(finger(SDL_FINGERDOWN, 7003, 0.5f, 0.5f));
  // Finger 7002 is still down and holds id 2, so the newcomer takes id 1, freed by 7001, rather
  // than a new id 3.
  EXPECT_EQ(input.pointerEvents().back().pointerId, 1);
}

TEST_F(SdlEventMapperTest, EscapeAndTheAndroidBackKeyAreTheBackKeyAndClosingQuits) {
  send(key(SDL_SCANCODE_SPACE));
  EXPECT_FALSE(input.backKeyDown());
  send(key(SDL_SCANCODE_ESCAPE, 1));  // held down: not a new press
  EXPECT_FALSE(input.backKeyDown());
  send(key(SDL_SCANCODE_AC_BACK));
  EXPECT_TRUE(input.backKeyDown());
  harness.step();
  send(key(SDL_SCANCODE_ESCAPE));
  EXPECT_TRUE(input.backKeyDown());

  // Checked before the quit event, which shows that the back keys sent so far did not ask the
  // engine to quit.
  EXPECT_FALSE(harness.engine().quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  send(quit);
  EXPECT_TRUE(harness.engine().quitRequested());
}

}  // namespace
}  // namespace qv
