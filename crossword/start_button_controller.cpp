/*
 * Fades the start overlay by one alpha value, which Update raises while show is set and otherwise
 * lowers towards minAlpha. Press and Unhide set show and restart the timer; Update carries out the
 * fade over the following frames. The first enable takes the starting alpha from the canvas group.
 */
#include "crossword/start_button_controller.h"

#include <algorithm>
#include <utility>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/i_loader.h"
#include "crossword/game_scene.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "meta/aquarium_units.h"
#include "ui/sound_manager.h"

namespace tg {

namespace {
// The overlay only fades where there is an aquarium to look at.
bool HasStoredAquariumUnits() {
  IGameObjects* objects = GameManager::Instance().GameObjects();
  return objects && objects->AquariumUnits() && !AquariumUnits::GetStoredUnits().empty();
}
}  // namespace

void StartButtonController::OnEnable() {
  if (!std::exchange(firstEnabled_, false)) return;
  if (engine::CanvasGroup* group = canvasGroup.get()) alpha = group->alpha;
  // With no stored units the component switches itself off, so the fading stops and the overlay
  // keeps its alpha.
  if (!HasStoredAquariumUnits()) SetEnabled(false);
}

void StartButtonController::Update() {
  const double dt = engine::Time::deltaTime();
  timer += dt;
  if (show) {
    if (alpha >= 1) {
      // The timer restarts here so that the pause before hiding counts from full brightness, not
      // from the touch.
      show = false;
      timer = 0;
      return;
    }
    alpha += static_cast<float>(dt) * showSpeed;
  } else {
    // With the defaults, three seconds pass first, then going from 1 to 0.2 at 0.2 a second takes
    // four more.
    if (!(alpha > minAlpha && timer > pauseBeforeHide)) return;
    alpha -= static_cast<float>(dt) * hideSpeed;
  }
  alpha = std::clamp(alpha, minAlpha, 1.f);
  if (engine::CanvasGroup* group = canvasGroup.get()) group->alpha = alpha;
}

void StartButtonController::Press() {
  timer = 0;
  show = true;
  // Tests the alpha before this press brightens it: from 0.2 at 0.5 a second, a press starts the
  // game after about 1.1 seconds.
  if (alpha > 0.75f) {
    if (ILoader* loader = GameManager::Instance().Loader())
      loader->LoadScene(kGameScene, RoomType::gameScene);
    return;
  }
  engine::Tween::NewSequence()
      .Append(engine::Tween::Scale(gameObject(), 0.95f, 0.1).SetEase(engine::Ease::inOutSine))
      .Append(engine::Tween::Scale(gameObject(), 1.f, 0.5).SetEase(engine::Ease::outSine))
      .SetTarget(gameObject());
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::vibro);
}

void StartButtonController::Unhide() {
  timer = 0;
  show = true;
}

}  // namespace tg
