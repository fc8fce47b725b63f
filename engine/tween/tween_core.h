// The state behind the tween handles (tween.h): one TweenCore per tween, delayed call or sequence, owned by
// the context's TweenManager. Game code talks to the handles, not to these.
//
// Time model: a core moves to a time since its creation (its delay included). Before the delay nothing
// happens; at the first time past it the start value is captured and onStart runs; each move applies the
// eased value, then onUpdate; the move that reaches the end applies the final value and then runs onComplete.
// A core whose target (or a bound object) is gone, or that was killed, runs nothing more.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

// restart: every pass runs start to end. yoyo: every second pass runs back (on the same curve). incremental:
// every pass starts where the last one ended.
enum class LoopType { restart, yoyo, incremental };

// How a value type is interpolated (t may leave 0..1 on overshooting eases and incremental loops) and offset
// (relative tweens). Specialise it for a type without + - and * float.
template <class T>
struct TweenValue {
  static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
  static T Add(const T& a, const T& b) { return a + b; }
};
template <>
struct TweenValue<Color> {
  static Color Lerp(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
  static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};

class SequenceCore;

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Settings, written by the handles before the first update.
  uint64_t serial = 0;             // the handle's key, never reused
  int id = 0;                      // automatic, or the caller's (SetId); several tweens may share one
  ObjectId target;                 // what it animates: Kill(target) finds it, its death drops it
  std::vector<ObjectId> bindings;  // further objects whose death drops the tween
  double delay = 0;
  double duration = 0;
  Ease ease = kDefaultEase;
  std::optional<AnimationCurve> curve;  // replaces `ease` when set
  bool unscaled = false;
  int loops = 1;  // < 0: forever
  LoopType loopType = LoopType::restart;
  bool relative = false;
  bool paused = false;
  std::function<void()> onStart, onUpdate, onComplete;

  // State.
  SequenceCore* parent = nullptr;
  int createdFrame = 0;
  double elapsed = 0;
  bool started = false;
  bool captured = false;
  bool killed = false;
  bool completed = false;

  bool alive() const { return !killed && !completed; }
  // Alive, its targets alive and so is every sequence it sits in.
  bool Live() const;
  // -1 forever; a tween inside a sequence plays a forever loop once.
  int64_t loopCount() const;
  // Delay plus every pass (one pass when looping forever).
  double FullDuration() const;

  void Goto(double time);
  // Final value and onComplete now; a tween looping forever ends with its current pass.
  void Complete();
  // Back to before its start (for a restarting sequence); captured start values stay.
  virtual void Rewind();
  virtual SequenceCore* AsSequence() { return nullptr; }

 protected:
  virtual void Capture() {}
  // t: progress within pass `loop`, 0..1.
  virtual void Render(int64_t /*loop*/, double /*t*/) {}
  float EaseAt(double t) const;
  // Over, or its target is gone (then it is killed without a word).
  bool Stopped();

  int64_t currentLoop_ = 0;
  int64_t forcedLoops_ = -1;  // set by Complete on a forever loop
};

template <class T>
class ValueCore final : public TweenCore {
 public:
  std::function<T()> get;  // read at the start unless `from` is set
  std::function<void(const T&)> set;
  std::optional<T> from;
  T to{};

 protected:
  void Capture() override {
    start_ = from ? *from : (get ? get() : T{});
    end_ = relative ? TweenValue<T>::Add(start_, to) : to;
  }
  void Render(int64_t loop, double t) override {
    bool back = loopType == LoopType::yoyo && loop % 2 != 0;
    float p = EaseAt(back ? 1 - t : t);
    if (loopType == LoopType::incremental) p += static_cast<float>(loop);
    if (set) set(TweenValue<T>::Lerp(start_, end_, p));
  }

 private:
  T start_{};
  T end_{};
};

// Children placed on a timeline, driven by the sequence's own clock (their unscaled flags and pauses do not
// count). Loops restart; the sequence's ease is not used.
class SequenceCore final : public TweenCore {
 public:
  struct Entry {
    double at;
    TweenCore* core;
  };

  SequenceCore() { ease = Ease::linear; }
  // Places a child; entries stay ordered by time (ties in insertion order) and the sequence grows to hold it.
  void Insert(double at, TweenCore* child);
  double lastInsert() const { return lastInsert_; }
  const std::vector<Entry>& entries() const { return entries_; }

  void Rewind() override;
  SequenceCore* AsSequence() override { return this; }

 protected:
  void Render(int64_t loop, double t) override;

 private:
  void DriveTo(double time);

  std::vector<Entry> entries_;
  double lastInsert_ = 0;
  int64_t lastLoop_ = 0;
};

}  // namespace engine
