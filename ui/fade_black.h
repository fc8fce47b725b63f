// Fades a black panel in or out, then hides the panel and reports.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class CanvasGroup;
}

namespace tg {

class FadeBlack : public engine::Component {
 public:
  engine::Ref<engine::CanvasGroup> blackPanelCanvasGroup;
  engine::Event<> onComplete;

  void SetFadeToBlack(float time) { Fade(0, 1, time); }
  void SetFadeFromBlack(float time) { Fade(1, 0, time); }

 private:
  void Fade(float from, float to, float time);
  int tweenId_ = 0;
};

}  // namespace tg
