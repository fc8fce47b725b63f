// Keyboard, the first pointer, and application events, applied at the start of each frame.
//
// Screen coordinates are pixels with the origin at the bottom-left of the window, y up.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {

#define TG_KEY_CODES(X)                                                                               \
  X(None) X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R)  \
  X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z) X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4)          \
  X(Alpha5) X(Alpha6) X(Alpha7) X(Alpha8) X(Alpha9) X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3)      \
  X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7) X(Keypad8) X(Keypad9) X(Escape) X(Return) X(Space)     \
  X(Backspace) X(Tab) X(Delete) X(LeftArrow) X(RightArrow) X(UpArrow) X(DownArrow) X(F1) X(F2) X(F3) \
  X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) X(LeftShift) X(RightShift)               \
  X(LeftControl) X(RightControl) X(BackQuote)

enum class KeyCode {
#define TG_KEY_ENUM(name) name,
  TG_KEY_CODES(TG_KEY_ENUM)
#undef TG_KEY_ENUM
      Count
};
const char* KeyName(KeyCode key);
std::optional<KeyCode> KeyFromName(std::string_view name);

enum class AppEventKind { Pause, Focus, Quit };

class InputState {
 public:
  // Called by the backend (or a test) at any time; applied at the next frame's input phase.
  void QueueKey(KeyCode key, bool down);
  void QueuePointer(Vector2 screen, bool down);
  void QueuePointerMove(Vector2 screen);
  void QueueAppEvent(AppEventKind kind, bool value = false);
  // Text the keyboard typed (UTF-8), apart from the keys that made it.
  void QueueText(std::string_view utf8);

  // The frame's input phase: clears last frame's edges and applies what was queued.
  struct AppEvent {
    AppEventKind kind;
    bool value;
  };
  std::vector<AppEvent> Apply();
  // Input is queued, or the last frame applied some: its edges clear in the next frame.
  bool pending() const { return !queue_.empty() || applied_; }

  bool key(KeyCode k) const { return held_[Index(k)]; }
  bool keyDown(KeyCode k) const { return down_[Index(k)]; }
  bool keyUp(KeyCode k) const { return up_[Index(k)]; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  Vector2 pointerPosition() const { return pointer_; }
  bool pointerPresent() const { return pointerPresent_; }
  // The text typed in this frame.
  const std::string& typedText() const { return typed_; }
  // A focused text field takes the printable keys as text, so they are nobody's shortcut meanwhile. A
  // field claims them each frame it types (they stay claimed through the next frame, whatever the order
  // of updates) and gives them back at once when it loses the focus.
  void CaptureText(bool on);
  bool textCaptured() const { return captured_ || capturedNow_; }

 private:
  static size_t Index(KeyCode k) { return static_cast<size_t>(k); }
  struct Queued {
    enum Kind { Key, PointerDown, PointerUp, PointerMove, App, Text } kind;
    KeyCode key = KeyCode::None;
    bool down = false;
    Vector2 pos;
    AppEvent app{AppEventKind::Pause, false};
    std::string text;
  };
  std::vector<Queued> queue_;
  bool applied_ = false;
  bool held_[static_cast<size_t>(KeyCode::Count)] = {};
  bool down_[static_cast<size_t>(KeyCode::Count)] = {};
  bool up_[static_cast<size_t>(KeyCode::Count)] = {};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false, pointerPresent_ = false;
  Vector2 pointer_;
  std::string typed_;
  bool captured_ = false, capturedNow_ = false;
};

// Unity-style reads of the current context's input. While a text field types, the printable keys
// (letters, digits, space, the back quote) read as not pressed.
namespace Input {
bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
// Button 0 is the first pointer (the mouse's left button or the first touch).
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
int touchCount();
// The back key: Escape on desktop, the Android back button.
bool GetBackKeyDown();
// The text typed in this frame (UTF-8; empty when none).
const std::string& inputString();
}  // namespace Input

}  // namespace engine
