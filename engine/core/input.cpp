/*
 * Collects key, pointer, text and application events and turns them into the state that one frame
 * sees. The Queue methods only append; Apply clears the previous frame's edges, replays the queue
 * in order and hands the application events back for the engine to dispatch. The Input functions
 * read the current context's state, hiding printable keys while text is captured.
 */
#include "engine/core/input.h"

#include "engine/core/engine.h"

namespace engine {

namespace {
// Built from the same list as KeyCode, so an enum value is the index of its own name.
constexpr const char* kKeyNames[] = {
#define TG_KEY_NAME(name) #name,
    TG_KEY_CODES(TG_KEY_NAME)
#undef TG_KEY_NAME
};
}  // namespace

const char* KeyName(KeyCode key) {
  auto i = static_cast<size_t>(key);
  return i < static_cast<size_t>(KeyCode::Count) ? kKeyNames[i] : "None";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
  for (size_t i = 0; i < static_cast<size_t>(KeyCode::Count); ++i)
    if (name == kKeyNames[i]) return static_cast<KeyCode>(i);
  return std::nullopt;
}

void InputState::QueueKey(KeyCode key, bool down) {
  Queued q{Queued::Key};
  q.key = key;
  q.down = down;
  queue_.push_back(q);
}

void InputState::QueuePointer(Vector2 screen, bool down) {
  Queued q{down ? Queued::PointerDown : Queued::PointerUp};
  q.pos = screen;
  queue_.push_back(q);
}

void InputState::QueuePointerMove(Vector2 screen) {
  Queued q{Queued::PointerMove};
  q.pos = screen;
  queue_.push_back(q);
}

void InputState::QueueAppEvent(AppEventKind kind, bool value) {
  Queued q{Queued::App};
  q.app = {kind, value};
  queue_.push_back(q);
}

void InputState::QueueText(std::string_view utf8) {
  if (utf8.empty()) return;
  Queued q{Queued::Text};
  q.text = std::string(utf8);
  queue_.push_back(std::move(q));
}

// A claim made in frame 5 sits in capturedNow_, moves to captured_ when frame 6 begins and lapses
// when frame 7 begins, unless it is renewed.
void InputState::CaptureText(bool on) {
  capturedNow_ = on;
  if (!on) captured_ = false;
}

std::vector<InputState::AppEvent> InputState::Apply() {
  captured_ = capturedNow_;
  capturedNow_ = false;
  std::fill(std::begin(down_), std::end(down_), false);
  std::fill(std::begin(up_), std::end(up_), false);
  pointerDown_ = pointerUp_ = false;
  typed_.clear();
  std::vector<AppEvent> apps;
  std::vector<Queued> queue;
  queue.swap(queue_);
  // Kept so that pending() asks for one more frame, in which the edges set here are cleared.
  applied_ = !queue.empty();
  for (const Queued& q : queue) {
    switch (q.kind) {
      case Queued::Key: {
        size_t i = Index(q.key);
        // Only a change makes an edge, so a repeated press is ignored. A press and release queued
        // together set both down_ and up_, so a quick tap between two frames still registers.
        if (q.down && !held_[i]) down_[i] = held_[i] = true;
        if (!q.down && held_[i]) {
          held_[i] = false;
          up_[i] = true;
        }
        break;
      }
      case Queued::PointerDown:
        pointer_ = q.pos;
        pointerPresent_ = true;
        if (!pointerHeld_) pointerDown_ = pointerHeld_ = true;
        break;
      case Queued::PointerUp:
        pointer_ = q.pos;
        if (pointerHeld_) {
          pointerHeld_ = false;
          pointerUp_ = true;
        }
        break;
      case Queued::PointerMove:
        pointer_ = q.pos;
        pointerPresent_ = true;
        break;
      case Queued::App:
        apps.push_back(q.app);
        break;
      case Queued::Text:
        typed_ += q.text;
        break;
    }
  }
  return apps;
}

namespace Input {
static InputState& S() { return Engine::Current().input(); }
static bool Printable(KeyCode k) {
  // Relies on the order of TG_KEY_CODES: a key inserted between A and Keypad9 would count as
  // printable.
  return (k >= KeyCode::A && k <= KeyCode::Keypad9) || k == KeyCode::Space || k == KeyCode::BackQuote;
}
static bool Shortcut(KeyCode k) { return !(Printable(k) && S().textCaptured()); }
bool GetKey(KeyCode key) { return Shortcut(key) && S().key(key); }
bool GetKeyDown(KeyCode key) { return Shortcut(key) && S().keyDown(key); }
bool GetKeyUp(KeyCode key) { return Shortcut(key) && S().keyUp(key); }
const std::string& inputString() { return S().typedText(); }
bool GetMouseButton(int b) { return b == 0 && S().pointerHeld(); }
bool GetMouseButtonDown(int b) { return b == 0 && S().pointerDown(); }
bool GetMouseButtonUp(int b) { return b == 0 && S().pointerUp(); }
Vector2 mousePosition() { return S().pointerPosition(); }
// The frame of the release still counts one touch, so that its end can be seen.
int touchCount() { return S().pointerHeld() || S().pointerUp() ? 1 : 0; }
bool GetBackKeyDown() { return S().keyDown(KeyCode::Escape); }
}  // namespace Input

}  // namespace engine
