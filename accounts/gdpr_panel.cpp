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
    using namespace ui_build;
    root.AddComponent<engine::Canvas>()->sortingOrder = 100;
    Panel("Shade", &root, engine::Color(0, 0, 0, 0.7f), /*blocks=*/true);
    engine::GameObject* card = Place("Card", &root, {0.5f, 0.5f}, {0, 0}, {960, 900});
    Picture(card, "rounded:0.1", engine::palette::navy, true);
    Label("Title", card, "gdprTitle", 300, 64);
    engine::Text* text = Label("Text", card, "gdprText", 60, 40);
    text->transform().SetSizeDelta({820, 320});
    text->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    Button("AcceptButton", card, "gdprAccept", -300, AcceptGdpr);
  });
}

}  // namespace tg
