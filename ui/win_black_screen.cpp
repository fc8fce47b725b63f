#include "ui/win_black_screen.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void Win_BlackScreen::Setup(float fadeIn, float fadeOut, float delayTime) {
  fadeInTime = fadeIn;
  fadeOutTime = fadeOut;
  delay = delayTime;
}

void Win_BlackScreen::FadeBlack(float alpha, float duration, Action onComplete) {
  blackFade_.Complete();
  if (!black) {
    if (onComplete) onComplete();
    return;
  }
  engine::Ref<Win_BlackScreen> self(this);
  blackFade_ = engine::Fade(black, alpha, duration)
                   .SetEase(engine::Ease::linear)
                   .SetUpdate(true)
                   .BindTo(this)
                   .OnComplete([self, onComplete = std::move(onComplete)] {
                     if (self.get() && onComplete) onComplete();
                   });
}

void Win_BlackScreen::Show(Action onComplete) {
  transform().SetAnchors({0, 0}, {1, 1});
  transform().SetSizeDelta({0, 0});
  transform().SetAnchoredPosition({0, 0});
  if (black) black->alpha = 0;
  FadeBlack(1, fadeInTime, std::move(onComplete));
}

void Win_BlackScreen::Hide(Action onComplete) {
  FadeBlack(0, fadeOutTime, std::move(onComplete));
}

void RegisterBlackScreen() {
  engine::Resources::RegisterTemplate("Windows/Wins/blackScreen", [](engine::GameObject& root) {
    auto* motor = root.AddComponent<Win_BlackScreen>();
    motor->dontDestroyOnLoadNewScene = true;
    engine::GameObject* layer = engine::GameObject::Create("Black", &root);
    layer->transform().SetAnchors({0, 0}, {1, 1});
    layer->transform().SetSizeDelta({0, 0});
    layer->AddComponent<engine::Image>()->color = engine::Color::black();
    motor->black = layer->AddComponent<engine::CanvasGroup>();
  });
}

}  // namespace tg
