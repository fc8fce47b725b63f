// Routines: resumable sequences on C++20 coroutines.
//
//   Routine Blink() {
//     co_await Seconds(1);          // game time
//     co_await RealSeconds(0.5);    // unscaled time, goes on while timeScale is 0
//     co_await NextFrame();
//     co_await Until([&] { return ready; });
//     co_await op;                  // anything with isDone(): scene loads, web requests
//     co_await Child();             // runs Child to its end first
//   }
//
// StartRoutine runs the first segment at once; every later segment resumes in the frame's routine phase,
// never in the frame it suspended in. A routine ends with its owner's disable or destroy, or by handle.
//
// g++ 12 can destroy a temporary twice when a co_await expression inside a loop builds it (a predicate
// lambda with captured shared_ptrs, say). Inside loops, name the awaiter first:
//   WaitAwaiter wait = Until([p] { return p->ready; });
//   co_await wait;
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/object.h"

namespace engine {

class Engine;

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type {
    // Polled by the scheduler; empty means "next frame".
    std::function<bool()> ready;
    // A wait for a time: `ready` holds from then on (Time::time, or Time::unscaledTime when unscaled).
    std::optional<double> readyAt;
    bool readyAtUnscaled = false;
    bool waitsForChild = false;  // the child's own wait says when
    int suspendedFrame = 0;
    std::shared_ptr<bool> done = std::make_shared<bool>(false);

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, nullptr); }
  bool valid() const { return static_cast<bool>(handle_); }

  // `co_await child` inside another routine: the child starts at once and the parent waits for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.valid(); }
  void await_suspend(std::coroutine_handle<promise_type> parent);
  void await_resume() const noexcept {}
};
inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Awaitables. Each suspends at least until the next frame's routine phase.
struct WaitAwaiter {
  std::function<bool()> ready;  // empty: next frame
  std::optional<double> at;     // a time wait: when `ready` will hold
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

WaitAwaiter NextFrame();
WaitAwaiter Seconds(double seconds);      // scaled game time
WaitAwaiter RealSeconds(double seconds);  // unscaled time
WaitAwaiter Until(std::function<bool()> predicate);
WaitAwaiter While(std::function<bool()> predicate);

template <class Op>
concept AsyncOp = requires(const Op& op) {
  { op.isDone() } -> std::convertible_to<bool>;
};
template <AsyncOp Op>
WaitAwaiter WaitFor(std::shared_ptr<Op> op) {
  return Until([op] { return !op || op->isDone(); });
}
template <AsyncOp Op>
WaitAwaiter operator co_await(std::shared_ptr<Op> op) { return WaitFor(std::move(op)); }

// Keeps every running routine of the context and resumes it when its condition holds.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Owner: the component whose disable or destroy stops it; none for an engine-wide routine.
  RoutineHandle Start(Routine routine, ObjectId owner = {});
  void Stop(RoutineHandle handle);
  void StopOwnedBy(ObjectId owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t count() const;
  void Tick();  // the frame's routine phase
  // The unscaled time the next routine wants to resume by (Engine::NextFrameDue): now for one that polls.
  double NextDue(const Engine& engine) const;
  void Clear();

 private:
  struct Entry {
    uint64_t id;
    ObjectId owner;
    bool hasOwner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };
  RoutineHandle Adopt(Routine::Handle handle, ObjectId owner, bool hasOwner);
  void Resume(Entry* e);
  void Collect();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t next_ = 1;
  uint64_t current_ = 0;
  bool hasCurrentOwner_ = false;
  ObjectId currentOwner_;
  int depth_ = 0;
  friend struct Routine::ChildAwaiter;
};

// Engine-wide routine (no owner): stopped only by handle or at shutdown.
RoutineHandle StartGlobalRoutine(Routine routine);
void StopGlobalRoutine(RoutineHandle handle);

}  // namespace engine
