// The tween service of an engine context: owns every tween, delayed call and sequence, and advances them in
// the frame's tween phase (after routines, before LateUpdate).
//
// Ordering rules:
// - A tween first advances in the tween phase of the frame after the one it was created in, so a delayed
//   call of one frame's length runs on the next frame, and one created by a tween callback waits for the next
//   frame too.
// - Tweens advance in creation order; scaled ones by Time::deltaTime, unscaled ones by
//   Time::unscaledDeltaTime (they go on while the time scale is 0).
// - A killed tween runs no further callback, even when it is killed inside the update pass.
// - Tweens whose target or bound object is gone are dropped without callbacks.
//
// Ids: every tween gets an automatic id counting up from 1; SetId replaces it with the caller's, which
// several tweens may share. Caller ids are best negative so they never meet an automatic one.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/tween_core.h"

namespace engine {

class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a new tween; it advances from the next frame on.
  TweenCore& Add(std::unique_ptr<TweenCore> core);
  // The tween behind a handle; null once it has been cleared away.
  TweenCore* Find(uint64_t serial) const;
  // Moves a new top-level tween into a sequence that has not started; false (with a warning) otherwise.
  bool Adopt(SequenceCore& sequence, uint64_t serial, double at);

  // complete: the final value is applied and onComplete runs first; otherwise nothing more runs.
  void Kill(int id, bool complete = false);
  void Kill(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  void Kill(TweenCore& core, bool complete);
  void Complete(int id);
  void Pause(int id);
  void Play(int id);
  // Waiting for its delay, running or paused.
  bool IsTweening(int id) const;
  bool IsTweening(const Object* target) const;
  // Live top-level tweens (sequence children are not counted).
  size_t count() const;

  // The frame's tween phase.
  void Update();
  // The unscaled time the next tween moves by (Engine::NextFrameDue): now while one runs, the end of the
  // earliest delay while all wait, +infinity without one.
  double NextDue() const;

 private:
  // Defers clearing dead tweens while callbacks may still be on the stack.
  struct Busy {
    explicit Busy(TweenManager& m) : manager(m) { ++manager.busy_; }
    ~Busy();
    TweenManager& manager;
  };
  template <class Pred>
  std::vector<TweenCore*> Matching(Pred pred) const;
  void Collect();
  void Erase(TweenCore* core);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  Engine::HookId wake_ = 0;
  std::unordered_map<uint64_t, std::unique_ptr<TweenCore>> cores_;
  std::vector<TweenCore*> order_;  // top-level tweens by creation
  std::vector<TweenCore*> added_;  // created since the last update began
  int nextId_ = 1;
  int busy_ = 0;
};

// The current context's tween service.
TweenManager& Tweens();

}  // namespace engine
