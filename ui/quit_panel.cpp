/*
 * Listens for the back button and shows a confirmation whose buttons either quit or close it. The
 * component sits on the root, which stays active while the confirmation is hidden, so the event
 * still reaches it.
 */
#include "ui/quit_panel.h"

#include "core/analytics_controller.h"
#include "core/game_manager.h"
#include "engine/core/application.h"
#include "engine/scene/game_object.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

void QuitPanel::Awake() {
  backButton_ = GameManager::Instance().OnBackButton().Subscribe(this, [this] { OnBackButton(); });
}

void QuitPanel::OnBackButton() {
  if (engine::GameObject* confirmation = gameObject()->GetChild(0)) confirmation->SetActive(true);
}

void QuitPanel::Yes() {
  IAnalyticsController* target = analytics ? analytics : GameManager::Instance().AnalyticsController();
  if (target) {
    target->LogCustomEvent(AnalyticsEventName::quit);
    // Flushed before Quit, so the quit event is not left waiting when the application ends.
    target->Flush();
  }
  engine::Application::Quit();
}

void QuitPanel::No() {}

QuitPanel* BuildQuitPanel(engine::GameObject* parent) {
  using namespace ui_build;
  engine::GameObject* root = Cover("QuitPanel", parent);
  engine::GameObject* confirmation =
      Panel("Confirmation", root, engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
  // Must stay the root's first child: OnBackButton finds it by index 0, not by name.
  confirmation->SetActive(false);
  engine::GameObject* card = BuildWindowCard(confirmation, {900, 640});
  Label("Question", card, "quitQuestion", 160, 64);
  auto* panel = root->AddComponent<QuitPanel>();
  // The confirmation goes before a yes quits, and after a no has been told.
  std::function<void()> hide = Call(confirmation, &engine::GameObject::SetActive, false);
  Clickable(Button("Yes", card, "yes", -20, hide), Call(panel, &QuitPanel::Yes));
  Clickable(Button("No", card, "no", -200, Call(panel, &QuitPanel::No)), hide);
  return panel;
}

}  // namespace tg
