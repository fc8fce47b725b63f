// The age gate: a wheel of the ages 1 to 99 whose OK button waits for the player's first touch, so an
// age is always the player's own choice. The wheel recycles a few elements; AgeWheel relabels them.
#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/spinner_magnet.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class GameObject;
}  // namespace engine

namespace tg {

// The age wheel is a spinner over the ages.
namespace AgeWheel {
using Wheel = SpinnerWheel::Wheel;
using Swap = SpinnerWheel::Swap;
using SpinnerWheel::LabelAt;
using SpinnerWheel::OnSwap;
inline int IndexForAge(const Wheel& wheel, int age) {
  return SpinnerWheel::IndexForValue(wheel, age);
}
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
