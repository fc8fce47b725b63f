/*
 * Runs a countdown kept in timer and calcTime: the controller's onStart begins it, a found word or
 * a hint press restarts it, and onWinPanel stops it. When it runs out, Update calls ShowNudge,
 * which pulses the buttons and then starts their sparkles. BuildStuckWordHint creates the sparkles
 * and wires the clicks.
 */
#include "crossword/stuck_word_hint.h"

#include "crossword/cross_controller.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"
#include "ui/ui_particles.h"

namespace tg {

void StuckWordHint::OnEnable() {
  // Keeps a second enable from subscribing twice. Without a controller the list stays empty, so a
  // later enable tries again.
  if (!levelSubs_.empty()) return;
  CrossController* controller = crossController.get();
  if (!controller) return;
  levelSubs_.push_back(controller->onStart.Subscribe(this, [this] { ResetCountdown(); }));
  levelSubs_.push_back(controller->onWinPanel.Subscribe(this, [this] { Stop(); }));
}

void StuckWordHint::Update() {
  if (!calcTime) return;
  timer += static_cast<float>(engine::Time::deltaTime());
  if (timer < timeToShowHint) return;
  // Cleared before the nudge, so one countdown gives one nudge and not one every frame.
  calcTime = false;
  ShowNudge();
}

void StuckWordHint::StopAndReset() {
  Stop();
  ResetCountdown();
}

void StuckWordHint::PressHintButton() {
  StopAndReset();
}

void StuckWordHint::ResetCountdown() {
  // The old subscription goes first, so a restart leaves at most one word handler, and none when
  // the controller is gone.
  wordFound_.reset();
  if (CrossController* controller = crossController.get())
    wordFound_ = controller->OnWordFound.Subscribe(this, [this](const std::string&) { StopAndReset(); });
  timer = 0;
  calcTime = true;
}

void StuckWordHint::Stop() {
  calcTime = false;
  if (UIParticles* ps = randomPS.get()) ps->Stop();
  if (UIParticles* ps = targetPS.get()) ps->Stop();
}

void StuckWordHint::ShowNudge() {
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::lobbyNotification);
  auto pulse = [this](engine::GameObject* button, engine::Ref<UIParticles> sparkle) {
    if (!button) return;
    // Two yoyo loops of 0.25 seconds grow the button to 1.5 and bring it back, so the sparkle
    // starts after about half a second.
    engine::Tween::Scale(button, 1.5f, 0.25)
        .SetLoops(2, engine::LoopType::yoyo)
        .BindTo(this)
        .OnComplete([sparkle] {
          if (UIParticles* ps = sparkle.get()) ps->Play();
        });
  };
  pulse(randomRocket.get(), randomPS);
  pulse(targetRocket.get(), targetPS);
}

StuckWordHint* BuildStuckWordHint(engine::GameObject* host, CrossController* controller,
                                  engine::GameObject* rocketButton, engine::GameObject* targetButton) {
  // OnEnable reads crossController; if it ran straight from AddComponent, it would find none and
  // subscribe to nothing.
  engine::ConstructionScope scope(host);  // enabled once wired
  auto* hint = host->AddComponent<StuckWordHint>();
  hint->crossController = controller;
  hint->randomRocket = rocketButton;
  hint->targetRocket = targetButton;
  auto sparkle = [hint](engine::GameObject* button) -> UIParticles* {
    if (!button) return nullptr;
    engine::GameObject* go = ui_build::Cover("Sparkle", button);
    go->SetAsFirstSibling();
    auto* ps = go->AddComponent<UIParticles>();
    ps->sprite = "star";
    ps->color = engine::Color(1, 0.87f, 0.52f, 1);
    ps->rate = 14;
    // Half the button's width: a button 140 wide gives a spread of 70.
    ps->spread = button->transform().sizeDelta().x * 0.5f;
    ps->size = 22;
    ui_build::Clickable(button, ui_build::Call(hint, &StuckWordHint::PressHintButton));
    return ps;
  };
  hint->randomPS = sparkle(rocketButton);
  hint->targetPS = sparkle(targetButton);
  return hint;
}

}  // namespace tg
