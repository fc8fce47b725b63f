// The result page "progressBars": the gift bar and the bar of the fish being earned fill by the level
// just won, a completed gift plays its ceremony and a completed fish opens the new-fish window. It shows
// what CreditLevelProgress stored; it credits nothing itself.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/i_mini_window.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "meta/progress_bars.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class Gift;
class SkeletonGraphic;

class ProgressBar final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> progressBar;  // its x scale is the fill
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> progressText;
  engine::Ref<SkeletonGraphic> graphic;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  // Jumps to current/max, then tweens to next/max over 1 s, the text following as "{n}/{max}".
  void FillProgressBar(int current, int next, int max, std::function<void()> onComplete,
                       std::function<void(float)> onUpdate = {});
  void SetProgressBar(float amount);
  void SetTitleText(const std::string& text);
  void SetProgressText(const std::string& text);
  SkeletonGraphic* Graphic() const;
};

class ProgressBarsController final : public engine::Component, public IMiniWindow {
 public:
  engine::Ref<ProgressBar> giftPB;
  engine::Ref<ProgressBar> fishPB;
  engine::Ref<engine::CanvasGroup> nextButton;
  engine::Ref<engine::CanvasGroup> rootCanvasGroup;
  engine::Ref<Gift> gift;

  void Prepare() override;
  // The gift bar, then the fish bar, then the Next button.
  void Run() override;
  std::string GetNameOfNext() override { return {}; }

  void RunGiftProgress(std::function<void()> onComplete);
  void RunFishProgress(std::function<void()> onComplete);

 private:
  void ShowNextButton();
  std::optional<LevelProgress> progress_;
};

// The page's content under `parent`, named `name`, inactive; `onNext` is its Next button's handler.
engine::GameObject* BuildProgressBarsPage(engine::GameObject* parent, const std::string& name,
                                          std::function<void()> onNext);

}  // namespace tg
