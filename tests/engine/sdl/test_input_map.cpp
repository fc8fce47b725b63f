// The backend's own events are built by hand here, so this test includes SDL like the backend does.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/sdl/input_map.h"

using namespace engine;

namespace {

// SDL_Event is a union, so only the member that matches the type may be filled: motion events go
// through `motion`, and whatever else is passed goes through `button` as the left button. `which`
// names the mouse; a test passes SDL_TOUCH_MOUSEID to imitate the event SDL makes up from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not as window
// units like the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

TEST(InputTranslator, PointersArriveInScreenPixelsFromTheBottomLeft) {
  InputState input;
  sdl::InputTranslator t(input);
  t.SetSizes(540, 960, 1080, 1920);  // a high-density output: two pixels a window unit
  // Window unit 0 has its centre at 0.5, which is output pixel 1 at two pixels a unit; y is then
  // counted from the bottom, 1920 - 1 = 1919.
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0));
  input.Apply();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), (Vector2{1, 1919}));  // the top-left corner, pixel centre
  // The move and the release reach the same Apply. The expected place is 269.5 * 2 = 539 across
  // and 1920 - 479.5 * 2 = 961 up.
  t.Handle(Mouse(SDL_MOUSEMOTION, 269, 479));
  t.Handle(Mouse(SDL_MOUSEBUTTONUP, 269, 479));
  input.Apply();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), (Vector2{539, 961}));
}

TEST(InputTranslator, TheFirstTouchIsThePointerAndItsMouseEchoIsIgnored) {
  InputState input;
  sdl::InputTranslator t(input);
  t.SetSizes(100, 200, 100, 200);
  // A quarter of the way down 200 rows is row 50, whose centre lies 200 - 50.5 = 149.5 from the
  // bottom.
  t.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  t.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_TOUCH_MOUSEID));
  t.Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger: not a pointer
  input.Apply();
  EXPECT_TRUE(input.pointerHeld());
  EXPECT_NEAR(input.pointerPosition().y, 149.5f, 1e-3f);
  // Lifting the second finger must not release a pointer that finger 7 still holds.
  t.Handle(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  input.Apply();
  EXPECT_TRUE(input.pointerHeld());
  t.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  t.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  input.Apply();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_NEAR(input.pointerPosition().y, 99.5f, 1e-3f);
}

TEST(InputTranslator, BackKeysWindowStatesAndClosingBecomeEngineEvents) {
  InputState input;
  sdl::InputTranslator t(input);
  t.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK));
  input.Apply();
  EXPECT_TRUE(input.keyDown(KeyCode::Escape));
  // Both keys map to Escape, so the first is released before the other goes down; the second check
  // is then about a fresh press.
  t.Handle(Key(SDL_KEYUP, SDLK_AC_BACK));
  t.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
  input.Apply();
  EXPECT_TRUE(input.keyDown(KeyCode::Escape));

  t.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
  t.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  t.Handle(Window(SDL_WINDOWEVENT_RESTORED));
  t.Handle(Window(SDL_WINDOWEVENT_RESTORED));  // restored twice, resumed once
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  t.Handle(quit);
  std::vector<InputState::AppEvent> events = input.Apply();
  // Five events went in and four come out, in the order they were handled. The count is asserted
  // because the lines below index the vector.
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(events[0].kind == AppEventKind::Pause && events[0].value);
  EXPECT_TRUE(events[1].kind == AppEventKind::Focus && !events[1].value);
  EXPECT_TRUE(events[2].kind == AppEventKind::Pause && !events[2].value);
  EXPECT_EQ(events[3].kind, AppEventKind::Quit);

  EXPECT_EQ(sdl::MapKey(SDLK_q), KeyCode::Q);
  EXPECT_EQ(sdl::MapKey(SDLK_7), KeyCode::Alpha7);
  EXPECT_EQ(sdl::MapKey(SDLK_F12), KeyCode::F12);
  // A key with no engine counterpart gives a result that tests false, not some default key.
  EXPECT_FALSE(sdl::MapKey(SDLK_CAPSLOCK));
}

}  // namespace
