/*
 * Moves, turns and tilts the aquarium's fish each frame, and runs their tap and drag reactions.
 * FishMotor holds the facing and drives a turn from clip completions: the first clip ends in the
 * flip, the second ends in OnTurned. The followers steer toward a target point and ask for a turn
 * through FishSteering, holding their own state until OnTurned arrives. Positions are handled in
 * world units and pass through kFishUnit on the way to and from the transforms.
 */
#include "meta/fish_motion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/random/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"
#include "ui/flip_element.h"
#include "ui/simple_animations.h"
#include "ui/skeleton_graphic.h"
#include "ui/sound_manager.h"
#include "ui/ui_particles.h"

namespace tg {

namespace {

using engine::Vector2;
using engine::Vector3;

float Dt() {
  return static_cast<float>(engine::Time::deltaTime());
}

// An object's place in its parent, in world units.
Vector3 Pos(const engine::GameObject* go) {
  return go->transform().localPosition() / kFishUnit;
}
void SetPos(engine::GameObject* go, Vector3 p) {
  go->transform().SetLocalPosition(p * kFishUnit);
}

// A vector too short to have a direction gives zero, so callers standing on their target take no
// step instead of dividing by zero.
Vector2 Normalized(Vector2 v) {
  const float m = v.magnitude();
  return m > 1e-6f ? v / m : Vector2{};
}
float Dot(Vector2 a, Vector2 b) {
  return a.x * b.x + a.y * b.y;
}
Vector2 RightOf(const engine::GameObject* go) {
  const float rad = go->transform().localRotationZ() * engine::mathf::kDeg2Rad;
  return {std::cos(rad), std::sin(rad)};
}
float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360 : a;
}
// The shortest signed way from a to b, in degrees.
float DeltaAngle(float a, float b) {
  // fmod keeps the sign, so the result still needs folding into -180..180: from 350 to 10 gives
  // -340, then 20.
  float d = std::fmod(b - a, 360.f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}
// Covers the fraction t of the remaining angle, so the turn slows as it nears z. The clamp keeps a
// long frame from overshooting.
void RotateToward(engine::GameObject* go, float z, float t) {
  const float current = go->transform().localRotationZ();
  go->transform().SetLocalRotationZ(current + DeltaAngle(current, z) * std::clamp(t, 0.f, 1.f));
}

}  // namespace

// Cross and dot product give the signed angle from eye to the target, so neither vector needs unit
// length. With eye (1,0), a target straight above and currentZ 10, the result is 90 + 10 = 100.
float LookAtAngle(Vector2 eye, Vector2 from, Vector2 to, float currentZ) {
  const Vector2 d = to - from;
  const float angle = std::atan2(eye.x * d.y - eye.y * d.x, Dot(eye, d)) * engine::mathf::kRad2Deg;
  return std::abs(angle) >= 0.001f ? angle + currentZ : angle;
}

// True when going down from a to b is the shorter way, or both ways are equal. From 10 to 350, up
// is 340 and down is 20, so true; from 350 to 10 it is false. Equal angles give false.
bool RotationDirection(float a, float b) {
  a = Wrap360(a);
  b = Wrap360(b);
  const float up = a <= b ? b - a : 360 - a + b;
  const float down = a <= b ? a + 360 - b : a - b;
  return up >= down;
}

// ---- FishMotor ----

void FishMotor::Start() {
  // Announces the initial facing too, so listeners need not wait for the first turn to match it.
  SetEventOnTurned();
  if (SkeletonGraphic* s = spine.get()) {
    complete_ = s->AnimationState().Complete.Subscribe(
        this, [this](const TrackEntry& e) { OnComplete(e.animationName); });
  }
}

void FishMotor::SetEventOnTurned() {
  if (lookAtRight)
    onTurnedRight.Invoke();
  else
    onTurnedLeft.Invoke();
}

Vector2 FishMotor::GetForward() const {
  const engine::GameObject* body = fish.get() ? fish.get() : gameObject();
  const Vector2 right = RightOf(body);
  return lookAtRight ? right : -right;
}

// Stopping leaves the current clip on the track and only halts the swimming; starting again puts
// the tail loop back. Both reset the time scale, which a turn may have changed.
void FishMotor::Turn(bool turn) {
  stopFlag = !turn;
  SkeletonGraphic* s = spine.get();
  if (!s) return;
  if (turn) s->AnimationState().SetAnimation(0, "tailWork", true);
  s->timeScale = 1;
}

void FishMotor::Update() {
  if (stopFlag) return;
  Vector3 p = Pos(gameObject());
  p.x += speed * Dt() * (lookAtRight ? 1.f : -1.f);
  SetPos(gameObject(), p);
  currentX = p.x;
  // Only a fish swimming outward turns: one just turned back is still past the limit for a while.
  const bool outward = lookAtRight ? p.x > xLimit : p.x < -xLimit;
  if (useXlimit && outward) TurnAround();
}

void FishMotor::TurnAround() {
  // Update asks again on each frame the fish is still past the limit. Without this guard, the
  // already scaled speed would be saved as the normal one.
  if (turning_) return;
  turning_ = true;
  speedBeforeTurn_ = speed;
  speed *= turnSpeed;
  SkeletonGraphic* s = spine.get();
  if (!s || !s->AnimationState().SetAnimation(0, "turnStart2", false)) {
    // Without the clips the turn happens at once.
    OnComplete("turnStart2");
    // No clip will report its end here, so both halves of the turn are run by hand, in the order
    // the clips would have finished.
    OnComplete("turnEnd2");
    return;
  }
  s->timeScale = turnAnimationSpeed;
}

// Completions outside a turn, such as the tail loop's, are ignored. With speed 2 and turnSpeed
// 0.5, the fish moves at 1 during the first clip, 0.5 during the second, and 2 again afterwards.
void FishMotor::OnComplete(const std::string& animation) {
  if (!turning_) return;
  SkeletonGraphic* s = spine.get();
  if (animation == "turnStart2") {
    speed = 0.5f;
    if (FlipElement* flip = flipElement.get()) flip->Flip();
    // The facing changes together with the flip, between the clips, so movement reverses at the
    // moment the picture does.
    lookAtRight = !lookAtRight;
    if (s) {
      s->timeScale = turnAnimationSpeed;
      s->AnimationState().SetAnimation(0, "turnEnd2", false);
    }
  } else if (animation == "turnEnd2") {
    // Cleared before OnTurned, so a listener may start another turn from its handler.
    turning_ = false;
    speed = speedBeforeTurn_;
    if (s) {
      s->timeScale = 1;
      s->AnimationState().SetAnimation(0, "tailWork", true);
    }
    OnTurned.Invoke();
    SetEventOnTurned();
  }
}

// ---- the followers ----

bool FishSteering::StartTurn(std::function<void()> onTurned) {
  // False means no turn was started, and onTurned will not be called for this request.
  FishMotor* motor = fishMotor.get();
  if (!motor || motor->turning()) return false;
  // Subscribed before TurnAround, because a motor without clips raises OnTurned inside that call.
  // The handler drops its subscription, so it answers one turn only.
  turned_ = motor->OnTurned.Subscribe(this, [this, onTurned = std::move(onTurned)] {
    turned_.reset();
    onTurned();
  });
  motor->TurnAround();
  return true;
}

void FishFollower::Start() {
  engine::GameObject* body = fish.get();
  FishMotor* motor = fishMotor.get();
  if (!body || !motor) return;
  const Vector2 forward = motor->GetForward();
  // A point 5 units ahead keeps the fish swimming straight until the first click.
  targetPos = Pos(body) + Vector3(forward.x, forward.y, 0) * 5;
}

void FishFollower::Turn() {
  // Set first: a motor without clips turns at once and clears it again.
  const bool was = stopMove;
  stopMove = true;
  // A refused request puts the former value back: a repeat during our own turn keeps the fish
  // held, while a turn begun elsewhere does not stop it.
  if (!StartTurn([this] { stopMove = false; })) stopMove = was;
}

void FishFollower::Update() {
  engine::GameObject* body = fish.get();
  FishMotor* motor = fishMotor.get();
  if (!body || !motor) return;
  const Vector2 pos = Pos(body);
  if (engine::Input::GetMouseButtonDown(0)) {
    // The click is brought into the body's parent space, the same space Pos(body) uses, so the two
    // can be subtracted.
    const Vector3 local =
        body->transform().parent()->InverseTransformPoint(Vector3(engine::Input::mousePosition()));
    targetPos = local / kFishUnit;
    if (Dot(Normalized(Vector2(targetPos) - pos), Normalized(motor->GetForward())) < 0) Turn();
  }
  const float z = body->transform().localRotationZ();
  targetRot = LookAtAngle(motor->GetForward(), pos, targetPos, z);
  RotateToward(body, targetRot, Dt() * rotSpeed);
  // Tilted past 60 degrees (or 120 the other way) from level, the fish turns around instead.
  const float tilt = std::abs(DeltaAngle(0, body->transform().localRotationZ()));
  // At 70 degrees with a target angle of 40, the way is down, the limit is 60 and the fish turns.
  // With a target angle of 100 the limit is 120 and it keeps rotating.
  if (tilt > (RotationDirection(body->transform().localRotationZ(), targetRot) ? 60.f : 120.f)) Turn();
  if (!stopMove) {
    // Moves along its own facing, not straight at the target, so the path bends as the body
    // rotates.
    const Vector2 step = motor->GetForward() * (speed * Dt());
    SetPos(body, Pos(body) + Vector3(step.x, step.y, 0));
  }
}

// ---- FishFollower2 ----

void FishFollower2::Start() {
  engine::GameObject* container = fishContainer.get();
  FishMotor* motor = fishMotor.get();
  if (!container || !motor) return;
  // The marker shares the container's parent, so targetPos can be used for both without
  // conversion.
  target = engine::GameObject::Create("fishTarget", container->parent());
  const Vector2 forward = motor->GetForward();
  targetPos = Pos(container) + Vector3(forward.x, forward.y, 0) * 5;
  if (cornerLeftTop.get() && cornerRightBottom.get()) {
    const Vector3 lt = Pos(cornerLeftTop.get()), rb = Pos(cornerRightBottom.get());
    // Only the distance between the corners counts, as the rect is centred on zero: corners (-4,3)
    // and (4,-3) give 8 by 6, starting at (-4,-3). It must be set before the first target is
    // picked.
    const Vector2 size{rb.x - lt.x, lt.y - rb.y};
    rect = engine::Rect(-size.x / 2, -size.y / 2, size.x, size.y);
  }
  GenerateTarget(true);
  SetPos(gameObject(), targetPos);
}

void FishFollower2::GenerateTarget(bool forced) {
  // An unforced call picks a new target about once in a thousand.
  if (!forced && engine::Random::Range(0.f, 1.f) >= 0.001f) return;
  engine::GameObject* container = fishContainer.get();
  if (!container) return;
  const Vector3 c = Pos(container);
  float x = engine::Random::Range(rect.xMin(), rect.xMax());
  float y = engine::Random::Range(rect.yMin(), rect.yMax());
  // Limits the climb to one unit per target: from height 0, a pick of 2.5 becomes 1.
  y = std::clamp(y, c.y - 1, c.y + 1);
  targetPos = {x, y, c.z};
  if (engine::GameObject* t = target.get()) SetPos(t, targetPos);
}

void FishFollower2::Turn(float dot) {
  // Set before StartTurn, since the callback that clears it may run inside that call.
  turnProcess = true;
  if (!StartTurn([this] { turnProcess = false; })) {
    turnProcess = false;
    return;
  }
  // Below -0.5 the target lies more than 120 degrees off the real heading, and the tilt is kept.
  // Otherwise the body levels out over half a second while it turns.
  if (dot > -0.5f)
    if (engine::GameObject* body = fish.get()) engine::Tween::RotateZ(body, 0, 0.5);
}

void FishFollower2::Update() {
  engine::GameObject* container = fishContainer.get();
  engine::GameObject* body = fish.get();
  FishMotor* motor = fishMotor.get();
  if (stopFlag || !container || !body || !motor) return;
  const float dt = Dt();
  const Vector3 pos = Pos(container);
  const Vector2 toTarget = Normalized(Vector2(targetPos) - Vector2(pos));
  // The container goes straight to the target whatever the body's tilt, and keeps moving during a
  // turn.
  const Vector2 step = toTarget * (currentSpeed * dt);
  SetPos(container, pos + Vector3(step.x, step.y, 0));
  if (!turnProcess) {
    // Level facing is used here, so tilt alone cannot set off a turn.
    const Vector2 facing = motor->lookAtRight ? Vector2{1, 0} : Vector2{-1, 0};
    if (Dot(facing, toTarget) < 0) Turn(Dot(Normalized(motor->GetForward()), toTarget));
  }
  // Checked again because Turn may just have started one, or finished it at once.
  if (!turnProcess) {
    const float z = body->transform().localRotationZ();
    const Vector3 fishPos = Pos(container) + Pos(body);
    // The body tilts toward the target only within one unit of it horizontally; farther away it
    // returns to level.
    targetRot =
        std::abs(targetPos.x - fishPos.x) < 1 ? LookAtAngle(motor->GetForward(), fishPos, targetPos, z) : 0;
    // Differences of up to 5 degrees are left alone, which avoids constant small corrections.
    if (std::abs(DeltaAngle(z, targetRot)) > 5) RotateToward(body, targetRot, dt * rotSpeed);
    // Gains one unit per second each second up to speed, with no gain during a turn.
    currentSpeed = std::min(speed, currentSpeed + dt);
  }
  if (Vector3::Distance(Pos(container), targetPos) < 0.1f) GenerateTarget(true);
}

// ---- FishScaler ----

void FishScaler::Start() {
  const engine::RectTransform& t = transform();
  initialPosition = t.localPosition();
  initialRotation = t.localRotationZ();
  initialScale = t.localScale();
}

void FishScaler::Play() {
  animationValue = 0;
  turned = true;
  decayFactor = decayTime;
  // A running decay is ended first, or its completion would stop the new wobble early.
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = engine::Tween::Value(1.f, 0.f, decayTime, [this](float v) { decayFactor = v; })
                .SetEase(decayEasing)
                .SetUpdate(unscaledTime)
                .BindTo(this)
                .OnComplete([this] {
                  turned = false;
                  tweenId = 0;
                  // Sets the exact starting scale, since the last drawn step may differ slightly
                  // from it.
                  ResetScale();
                })
                .id();
}

void FishScaler::ResetScale() {
  transform().SetLocalScale(initialScale);
}

void FishScaler::Update() {
  if (!turned) return;
  if (!gameObject()->activeInHierarchy()) {
    animationTime = 0;
  } else {
    animationTime +=
        static_cast<float>(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
  }
  animationValue = duration > 0 ? animationTime / duration : 1;
  if (animationValue > 1) animationValue = animationTime = 0;
  animationValue = std::clamp(animationValue, 0.f, 1.f);
  if (animationStyle != Style::Squeezing) return;
  // The sine swings around 1 and fades with decayFactor. With amplitude 1.2, one wave, a quarter
  // of the cycle and decayFactor 1, s is 1.2, rounded to 77/64.
  const float s =
      decayFactor * std::sin(animationValue * waveCount * 2 * engine::mathf::kPi) * (amplitude - 1) + 1;
  // In steps of 1/64: each size the fish is drawn at is painted once, not once a frame.
  const float step = std::round(s * 64) / 64;
  // Height is divided by what width is multiplied by, so the fish squashes without changing its
  // area.
  transform().SetLocalScale({step * initialScale.x, initialScale.y / step, initialScale.z});
}

// ---- FishScale ----

void FishScale::Scale() {
  SimpleAnimations* wobble = simpleAnimations.get();
  if (!wobble) return;
  wobble->ResetAnimationTime();
  wobble->SetEnabled(true);
  // A second tap restarts the wobble and its time.
  if (tweenId_) engine::Tweens().Kill(tweenId_);
  tweenId_ = engine::Tween::DelayedCall(scaleTime,
                                        [this] {
                                          // Cleared so that a later tap does not try to kill a
                                          // finished call.
                                          tweenId_ = 0;
                                          if (SimpleAnimations* w = simpleAnimations.get()) {
                                            w->SetEnabled(false);
                                            // Disabling alone would leave the fish at whatever
                                            // stretch it had reached.
                                            w->ResetScale();
                                          }
                                        })
                 .BindTo(this)
                 .id();
}

// ---- TurtleController ----

void TurtleController::Start() {
  ScheduleBlink();
}

// Each blink schedules the next after a new random 3 to 8 seconds. It plays on track 1, so the
// body clip on track 0 goes on.
void TurtleController::ScheduleBlink() {
  blinkTweenId = engine::Tween::DelayedCall(engine::Random::Range(3.f, 8.f),
                                            [this] {
                                              if (SkeletonGraphic* s = spine.get())
                                                s->AnimationState().SetAnimation(1, "eyes", false);
                                              ScheduleBlink();
                                            })
                     .BindTo(this)
                     .id();
}

void TurtleController::OnTap() {
  // Taps are ignored until the delayed call below ends the hiding.
  if (hidden) return;
  hidden = true;
  if (FishMotor* m = fishMotor.get()) m->Turn(false);
  if (FishFollower2* f = fishFollower.get()) f->Turn(false);
  // The pending blink must go, because ScheduleBlink runs again afterwards and two chains would
  // otherwise continue side by side.
  if (blinkTweenId) engine::Tweens().Kill(blinkTweenId);
  blinkTweenId = 0;
  if (SkeletonGraphic* s = spine.get()) s->AnimationState().SetAnimation(0, "click", false);
  engine::Tween::DelayedCall(2, [this] {
    // Also puts the tail loop back on track 0 in place of the click clip.
    if (FishMotor* m = fishMotor.get()) m->Turn(true);
    if (FishFollower2* f = fishFollower.get()) f->Turn(true);
    hidden = false;
    ScheduleBlink();
  }).BindTo(this);
}

// ---- FishBubbles ----

void FishBubbles::RunBubbles() {
  FishMotor* motor = fishMotor.get();
  const bool lookRight = motor ? motor->lookAtRight : true;
  // About one puff in ten comes from the right anchor.
  const bool fromRight = engine::Random::Range(0.f, 1.f) > 0.9f;
  engine::GameObject* anchor = fromRight ? right.get() : left.get();
  // Facing right with the left anchor chosen plays particlesRight; facing left with the same
  // anchor plays particlesLeft.
  UIParticles* particles = fromRight == lookRight ? particlesLeft.get() : particlesRight.get();
  if (!particles) return;
  if (anchor) particles->transform().SetPosition(anchor->transform().position());
  particles->Play();
  // A puff, not a stream.
  engine::Tween::DelayedCall(0.35, [p = engine::Ref<UIParticles>(particles)] {
    if (UIParticles* live = p.get()) live->Stop();
  }).BindTo(particles);
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::blop);
}

void FishBubbles::SetRootDir(bool toRight, bool inverse) {
  engine::GameObject* root = bubblesRoot.get();
  if (!root) return;
  engine::RectTransform& t = root->transform();
  // The half turn applies when exactly one flag is set. Together with the mirrored x, toRight
  // alone flips the root top to bottom, while toRight with inverse flips it left to right.
  const float z = toRight != inverse ? 180.f : 0.f;
  if (t.localRotationZ() != z) t.SetLocalRotationZ(z);
  Vector3 scale = t.localScale();
  const float x = toRight ? -1.f : 1.f;
  if (scale.x != x) t.SetLocalScale({x, scale.y, scale.z});
}

// ---- DraggedUnit ----

Vector3 DraggedUnit::PointerInRootParent(const engine::PointerEventData& data) const {
  engine::GameObject* r = root.get();
  engine::RectTransform* parent = r ? r->transform().parent() : nullptr;
  const Vector3 screen(data.position.x, data.position.y, 0);
  Vector3 p = parent ? parent->InverseTransformPoint(screen) / kFishUnit : screen / kFishUnit;
  // Depth stays the root's own, so dragging moves it only in the plane.
  p.z = r ? Pos(r).z : 0;
  return p;
}

void DraggedUnit::OnPointerDown(engine::PointerEventData&) {
  lastTime = static_cast<float>(engine::Time::time());
  // Zero marks a press with no drag yet, which OnPointerUp reads as no fling. Killing the tween
  // lets the player catch a unit still gliding.
  lastPos = Vector3::zero();
  if (tweenId) engine::Tweens().Kill(tweenId);
  tweenId = 0;
  onPointerDown.Invoke();
}

void DraggedUnit::OnDrag(engine::PointerEventData& data) {
  engine::GameObject* r = root.get();
  if (!r) return;
  const Vector3 p = PointerInRootParent(data);
  SetPos(r, p);
  // The reference point moves on only after more than one unit on either axis, so the release
  // speed is averaged since that point.
  if (std::abs(p.x - lastPos.x) > 1 || std::abs(p.y - lastPos.y) > 1) {
    lastPos = p;
    lastTime = static_cast<float>(engine::Time::time());
  }
}

Vector3 DraggedUnit::FlingTarget(Vector3 from, Vector3 point, Vector3 lastPos, float elapsed) {
  const Vector2 v = Vector2(point) - Vector2(lastPos);
  // A release in the same frame as the last stored point has no time to divide by: one frame stands in.
  const float distance = v.magnitude() / std::max(elapsed, 1.f / 60) * 0.05f;
  const Vector2 d = Normalized(v) * distance;
  return {from.x + d.x, from.y + d.y, from.z};
}

void DraggedUnit::OnPointerUp(engine::PointerEventData& data) {
  engine::GameObject* r = root.get();
  if (r && !(lastPos == Vector3::zero())) {
    const float elapsed = static_cast<float>(engine::Time::time()) - lastTime;
    const Vector3 to = FlingTarget(Pos(r), PointerInRootParent(data), lastPos, elapsed);
    // The id is kept so that the next press can stop the glide.
    tweenId = engine::Tween::LocalMove(r, to * kFishUnit, 1).SetEase(engine::Ease::outCirc).id();
  }
  onPointerUp.Invoke();
}

}  // namespace tg
