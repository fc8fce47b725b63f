/*
 * Runs coroutines as entries of a scheduler. Start takes the handle out of a Routine and runs it
 * up to its first suspension; the awaiter there stores a wait condition in the promise, and Tick
 * polls that condition in later frames and resumes the routine. A co_awaited child becomes an
 * entry of its own, tied to its parent by a shared done flag. Entries are erased only when no
 * resume or Tick is on the stack, because both hold on to them across routine code.
 */
#include "engine/routine/routine.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// Returning normally sends the coroutine to its final suspend point, so a failed routine counts as
// done and a parent waiting for it goes on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  Routine::promise_type& p = h.promise();
  p.ready = std::move(ready);
  p.readyAt = at;
  p.readyAtUnscaled = unscaled;
  p.waitsForChild = false;
  p.suspendedFrame = Time::frameCount();
}

WaitAwaiter NextFrame() { return WaitAwaiter{}; }

WaitAwaiter Seconds(double seconds) {
  // The end is fixed when the awaiter is built, not when it is awaited. The 1e-9 tolerance absorbs
  // rounding in summed frame times: with an end of 3.0, a clock at 2.9999999995 is enough.
  double end = Time::time() + seconds;
  return WaitAwaiter{[end] { return Time::time() >= end - 1e-9; }, end, false};
}

WaitAwaiter RealSeconds(double seconds) {
  double end = Time::unscaledTime() + seconds;
  return WaitAwaiter{[end] { return Time::unscaledTime() >= end - 1e-9; }, end, true};
}

WaitAwaiter Until(std::function<bool()> predicate) { return WaitAwaiter{std::move(predicate)}; }

WaitAwaiter While(std::function<bool()> predicate) {
  return WaitAwaiter{[p = std::move(predicate)] { return !p(); }};
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  RoutineScheduler& s = Engine::Current().routines();
  Handle h = child.Release();
  std::shared_ptr<bool> done = h.promise().done;
  // The lambda shares ownership of the flag, because the child's promise may be destroyed before
  // the parent polls it.
  parent.promise().ready = [done] { return *done; };
  parent.promise().readyAt.reset();
  parent.promise().waitsForChild = true;
  parent.promise().suspendedFrame = Time::frameCount();
  // Must come last: Adopt runs the child at once, and it may finish here. The parent's wait is
  // already in place by then, and it still resumes no earlier than the next frame.
  s.Adopt(h, s.currentOwner_, s.hasCurrentOwner_);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId owner) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  return Adopt(h, owner, static_cast<bool>(owner));
}

RoutineHandle RoutineScheduler::Adopt(Routine::Handle handle, ObjectId owner, bool hasOwner) {
  auto entry = std::make_unique<Entry>(Entry{next_++, owner, hasOwner, handle});
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  // The id is copied before Resume, which may finish the routine and erase its entry.
  RoutineHandle result{e->id};
  Resume(e);
  return result;
}

void RoutineScheduler::Resume(Entry* e) {
  if (e->stopped || !e->handle) return;
  // Resumes nest when a routine starts another, so the outer routine's values are saved here and
  // put back afterwards. A child started by co_await takes its owner from them.
  uint64_t savedCurrent = current_;
  ObjectId savedOwner = currentOwner_;
  bool savedHas = hasCurrentOwner_;
  current_ = e->id;
  currentOwner_ = e->owner;
  hasCurrentOwner_ = e->hasOwner;
  e->running = true;
  ++depth_;
  e->handle.resume();
  --depth_;
  // `e` stays valid: entries are only erased by Collect at depth 0.
  e->running = false;
  current_ = savedCurrent;
  currentOwner_ = savedOwner;
  hasCurrentOwner_ = savedHas;
  // Also covers a routine stopped during its own segment: Stop only marked it, and its frame is
  // destroyed here, once it has suspended.
  if (e->handle.done() || e->stopped) {
    *e->handle.promise().done = true;
    e->handle.destroy();
    e->handle = nullptr;
    e->stopped = true;
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& p : entries_) {
    if (p->id != handle.id || p->stopped) continue;
    p->stopped = true;
    // Destroying a coroutine that is not suspended is undefined behaviour, so a running one is
    // left to Resume. Otherwise the done flag is set first, while the promise still exists, and
    // releases a waiting parent.
    if (!p->running && p->handle) {
      *p->handle.promise().done = true;
      p->handle.destroy();
      p->handle = nullptr;
    }
  }
}

void RoutineScheduler::StopOwnedBy(ObjectId owner) {
  for (auto& p : entries_) {
    if (!p->hasOwner || !(p->owner == owner) || p->stopped) continue;
    Stop(RoutineHandle{p->id});
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  for (auto& p : entries_)
    if (p->id == handle.id) return !p->stopped;
  return false;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& p) { return !p->stopped; }));
}

void RoutineScheduler::Tick() {
  int frame = Time::frameCount();
  // Holds off Collect in the nested Resume calls, so the indexes below stay valid.
  ++depth_;
  // Routines started during this pass are appended past `n` and wait for the next Tick. Entries
  // are reached by index because such an append may reallocate the vector.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (e->stopped || e->running || !e->handle) continue;
    if (e->hasOwner && !ResolveObject(e->owner)) {
      Stop(RoutineHandle{e->id});
      continue;
    }
    Routine::promise_type& p = e->handle.promise();
    // A routine that suspended in frame 10 is first polled in frame 11, even if its condition
    // already holds.
    if (p.suspendedFrame >= frame) continue;
    bool go = true;
    if (p.ready) {
      try {
        go = p.ready();
      } catch (const std::exception& ex) {
        Log::Error(std::string("Routine wait condition failed: ") + ex.what());
        Stop(RoutineHandle{e->id});
        continue;
      }
    }
    if (!go) continue;
    // The old wait is cleared before resuming, since the next co_await stores a new one that must
    // survive. An empty `ready` means the next frame.
    p.ready = nullptr;
    p.readyAt.reset();
    p.waitsForChild = false;
    Resume(e);
  }
  --depth_;
  Collect();
}

// Takes the earliest end over all timed waits, with scaled ones converted to unscaled time. Ends
// at 12 and 15 give 12, one polling routine gives the current time, and no routines give infinity.
// A parent waiting for a child is skipped, as the child has its own entry.
double RoutineScheduler::NextDue(const Engine& engine) const {
  const double now = engine.time().unscaledTime;
  double due = std::numeric_limits<double>::infinity();
  for (const auto& p : entries_) {
    if (p->stopped || !p->handle) continue;
    const Routine::promise_type& promise = p->handle.promise();
    if (promise.waitsForChild) continue;
    if (!promise.readyAt) return now;  // polls every frame
    due = std::min(due, promise.readyAtUnscaled ? *promise.readyAt : engine.UnscaledTimeOf(*promise.readyAt));
  }
  return due;
}

void RoutineScheduler::Collect() {
  // A stopped entry that is still running or still holds a frame must stay, because Resume uses it
  // after the coroutine returns control.
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& p) { return p->stopped && !p->running && !p->handle; });
}

void RoutineScheduler::Clear() {
  for (auto& p : entries_) {
    if (p->handle) {
      p->handle.destroy();
      p->handle = nullptr;
    }
    p->stopped = true;
  }
  entries_.clear();
}

RoutineHandle StartGlobalRoutine(Routine routine) { return Engine::Current().routines().Start(std::move(routine)); }
void StopGlobalRoutine(RoutineHandle handle) { Engine::Current().routines().Stop(handle); }

}  // namespace engine
