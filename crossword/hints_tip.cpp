/*
 * Shows a tip panel on one configured level without disturbing a swipe. The controller's start
 * event leads to OnLevelStart, which after a delay runs the ShowAfterSwipe routine; that waits for
 * the input to be idle, then fades the panel in. The `blocked` flag spans this whole path, so
 * CloseButton has no effect until the fade completes. Delayed callbacks hold a Ref to the tip and
 * check it before use.
 */
#include "crossword/hints_tip.h"

#include "core/proxy.h"
#include "core/service_settings.h"
#include "crossword/cross_controller.h"
#include "crossword/player_input.h"
#include "crossword/temp_flags.h"
#include "engine/art/palette.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "ui/ui_build.h"

namespace tg {

void HintsTip::OnEnable() {
  // The subscription outlives a disable, so enabling again must not add a second one. If no
  // controller was found it is still empty, and the next enable searches again.
  if (started_) return;
  if (!crossController) {
    for (engine::GameObject* root : engine::Scenes().activeScene().rootObjects()) {
      if (CrossController* found = root->GetComponentInChildren<CrossController>(true)) {
        crossController = found;
        break;
      }
    }
  }
  if (CrossController* controller = crossController.get())
    started_ = controller->onStart.Subscribe(this, [this] { OnLevelStart(); });
}

void HintsTip::OnLevelStart() {
  CrossController* controller = crossController.get();
  if (!controller || controller->GetLevelId() != ServiceSettings::GetSettings().hintsTipLevel) return;
  // Set before the delay rather than with the fade, so a close press is ignored from the level's
  // start on.
  blocked = true;
  engine::Tween::DelayedCall(2, [self = engine::MakeRef(this)] {
    if (HintsTip* tip = self.get()) tip->StartRoutine(tip->ShowAfterSwipe());
  }).BindTo(this);
}

// A tip that covered the wheel under a moving finger would cut the swipe short: it waits for the release
// and for the word's check.
engine::Routine HintsTip::ShowAfterSwipe() {
  engine::WaitAwaiter released = engine::Until([self = engine::MakeRef(this)] {
    HintsTip* tip = self.get();
    CrossController* controller = tip ? tip->crossController.get() : nullptr;
    PlayerInput* input = controller ? controller->playerInput.get() : nullptr;
    // Both conditions must hold: no finger is swiping and no word is being written. Without a
    // player input only the word flag counts.
    return !(input && input->inputing) && !TempFlags::wordWriting();
  });
  co_await released;
  engine::CanvasGroup* group = mainTipCanvasGroup.get();
  if (!group) co_return;
  // Made transparent before the panel is activated, or it would flash at full strength before the
  // fade.
  group->alpha = 0;
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(true);
  // With the 2 s delay before the routine, the 0.5 s pause and the 0.5 s fade, the tip can be
  // closed about 3 s after the level starts at the earliest.
  engine::Fade(group, 1, 0.5).SetDelay(0.5).BindTo(this).OnComplete([self = engine::MakeRef(this)] {
    if (HintsTip* t = self.get()) t->blocked = false;
  });
}

void HintsTip::CloseButton() {
  if (blocked) return;
  if (engine::GameObject* panel = mainPanel.get()) panel->SetActive(false);
}

HintsTip* BuildHintsTip(engine::GameObject* canvas) {
  namespace pal = engine::palette;
  using namespace ui_build;
  engine::GameObject* root = Cover("HintsTip", canvas);
  auto* tip = root->AddComponent<HintsTip>();
  engine::GameObject* panel = Panel("MainPanel", root, pal::Alpha(pal::abyss, 0.6f), true);
  tip->mainTipCanvasGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::GameObject* card = Place("Card", panel, {0.5f, 0}, {0, 900}, {820, 380});
  Picture(card, "card:0.2", pal::sandLight, true);
  Fit(Write(Place("Text", card, {0.5f, 1}, {0, -120}, {740, 180}), Translate("hintsTip"), 44, pal::ink), 22);
  engine::GameObject* close = PictureButton("CloseButton", card, {0.5f, 0}, {0, 80}, {360, 110},
                                            "rounded:0.45", pal::coral, Call(tip, &HintsTip::CloseButton));
  Fit(Write(Cover("Label", close), Translate("close"), 44, pal::pearl), 22);
  // Only the panel is hidden. The component sits on the root, which stays active and can receive
  // the level's start.
  panel->SetActive(false);
  tip->mainPanel = panel;
  return tip;
}

}  // namespace tg
