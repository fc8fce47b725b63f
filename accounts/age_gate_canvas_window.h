// The age gate: a wheel of the ages 1 to 99 whose OK button waits for the player's first touch, so an
// age is always the player's own choice. The wheel recycles a few elements; AgeWheel relabels them.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class GameObject;
}  // namespace engine

namespace tg {

class SpinnerMagnet;

// The wheel's index arithmetic: `count` is the wheel's last value index (values min..max), `visible`
// the number of recycled elements.
namespace AgeWheel {
struct Wheel {
  int minAge = 1;
  int maxAge = 99;
  bool reverse = false;
  int centreOffset = 0;
  int count = 98;
  int visible = 5;
};
// The wheel's current index that puts `age` on the centre element.
int IndexForAge(const Wheel& wheel, int age);
// The label of visible element `i` from the current index `index` onwards.
int LabelAt(const Wheel& wheel, int index, int i);
struct Swap {
  int currentIndex;
  int label;
};
// An element recycled in direction d (+1: to the end, -1: to the start).
Swap OnSwap(const Wheel& wheel, int currentIndex, int d);
}  // namespace AgeWheel

class AgeGate_CanvasWindow final : public engine::Component {
 public:
  static constexpr int kStartAge = 27;

  void OnEnable() override;
  void Start() override;

  void Show(std::function<void(int)> onComplete);
  void SpinnerUp();
  void SpinnerDown();
  void Ok();
  void PrivacyButton();
  void TermsButton();
  // The player's first touch of the wheel: the OK button becomes pressable.
  void EnableOkButton();

  // Scene values.
  engine::Ref<SpinnerMagnet> spinner;
  engine::GameObject* okButton = nullptr;
  engine::CanvasGroup* okButtonText = nullptr;
  engine::GameObject* firstSign = nullptr;
  engine::CanvasGroup* digitsCanvas = nullptr;
  engine::CanvasGroup* privacyCanvas = nullptr;
  engine::CanvasGroup* termCanvas = nullptr;
  bool okButtonDisabled = true;
  int age = kStartAge;
  int minAge = 1;
  int maxAge = 99;
  bool reverse = true;  // the wheel's own setting counts
  std::function<void(int)> onComplete;
  bool firstClick = false;

 private:
  AgeWheel::Wheel WheelShape() const;
  void OnWheelSetup();
  void OnWheelSwap(int direction, engine::RectTransform* element);
  void SetWheelTo(int value);
  void Relabel();

  bool wheelReady_ = false;
  bool subscribed_ = false;
  double readyAt_ = 0;
};

// Builds the wheel, its buttons and the links under `parent`; the component sits on `parent`.
AgeGate_CanvasWindow* BuildAgeGate(engine::GameObject* parent);

}  // namespace tg
