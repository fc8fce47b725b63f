// How the aquarium's fish move: the swim motor with its turn-around, the wandering and the pointer-
// following steering, the squeeze on a tap, the turtle's hide, bubbles and the drag fling.
//
// Motion is in the aquarium's world units: kFishUnit reference pixels of the fish's parent each, so the
// distances of the rules (a target reached within 0.1, a drift of at most 1 up or down) read as written.
#pragma once

#include <functional>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/ui/event_system.h"

namespace engine {
class GameObject;
}

namespace tg {

class FlipElement;
class SimpleAnimations;
class SkeletonGraphic;
class UIParticles;

inline constexpr float kFishUnit = 100;

class FishMotor : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fish;  // its right vector is the body axis
  engine::Ref<SkeletonGraphic> spine;
  engine::Ref<FlipElement> flipElement;
  float speed = 0;
  bool lookAtRight = true;
  float xLimit = 0;
  bool useXlimit = false;
  float currentX = 0;
  float turnSpeed = 5;
  float turnAnimationSpeed = 1;
  engine::Event<> OnTurned;
  engine::Event<> onTurnedRight;
  engine::Event<> onTurnedLeft;
  bool stopFlag = false;

  void Start() override;
  void Update() override;

  engine::Vector2 GetForward() const;
  void Turn(bool turn);
  // Ignored while a turn runs: a second start would scale the speed again and lose the one to return to.
  void TurnAround();
  bool turning() const { return turning_; }

 private:
  void SetEventOnTurned();
  void OnComplete(const std::string& animation);

  bool turning_ = false;
  float speedBeforeTurn_ = 0;
  engine::Subscription complete_;
};

// The signed angle that turns `eye` toward `to - from`, plus the object's z angle (both followers).
float LookAtAngle(engine::Vector2 eye, engine::Vector2 from, engine::Vector2 to, float currentZ);
// FishFollower's rotation direction between two z angles in 0..360: true when the way up is not shorter.
bool RotationDirection(float a, float b);

// What both steering components hold, and their turn: the motor turns around once, and `onTurned` runs
// when it has.
class FishSteering : public engine::Component {
 public:
  engine::Ref<engine::GameObject> fish;
  engine::Ref<FishMotor> fishMotor;
  engine::Vector3 targetPos;
  float targetRot = 0;
  float speed = 1;
  float rotSpeed = 1;

 protected:
  // False while the motor's turn runs (or without a motor): nothing starts.
  bool StartTurn(std::function<void()> onTurned);

 private:
  engine::Subscription turned_;
};

// Swims toward the point the player presses.
class FishFollower : public FishSteering {
 public:
  bool stopMove = false;

  void Start() override;
  void Update() override;

 private:
  void Turn();
};

// Wanders between random targets inside the rectangle of its two corners.
class FishFollower2 : public FishSteering {
 public:
  engine::Ref<engine::GameObject> fishContainer;
  float currentSpeed = 1;
  bool turnProcess = false;
  engine::Ref<engine::GameObject> cornerLeftTop;
  engine::Ref<engine::GameObject> cornerRightBottom;
  engine::Ref<engine::GameObject> target;
  engine::Rect rect;
  bool stopFlag = false;

  void Start() override;
  void Update() override;

  void Turn(bool turn) { stopFlag = !turn; }
  void Turn(float dot);
  void GenerateTarget(bool forced);
};

// A squash-and-stretch wave that fades out.
class FishScaler : public engine::Component {
 public:
  enum class Style { None, Squeezing };
  Style animationStyle = Style::Squeezing;
  int waveCount = 1;
  float duration = 0.5f;
  float amplitude = 0.9f;
  float decayTime = 1;
  float animationTime = 0, animationValue = 0, tempValue = 0;
  engine::Vector3 initialPosition, initialScale = engine::Vector3::one();
  float initialRotation = 0;
  bool unscaledTime = false;
  float decayFactor = 0;
  bool turned = false;
  engine::Ease decayEasing = engine::Ease::linear;
  int tweenId = 0;

  void Start() override;
  void Update() override;
  void Play();
  void ResetScale();
  void ResetAnimationTime() { animationTime = 0; }
};

// Runs a looping wobble for a while, then stills it at its saved scale.
class FishScale : public engine::Component {
 public:
  engine::Ref<SimpleAnimations> simpleAnimations;
  float scaleTime = 1;

  void Scale();

 private:
  int tweenId_ = 0;
};

class TurtleController : public engine::Component {
 public:
  engine::Ref<SkeletonGraphic> spine;
  engine::Ref<FishMotor> fishMotor;
  engine::Ref<FishFollower2> fishFollower;
  bool hidden = false;
  int blinkTweenId = 0;

  void Start() override;
  void OnTap();

 private:
  void ScheduleBlink();
};

class FishBubbles : public engine::Component {
 public:
  engine::Ref<FishMotor> fishMotor;
  engine::Ref<engine::GameObject> bubblesRoot;
  engine::Ref<UIParticles> particlesLeft;
  engine::Ref<UIParticles> particlesRight;
  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;

  void RunBubbles();
  void SetRootDir(bool right, bool inverse);
};

// Follows a drag and flings its root on release.
class DraggedUnit : public engine::Component,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Event<> onPointerDown;
  engine::Event<> onPointerUp;
  engine::Vector3 lastPos;
  float lastTime = 0;
  int tweenId = 0;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // Where a release at `point` flings the root from `from`, `elapsed` seconds after the last stored point.
  static engine::Vector3 FlingTarget(engine::Vector3 from, engine::Vector3 point, engine::Vector3 lastPos,
                                     float elapsed);

 private:
  engine::Vector3 PointerInRootParent(const engine::PointerEventData& data) const;
};

}  // namespace tg
