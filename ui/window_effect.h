// A panel that shows itself when enabled (fade, optional scale pop) over an optional blurred background,
// and hides with the reverse. The blur runs on game time; the rest on unscaled time.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace tg {

class WindowEffect final : public engine::Component {
 public:
  // Deactivated at the end of a hide with a blur; the effect's own object when not set.
  engine::GameObject* root = nullptr;
  engine::GameObject* blur = nullptr;
  engine::Color blurColor{0.7f, 0.7f, 0.7f, 1};
  float blurFactor = 3.1f;
  engine::Image* blurImage = nullptr;
  float scaleFactor = 1.1f;
  engine::CanvasGroup* canvasGroup = nullptr;
  bool useScale = true;

  void Awake() override;
  void OnEnable() override;
  void Show();
  void Hide();
  void Close() { Hide(); }

  // The blur's strength now. The renderer draws no blur: the background shows its tint (the image's
  // tint goes from white to blurColor with it).
  float blurSize() const { return blurSize_; }

 private:
  void SetBlur(float v);
  engine::Tween fade_;
  engine::Tween scale_;
  engine::Tween blurTween_;
  float blurSize_ = 0;
};

}  // namespace tg
