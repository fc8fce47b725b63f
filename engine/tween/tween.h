// Tweens: values that move from where they are to an end value over time.
//
//   Tween::Scale(card, 1, 0.3).SetEase(Ease::outCirc).SetDelay(i * step).BindTo(this)
//       .OnComplete([this] { Reward(); });
//   fadeId = Fade(group, 0, 1).SetDelay(0.5).id();
//   Tweens().Kill(fadeId);
//   Tween::DelayedCall(3, [] { StartServices(); }, /*unscaled=*/true);
//   Tween::NewSequence()
//       .Append(Tween::Scale(button, 0.8f, 0.1).SetEase(Ease::outExpo))
//       .Append(Tween::Scale(button, 1, 0.5).SetEase(Ease::outBack));
//
// A handle is a weak key: every call on it after its tween has ended is a harmless no-op. Set a tween up in
// the frame it is made (it first advances on the next frame; see tween_manager.h for the order). Without
// SetEase a tween uses kDefaultEase (outQuad); sequences and delayed calls are linear.
//
// Lifetime: the object a typed tween animates is its target; when it dies the tween is dropped with no
// callback. A callback that reaches any other object must be bound to it with BindTo (or SetTarget).
//
// Adding a tween for another module's type (a canvas group's alpha, an image's colour): write a small
// function on the target-bound To, which resolves the target on every read and write and drops the tween with
// it:
//
//   inline Tween Fade(CanvasGroup* group, float alpha, double duration) {
//     return Tween::To(group, [](CanvasGroup& g) { return g.alpha(); },
//                      [](CanvasGroup& g, float a) { g.SetAlpha(a); }, alpha, duration);
//   }
//
// A value type other than float, Vector2, Vector3 and Color needs + - and * float, or a TweenValue
// specialisation (tween_core.h).
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace engine {

class GameObject;
class Sequence;

// The settings every kind of tween shares; Self is the handle type, so chains keep it.
template <class Self>
class TweenHandle {
 public:
  // The automatic id, or the one SetId gave; it stays readable after the tween has ended.
  int id() const { return id_; }
  // Waiting for its delay, running or paused.
  bool IsActive() const {
    TweenCore* c = core();
    return c && c->Live();
  }
  explicit operator bool() const { return IsActive(); }

  Self& SetId(int id) {
    if (TweenCore* c = core()) c->id = id_ = id;
    return self();
  }
  Self& SetDelay(double seconds) { return Set(&TweenCore::delay, seconds); }
  // true: runs on unscaled time and goes on while the time scale is 0.
  Self& SetUpdate(bool unscaled) { return Set(&TweenCore::unscaled, unscaled); }
  // The object Kill(target) reaches and whose death drops the tween.
  Self& SetTarget(const Object* target) {
    return Set(&TweenCore::target, target ? target->id() : ObjectId{});
  }
  // One more object whose death drops the tween (the owner of the callbacks).
  Self& BindTo(const Object* object) {
    if (TweenCore* c = core(); c && object) c->bindings.push_back(object->id());
    return self();
  }
  Self& OnStart(std::function<void()> fn) { return Set(&TweenCore::onStart, std::move(fn)); }
  Self& OnUpdate(std::function<void()> fn) { return Set(&TweenCore::onUpdate, std::move(fn)); }
  Self& OnComplete(std::function<void()> fn) { return Set(&TweenCore::onComplete, std::move(fn)); }
  Self& Pause() { return Set(&TweenCore::paused, true); }
  Self& Play() { return Set(&TweenCore::paused, false); }

  // complete: the final value is applied and onComplete runs first.
  void Kill(bool complete = false) {
    if (TweenCore* c = core()) Tweens().Kill(*c, complete);
  }
  void Complete() {
    if (TweenCore* c = core(); c && c->Live()) Tweens().Kill(*c, true);
  }

 protected:
  TweenHandle() = default;
  explicit TweenHandle(TweenCore& core) : serial_(core.serial), id_(core.id) {}
  TweenCore* core() const { return serial_ ? Tweens().Find(serial_) : nullptr; }
  Self& self() { return static_cast<Self&>(*this); }
  template <class Field, class Value>
  Self& Set(Field TweenCore::*field, Value&& value) {
    if (TweenCore* c = core()) c->*field = std::forward<Value>(value);
    return self();
  }

  uint64_t serial_ = 0;
  int id_ = 0;

  friend class Sequence;
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease) { return Set(&TweenCore::ease, ease); }
  // Easing as data; the curve's values are used as they stand.
  Tween& SetEase(AnimationCurve curve) { return Set(&TweenCore::curve, std::move(curve)); }
  // count < 0: forever (once inside a sequence).
  Tween& SetLoops(int count, LoopType type = LoopType::restart) {
    if (TweenCore* c = core()) {
      c->loops = count;
      c->loopType = type;
    }
    return self();
  }
  // The end value is an offset from the value at the start.
  Tween& SetRelative(bool relative = true) { return Set(&TweenCore::relative, relative); }

  // Transforms; the object is the target. A null object gives an empty handle. Move is in world space,
  // Scale is the local scale, RotateZ the local z angle in degrees (not wrapped: 0 to 720 turns twice).
  static Tween Move(GameObject* object, Vector3 position, double duration);
  static Tween MoveX(GameObject* object, float x, double duration);
  static Tween MoveY(GameObject* object, float y, double duration);
  static Tween LocalMove(GameObject* object, Vector3 position, double duration);
  static Tween LocalMoveX(GameObject* object, float x, double duration);
  static Tween LocalMoveY(GameObject* object, float y, double duration);
  static Tween Scale(GameObject* object, Vector3 scale, double duration);
  static Tween Scale(GameObject* object, float scale, double duration);
  static Tween RotateZ(GameObject* object, float degrees, double duration);

  // From `from` to `to`; `onValue` gets each value. No target: bind it to the callback's owner.
  static Tween Value(float from, float to, double duration, std::function<void(float)> onValue);
  static Tween Value(Vector3 from, Vector3 to, double duration, std::function<void(Vector3)> onValue);
  static Tween Value(Color from, Color to, double duration, std::function<void(Color)> onValue);

  // Any value reached through a getter and a setter; the start is read when the tween starts.
  template <class T, class Get, class Set>
  static Tween To(Get get, Set set, T to, double duration) {
    auto core = std::make_unique<ValueCore<T>>();
    core->get = [get = std::move(get)]() -> T { return get(); };
    core->set = [set = std::move(set)](const T& v) { set(v); };
    core->to = to;
    core->duration = duration;
    return Tween(Tweens().Add(std::move(core)));
  }
  // The same on a target: get(Obj&) and set(Obj&, T) run only while it lives; its death drops the tween.
  template <class T, class Obj, class Get, class Set>
  static Tween To(Obj* target, Get get, Set set, T to, double duration) {
    if (!target) return {};
    Ref<Obj> ref(target);
    auto core = std::make_unique<ValueCore<T>>();
    core->get = [ref, get = std::move(get)]() -> T {
      Obj* o = ref.get();
      return o ? T(get(*o)) : T{};
    };
    core->set = [ref, set = std::move(set)](const T& v) {
      if (Obj* o = ref.get()) set(*o, v);
    };
    core->target = ref.id();
    core->to = to;
    core->duration = duration;
    return Tween(Tweens().Add(std::move(core)));
  }

  // Runs `fn` after `seconds`; the target, when given, drops the call with it.
  static Tween DelayedCall(double seconds, std::function<void()> fn, bool unscaled = false,
                           const Object* target = nullptr);

  static Sequence NewSequence();

 private:
  explicit Tween(TweenCore& core) : TweenHandle(core) {}
  template <class T>
  static Tween FromTo(T from, T to, double duration, std::function<void(T)> onValue);
};

// Tweens and callbacks on one timeline. Build it in the frame it is made, from tweens made for it.
class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;

  // At the end of the timeline.
  Sequence& Append(const Tween& tween) { return Place(tween.serial_, Where::end, 0); }
  Sequence& Append(const Sequence& sequence) { return Place(sequence.serial_, Where::end, 0); }
  // Together with the tween placed last.
  Sequence& Join(const Tween& tween) { return Place(tween.serial_, Where::last, 0); }
  Sequence& Join(const Sequence& sequence) { return Place(sequence.serial_, Where::last, 0); }
  Sequence& Insert(double at, const Tween& tween) { return Place(tween.serial_, Where::at, at); }
  Sequence& Insert(double at, const Sequence& sequence) { return Place(sequence.serial_, Where::at, at); }
  Sequence& AppendInterval(double seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(double at, std::function<void()> fn);
  // Passes restart; count < 0: forever.
  Sequence& SetLoops(int count) { return Set(&TweenCore::loops, count); }

  // Seconds of one pass (children's delays included, the sequence's own delay not).
  double duration() const;

 private:
  friend class Tween;
  enum class Where { end, last, at };
  explicit Sequence(TweenCore& core) : TweenHandle(core) {}
  SequenceCore* sequence() const;
  Sequence& Place(uint64_t serial, Where where, double at);
};

}  // namespace engine
