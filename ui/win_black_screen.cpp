/*
 * Covers the screen by fading one layer's canvas group between alpha 0 and 1, on unscaled time.
 * Show and Hide both go through FadeBlack and differ in target and duration; neither calls the
 * base class, so its scale pop is not played. The register functions supply templates that share
 * this motor and differ in what they paint on the layer.
 */
#include "ui/win_black_screen.h"

#include <functional>

#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_build.h"
#include "ui/waiting_animation.h"

namespace tg {

void Win_BlackScreen::Setup(float fadeIn, float fadeOut, float delayTime) {
  fadeInTime = fadeIn;
  fadeOutTime = fadeOut;
  delay = delayTime;
}

void Win_BlackScreen::FadeBlack(float alpha, float duration, Action onComplete) {
  // Finishes a fade still under way, so two fades never drive the layer together.
  blackFade_.Complete();
  // Without a layer there is nothing to fade, but the caller still gets its completion, at once,
  // and does not wait forever.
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
                     // The completion is passed on only while the motor still exists.
                     if (self.get() && onComplete) onComplete();
                   });
}

void Win_BlackScreen::Show(Action onComplete) {
  // Anchors on opposite corners with a zero size delta make the window exactly as large as its
  // parent.
  transform().SetAnchors({0, 0}, {1, 1});
  transform().SetSizeDelta({0, 0});
  transform().SetAnchoredPosition({0, 0});
  // Starts from clear each time, whatever alpha the layer was left with.
  if (black) black->alpha = 0;
  FadeBlack(1, fadeInTime, std::move(onComplete));
}

void Win_BlackScreen::Hide(Action onComplete) {
  FadeBlack(0, fadeOutTime, std::move(onComplete));
}

namespace {
using engine::GameObject;

// A window that shows and hides by fading one full-screen layer, which `paint` fills; it stays open across
// a scene change and takes every touch while it is there.
engine::TemplateBuilder FadingCover(std::function<void(GameObject* layer)> paint) {
  // The painter is moved into the returned builder, because it is needed later, when a window is
  // made from the template.
  return [paint = std::move(paint)](GameObject& root) {
    auto* motor = root.AddComponent<Win_BlackScreen>();
    motor->dontDestroyOnLoadNewScene = true;
    GameObject* layer = ui_build::Cover("Black", &root);
    paint(layer);
    // The group sits on the layer itself, so whatever paint put on it, children included, fades as
    // one.
    motor->black = layer->AddComponent<engine::CanvasGroup>();
  };
}
}  // namespace

void RegisterBlackScreen() {
  engine::Resources::RegisterTemplate("Windows/Wins/blackScreen", FadingCover([](GameObject* layer) {
                                        ui_build::Picture(layer, "", engine::Color::black(), true);
                                      }));
}

void RegisterLoadingPanel() {
  engine::Resources::RegisterTemplate(
      "Windows/Wins/loadingPanel", FadingCover([](GameObject* layer) {
        namespace pal = engine::palette;
        ui_build::Picture(layer, "gradient:#148086:#07162B", engine::Color::white(), true);
        // Each row is x and y from the centre, then the size: the first bubble is 40 wide, 380 to
        // the left and 520 up.
        const float bubbles[][3] = {{-380, 520, 40}, {-300, 640, 22}, {330, 420, 30}, {400, 560, 18}};
        for (const auto& b : bubbles)
          ui_build::Picture(ui_build::Place("Bubble", layer, {0.5f, 0.5f}, {b[0], b[1]}, {b[2], b[2]}),
                            "ring:0.14", pal::Alpha(pal::pearl, 0.35f));
        ui_build::Label("Title", layer, "logoTitle", 260, 96);
        BuildSpinner(layer, {0, -40}, pal::seafoam);
        ui_build::Fit(ui_build::Label("Loading", layer, "loading", -240, 48), 28);
      }));
}

}  // namespace tg
