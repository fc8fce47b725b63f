/*
 * Creates tween cores, hands them to the registry behind Tweens() and wraps what it returns in
 * Tween or Sequence handles. Movement, scale and rotation go through Tween::To with a getter and a
 * setter, while FromTo and DelayedCall fill in a core themselves. Sequence methods look up their
 * core on each call and do nothing when there is none, so a chain of calls on an old handle still
 * runs through. Children enter a sequence through the registry's Adopt, which can refuse them.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

namespace {

// These wrappers give world and local access the same plain function type, so Position and Axis
// can serve both spaces.
Vector3 WorldPosition(const RectTransform& t) {
  return t.position();
}
void SetWorldPosition(RectTransform& t, Vector3 p) {
  t.SetPosition(p);
}
Vector3 LocalPosition(const RectTransform& t) {
  return t.localPosition();
}
void SetLocalPosition(RectTransform& t, Vector3 p) {
  t.SetLocalPosition(p);
}

using GetPosition = Vector3 (*)(const RectTransform&);
using SetPosition = void (*)(RectTransform&, Vector3);

// The lambdas capture the function pointers by value, as they run long after this call has
// returned.
Tween Position(GameObject* object, Vector3 to, double duration, GetPosition get, SetPosition set) {
  return Tween::To(
      object, [get](GameObject& g) { return get(g.transform()); },
      [set](GameObject& g, const Vector3& v) { set(g.transform(), v); }, to, duration);
}

// One axis only, so that tweens of the other axis (or code moving it) are left alone.
Tween Axis(GameObject* object, float to, double duration, GetPosition get, SetPosition set,
           float Vector3::*axis) {
  return Tween::To(
      object, [get, axis](GameObject& g) { return get(g.transform()).*axis; },
      [get, set, axis](GameObject& g, float v) {
        // The position is read afresh on each update and just one component replaced. Keeping an
        // earlier copy would undo whatever moved the other axes in the meantime.
        Vector3 p = get(g.transform());
        p.*axis = v;
        set(g.transform(), p);
      },
      to, duration);
}

}  // namespace

// Both ends are known at once, so no getter is needed and no target is set here. In this file it
// is instantiated through the Value overloads, for float, Vector3 and Color.
template <class T>
Tween Tween::FromTo(T from, T to, double duration, std::function<void(T)> onValue) {
  auto core = std::make_unique<ValueCore<T>>();
  core->from = from;
  core->to = to;
  core->duration = duration;
  // Calling an empty std::function throws, so a tween without a callback skips the call.
  core->set = [fn = std::move(onValue)](const T& v) {
    if (fn) fn(v);
  };
  return Tween(Tweens().Add(std::move(core)));
}

Tween Tween::Move(GameObject* object, Vector3 position, double duration) {
  return Position(object, position, duration, WorldPosition, SetWorldPosition);
}
Tween Tween::MoveX(GameObject* object, float x, double duration) {
  return Axis(object, x, duration, WorldPosition, SetWorldPosition, &Vector3::x);
}
Tween Tween::MoveY(GameObject* object, float y, double duration) {
  return Axis(object, y, duration, WorldPosition, SetWorldPosition, &Vector3::y);
}
Tween Tween::LocalMove(GameObject* object, Vector3 position, double duration) {
  return Position(object, position, duration, LocalPosition, SetLocalPosition);
}
Tween Tween::LocalMoveX(GameObject* object, float x, double duration) {
  return Axis(object, x, duration, LocalPosition, SetLocalPosition, &Vector3::x);
}
Tween Tween::LocalMoveY(GameObject* object, float y, double duration) {
  return Axis(object, y, duration, LocalPosition, SetLocalPosition, &Vector3::y);
}

Tween Tween::Scale(GameObject* object, Vector3 scale, double duration) {
  return To(
      object, [](GameObject& g) { return g.transform().localScale(); },
      [](GameObject& g, const Vector3& v) { g.transform().SetLocalScale(v); }, scale, duration);
}
// Scales z along with x and y.
Tween Tween::Scale(GameObject* object, float scale, double duration) {
  return Scale(object, Vector3(scale, scale, scale), duration);
}

// The angle is handed over as a plain number; nothing here picks the shorter way round.
Tween Tween::RotateZ(GameObject* object, float degrees, double duration) {
  return To(
      object, [](GameObject& g) { return g.transform().localRotationZ(); },
      [](GameObject& g, float v) { g.transform().SetLocalRotationZ(v); }, degrees, duration);
}

Tween Tween::Value(float from, float to, double duration, std::function<void(float)> onValue) {
  return FromTo(from, to, duration, std::move(onValue));
}
Tween Tween::Value(Vector3 from, Vector3 to, double duration, std::function<void(Vector3)> onValue) {
  return FromTo(from, to, duration, std::move(onValue));
}
Tween Tween::Value(Color from, Color to, double duration, std::function<void(Color)> onValue) {
  return FromTo(from, to, duration, std::move(onValue));
}

// The wait is carried by the core's delay and the work by onComplete; no values are animated.
Tween Tween::DelayedCall(double seconds, std::function<void()> fn, bool unscaled, const Object* target) {
  auto core = std::make_unique<TweenCore>();
  core->delay = seconds;
  core->unscaled = unscaled;
  core->ease = Ease::linear;
  core->onComplete = std::move(fn);
  // Keeps the target's id instead of the pointer, so the core itself holds no address that could
  // dangle.
  if (target) core->target = target->id();
  return Tween(Tweens().Add(std::move(core)));
}

Sequence Tween::NewSequence() {
  return Sequence(Tweens().Add(std::make_unique<SequenceCore>()));
}

// Null when the core is gone or is not a sequence, so callers must check before use.
SequenceCore* Sequence::sequence() const {
  TweenCore* c = core();
  return c ? c->AsSequence() : nullptr;
}

double Sequence::duration() const {
  SequenceCore* s = sequence();
  return s ? s->duration : 0;
}

Sequence& Sequence::Place(uint64_t serial, Where where, double at) {
  SequenceCore* s = sequence();
  if (!s) return *this;
  // With a duration of 2 and the last insert at 1.5, end places the child at 2, after everything
  // so far, and last at 1.5, beside the previous one. Otherwise the given time is used.
  double time = where == Where::end ? s->duration : where == Where::last ? s->lastInsert() : at;
  Tweens().Adopt(*s, serial, time);
  return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
  // A gap is just a longer duration: from 2, an interval of 0.5 makes the next append start at
  // 2.5. Negative intervals count as 0, so the sequence never shrinks, and one that has started is
  // left as it is.
  if (SequenceCore* s = sequence(); s && !s->started) s->duration += std::max(0.0, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  SequenceCore* s = sequence();
  // The 0 for a missing sequence is a mere filler, since InsertCallback looks it up again and
  // returns early.
  return InsertCallback(s ? s->duration : 0, std::move(fn));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> fn) {
  SequenceCore* s = sequence();
  // Returns before the call is created, so without a sequence fn never runs.
  if (!s) return *this;
  // The callback starts out as an independent tween in the registry with no delay of its own; its
  // time within the sequence comes from Adopt.
  Tween call = Tween::DelayedCall(0, std::move(fn));
  if (!Tweens().Adopt(*s, call.serial_, at)) call.Kill();  // never left to run on its own
  return *this;
}

}  // namespace engine
