/*
 * Translates SDL events into calls on the engine's input queue. Handle sorts each event by type:
 * keys go through MapKey, mouse and touch positions through ToScreen, and window changes become
 * app events. Mouse and touch feed the same pointer calls, so finger_ and minimized_ carry state
 * between events to keep presses and pauses paired. SetSizes has to supply the real sizes before
 * positions mean anything, as both start at 1 x 1.
 */
#include "engine/sdl/input_map.h"

#include <SDL.h>

namespace engine::sdl {

std::optional<KeyCode> MapKey(int32_t k) {
  // Relies on KeyCode listing its letters in order without gaps, as SDL does: SDLK_c is 2 past
  // SDLK_a, giving A + 2. Digits and function keys below need the same.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    // SDL places keypad 0 after keypad 9, so an offset from SDLK_KP_0 would not work here.
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_1:
      return KeyCode::Keypad1;
    case SDLK_KP_2:
      return KeyCode::Keypad2;
    case SDLK_KP_3:
      return KeyCode::Keypad3;
    case SDLK_KP_4:
      return KeyCode::Keypad4;
    case SDLK_KP_5:
      return KeyCode::Keypad5;
    case SDLK_KP_6:
      return KeyCode::Keypad6;
    case SDLK_KP_7:
      return KeyCode::Keypad7;
    case SDLK_KP_8:
      return KeyCode::Keypad8;
    case SDLK_KP_9:
      return KeyCode::Keypad9;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the Android back key is the back key too
      return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    default:
      return std::nullopt;
  }
}

// Handle takes no sizes from events, so this must be called again after a resize. Sizes of zero or
// less are replaced, which keeps ToScreen from dividing by zero; a missing pixel size means a
// scale of 1.
void InputTranslator::SetSizes(int windowW, int windowH, int pixelW, int pixelH) {
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  pixelW_ = pixelW > 0 ? pixelW : windowW_;
  pixelH_ = pixelH > 0 ? pixelH : windowH_;
}

Vector2 InputTranslator::ToScreen(float x, float y) const {
  // The half unit aims at the middle of a window unit. With a window of 800 x 600 and 1600 x 1200
  // pixels, (0, 0) gives px 1 and py 1, returned as (1, 1199).
  float px = (x + 0.5f) * pixelW_ / windowW_;
  float py = (y + 0.5f) * pixelH_ / windowH_;
  return {px, pixelH_ - py};
}

bool InputTranslator::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      input_.QueueAppEvent(AppEventKind::Quit);
      return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat their key-down; dropping these leaves one press per release. Typed text
      // comes separately through SDL_TEXTINPUT.
      if (e.key.repeat) return true;
      if (auto key = MapKey(e.key.keysym.sym)) input_.QueueKey(*key, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_TEXTINPUT:
      input_.QueueText(e.text.text);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches arrive as finger events too; their mouse echoes would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      input_.QueuePointer(ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)),
                          e.type == SDL_MOUSEBUTTONDOWN);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      input_.QueuePointerMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // SDL gives finger positions as 0..1 of the window, so they are scaled to window units
      // before ToScreen.
      Vector2 at = ToScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_);
      if (e.type == SDL_FINGERDOWN) {
        if (finger_ >= 0) return true;  // only the first touch is a pointer
        finger_ = e.tfinger.fingerId;
        input_.QueuePointer(at, true);
      } else if (e.tfinger.fingerId == finger_) {
        if (e.type == SDL_FINGERUP) {
          input_.QueuePointer(at, false);
          // Frees the pointer for the next new touch. A second finger still down does not take
          // over, since its id never matches -1.
          finger_ = -1;
        } else {
          input_.QueuePointerMove(at);
        }
      }
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          minimized_ = true;
          input_.QueueAppEvent(AppEventKind::Pause, true);
          return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
          // SDL also sends these when a window is maximized or leaves that state, so Pause false
          // is queued only after a minimize.
          if (minimized_) {
            minimized_ = false;
            input_.QueueAppEvent(AppEventKind::Pause, false);
          }
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input_.QueueAppEvent(AppEventKind::Focus, true);
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          input_.QueueAppEvent(AppEventKind::Focus, false);
          return true;
        default:
          return false;
      }
    default:
      return false;
  }
}

}  // namespace engine::sdl
