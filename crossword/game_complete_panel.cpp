#include "crossword/game_complete_panel.h"

#include <utility>

#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "ui/sound_manager.h"

namespace tg {

void GameCompletePanel::Show() {
  if (engine::GameObject* panel = gameObject()->GetChild(0)) panel->SetActive(true);
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::superComplete);
}

void GameCompletePanel::Close() {
  if (engine::GameObject* panel = gameObject()->GetChild(0)) panel->SetActive(false);
  // Taken before the call: a second close must not run the win flow twice.
  if (std::function<void()> done = std::exchange(onClose, nullptr)) done();
}

void GameCompletePanel::RateUsButton() {
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

}  // namespace tg
