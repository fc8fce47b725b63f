#include "accounts/gdpr_panel.h"

#include "core/user_privacy.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/windows_manager.h"

namespace tg {

void AcceptGdpr() {
  UserPrivacy privacy = UserPrivacy::GetSettings();
  privacy.gdprShown = true;
  privacy.Save();
  if (WindowContainer* win = WindowsManager::instance().FindWindowContainerByWinName("gdprPanel"))
    win->Close();
}

void RegisterGdprPanel() {
  engine::Resources::RegisterTemplate("Windows/Wins/gdprPanel", [](engine::GameObject& root) {
    root.AddComponent<engine::Canvas>()->sortingOrder = 100;
    ui_build::Panel(&root, "Shade", engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
    engine::GameObject* card = engine::GameObject::Create("Card", &root);
    card->transform().SetSizeDelta({960, 900});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->sprite = "rounded:0.1";
    cardImage->color = engine::palette::navy;
    ui_build::Label(card, "Title", "gdprTitle", 300, 64);
    engine::Text* text = ui_build::Label(card, "Text", "gdprText", 60, 40);
    text->transform().SetSizeDelta({820, 320});
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    ui_build::Button(card, "AcceptButton", "gdprAccept", -300, [] { AcceptGdpr(); });
  });
}

}  // namespace tg
