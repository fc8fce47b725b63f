// The strip behind the typed word: it widens with each letter and fades out when the word is finished.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace tg {

class PlayerInput;

class InputWordStrip final : public engine::Component {
 public:
  engine::Ref<PlayerInput> playerInput;
  engine::Ref<engine::GameObject> strip;
  engine::Ref<engine::CanvasGroup> stripCanvasGroup;
  int tweenId = 0;

  // The strip's width for a typed word of `letters` letters.
  static float WidthFor(int letters) { return 30.f * static_cast<float>(letters) + 30.f; }

  void Hide();

  void Awake() override;

 private:
  void OnLettersChanged();
  void KillFade();

  engine::Subscription dragged_, removed_, finished_;
};

}  // namespace tg
