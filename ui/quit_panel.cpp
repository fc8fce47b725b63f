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
    target->Flush();
  }
  engine::Application::Quit();
}

void QuitPanel::No() {}

QuitPanel* BuildQuitPanel(engine::GameObject* parent) {
  engine::GameObject* root = engine::GameObject::Create("QuitPanel", parent);
  root->transform().SetAnchors({0, 0}, {1, 1});
  root->transform().SetSizeDelta({0, 0});
  engine::GameObject* confirmation =
      ui_build::Panel(root, "Confirmation", engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
  confirmation->SetActive(false);
  engine::GameObject* card = BuildWindowCard(confirmation, {900, 640});
  ui_build::Label(card, "Question", "quitQuestion", 160, 64);
  auto* panel = root->AddComponent<QuitPanel>();
  engine::Ref<QuitPanel> self(panel);
  engine::Ref<engine::GameObject> shown(confirmation);
  ui_build::Button(card, "Yes", "yes", -20, [self, shown] {
    if (engine::GameObject* c = shown.get()) c->SetActive(false);
    if (QuitPanel* p = self.get()) p->Yes();
  });
  ui_build::Button(card, "No", "no", -200, [self, shown] {
    if (QuitPanel* p = self.get()) p->No();
    if (engine::GameObject* c = shown.get()) c->SetActive(false);
  });
  return panel;
}

}  // namespace tg
