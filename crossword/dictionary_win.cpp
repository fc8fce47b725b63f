#include "crossword/dictionary_win.h"

#include "crossword/cross_controller.h"
#include "crossword/dictionary_text.h"
#include "crossword/find_in_scene.h"
#include "engine/art/palette.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"

namespace tg {

void DictionaryWin::OnEnable() {
  Win_Instant::OnEnable();
  engine::Text* label = text.get();
  if (!label) return;
  const CrossController* controller = FindInActiveScene<CrossController>();
  label->SetText(controller ? FillDictionary(CrossFoundWords(*controller)) : std::string());
}

void RegisterDictionaryWin() {
  engine::Resources::RegisterTemplate("Windows/Wins/dictionaryWindow", [](engine::GameObject& root) {
    root.transform().SetAnchors({0, 0}, {1, 1});
    root.transform().SetSizeDelta({0, 0});
    engine::GameObject* card = engine::GameObject::Create("Card", &root);
    card->transform().SetSizeDelta({940, 1400});
    auto* image = card->AddComponent<engine::Image>();
    image->sprite = "rounded:0.08";
    image->color = engine::palette::navy;
    auto* window = root.AddComponent<DictionaryWin>();
    window->destroyAfterClose = true;
    ui_build::Label(card, "Title", "foundWordsTitle", 600, 56);
    engine::Text* list = ui_build::Label(card, "Text", "", 40, 36);
    list->transform().SetSizeDelta({840, 1000});
    list->SetAlignment(engine::TextAnchor::UpperLeft);
    list->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    list->SetResizeTextForBestFit(true);
    list->SetResizeTextMinSize(16);
    list->SetResizeTextMaxSize(36);
    list->color = engine::palette::seafoam;
    window->text = list;
    engine::Ref<DictionaryWin> self(window);
    ui_build::Button(card, "CloseButton", "close", -580, [self] {
      if (DictionaryWin* w = self.get()) w->CloseButton();
    });
  });
}

}  // namespace tg
