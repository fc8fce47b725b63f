#include "ui/fade_black.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"

namespace tg {

void FadeBlack::Fade(float from, float to, float time) {
  engine::CanvasGroup* panel = blackPanelCanvasGroup.get();
  if (!panel) return;
  // A fade started over a running one replaces it, so only the last one hides the panel and reports.
  if (tweenId_) engine::Tweens().Kill(tweenId_);
  panel->alpha = from;
  panel->gameObject()->SetActive(true);
  tweenId_ = engine::Fade(panel, to, time)
                 .BindTo(this)
                 .OnComplete([this] {
                   tweenId_ = 0;
                   if (engine::CanvasGroup* p = blackPanelCanvasGroup.get())
                     p->gameObject()->SetActive(false);
                   onComplete.Invoke();
                 })
                 .id();
}

}  // namespace tg
