/*
 * Moves a tween to a moment on its own clock and applies the value found there. Goto waits out the
 * delay, captures the start, works out the pass and the progress in it, and hands both to the
 * virtual Render. A sequence's Render calls Goto on its children, so nested timelines take the
 * same path. Setters and callbacks may kill the tween or its target, so Goto asks Stopped again
 * before it goes on.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times summed over a tween's length land a hair short of it; a tween of 0.3 s stepped by 18 frames of
// 1/60 s ends on the 18th.
constexpr double kEpsilon = 1e-9;

bool Lost(ObjectId id) {
  return id && !ResolveObject(id);
}
}  // namespace

bool TweenCore::Live() const {
  if (!alive() || Lost(target)) return false;
  for (ObjectId b : bindings)
    if (Lost(b)) return false;
  return !parent || parent->Live();
}

int64_t TweenCore::loopCount() const {
  if (forcedLoops_ >= 0) return forcedLoops_;
  if (loops < 0) return parent ? 1 : -1;
  return std::max(1, loops);
}

double TweenCore::FullDuration() const {
  int64_t n = std::max<int64_t>(1, loopCount());
  return std::max(0.0, delay) + std::max(0.0, duration) * static_cast<double>(n);
}

float TweenCore::EaseAt(double t) const {
  float f = static_cast<float>(t);
  return curve ? curve->Evaluate(f) : Evaluate(ease, f);
}

// Asks what Live asks but leaves a mark: a core whose own target or binding is gone becomes
// killed, and Rewind does not undo that.
bool TweenCore::Stopped() {
  if (!alive()) return true;
  if (parent && parent->Stopped()) return true;
  bool lost = Lost(target);
  for (ObjectId b : bindings) lost = lost || Lost(b);
  if (lost) killed = true;
  return lost;
}

void TweenCore::Goto(double time) {
  if (Stopped()) return;
  elapsed = time;
  if (!started) {
    if (time + kEpsilon < delay) return;
    started = true;
    if (!captured) {
      captured = true;
      Capture();
    }
    if (onStart) {
      onStart();
      if (Stopped()) return;
    }
  }

  double local = std::max(0.0, time - std::max(0.0, delay));
  int64_t count = loopCount();
  int64_t loop = 0;
  double t = 1;
  bool done = false;
  if (duration <= 0) {
    done = count >= 0;
    loop = done ? count - 1 : 0;
  } else if (count >= 0 && local + kEpsilon >= duration * static_cast<double>(count)) {
    done = true;
    loop = count - 1;
  } else {
    // With a duration of 0.5 and local at 1.2, 2.4 passes have gone by: loop is 2 and t is 0.4.
    loop = static_cast<int64_t>(std::floor(local / duration));
    t = std::clamp(local / duration - static_cast<double>(loop), 0.0, 1.0);
  }
  currentLoop_ = loop;

  Render(loop, t);
  if (Stopped()) return;
  if (onUpdate) {
    onUpdate();
    if (Stopped()) return;
  }
  if (done) {
    // Set before the callback, so a completing Kill from inside onComplete finds the core over and
    // does not run it again.
    completed = true;
    if (onComplete) onComplete();
  }
}

void TweenCore::Complete() {
  if (Stopped()) return;
  if (loopCount() < 0) forcedLoops_ = currentLoop_ + 1;
  Goto(FullDuration());
}

void TweenCore::Rewind() {
  started = false;
  completed = false;
  elapsed = 0;
  currentLoop_ = 0;
}

void SequenceCore::Insert(double at, TweenCore* child) {
  at = std::max(0.0, at);
  auto pos = std::upper_bound(entries_.begin(), entries_.end(), at,
                              [](double t, const Entry& e) { return t < e.at; });
  entries_.insert(pos, Entry{at, child});
  lastInsert_ = at;
  duration = std::max(duration, at + child->FullDuration());
}

void SequenceCore::Rewind() {
  TweenCore::Rewind();
  lastLoop_ = 0;
  for (const Entry& e : entries_) e.core->Rewind();
}

void SequenceCore::Render(int64_t loop, double t) {
  // For a 1 s pass last driven to 0.9 and now at 1.2, the children are first driven to 1 so their
  // ends and callbacks are not skipped, then rewound and driven to 0.2.
  if (loop != lastLoop_) {
    DriveTo(duration);  // the rest of the pass that was running
    if (Stopped()) return;
    for (const Entry& e : entries_) e.core->Rewind();
    lastLoop_ = loop;
  }
  DriveTo(t * duration);
}

void SequenceCore::DriveTo(double time) {
  for (const Entry& e : entries_) {
    TweenCore* child = e.core;
    if (!child->alive()) continue;
    double rel = time - e.at;
    if (rel < 0) {
      if (!child->started) continue;
      rel = 0;
    }
    child->Goto(std::min(rel, child->FullDuration()));
    if (Stopped()) return;
  }
}

}  // namespace engine
