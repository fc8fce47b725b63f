/*
 * Builds the found-words window from a registered template and fills its list on enable. The
 * template stores the label in the window's text reference, and OnEnable writes through it. The
 * words come from the active scene's crossword controller by way of CrossFoundWords and
 * FillDictionary.
 */
#include "crossword/dictionary_win.h"

#include "core/game_manager.h"
#include "core/hub_parts.h"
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
  // The template sets this reference after adding the component, so an enable before that has
  // nothing to fill.
  if (!label) return;
  const CrossController* controller = FindInActiveScene<CrossController>();
  // With no controller the label is emptied, so words from an earlier showing do not stay.
  label->SetText(controller ? FillDictionary(CrossFoundWords(*controller)) : std::string());
}

void RegisterDictionaryWin() {
  engine::Resources::RegisterTemplate("Windows/Wins/dictionaryWindow", [](engine::GameObject& root) {
    using namespace ui_build;
    Stretch(&root);
    engine::GameObject* card = Place("Card", &root, {0.5f, 0.5f}, {0, 50}, {940, 1300});
    Picture(card, "rounded:0.08", engine::palette::navy, true);
    auto* window = root.AddComponent<DictionaryWin>();
    window->destroyAfterClose = true;
    Label("Title", card, "foundWordsTitle", 550, 56);
    engine::Text* list = Fit(Label("Text", card, "", 40, 36), 16);
    list->transform().SetSizeDelta({840, 920});
    list->SetAlignment(engine::TextAnchor::UpperLeft);
    // Long definitions break at the list's 840 units, 100 less than the card's width.
    list->SetHorizontalOverflow(engine::HorizontalWrapMode::Wrap);
    list->color = engine::palette::seafoam;
    window->text = list;
    Button("CloseButton", card, "close", -530, Call(window, &DictionaryWin::CloseButton));
    // The card's lower edge is at 50 - 650 = -600 and the slot's upper edge at -690 + 70 = -620,
    // which leaves a gap of 20.
    GameManager::Parts().AddNoAdsOfferPanel(*Place("OfferSlot", &root, {0.5f, 0.5f}, {0, -690}, {900, 140}),
                                            NoAdsPlace::dictionaryPanel);
  });
}

}  // namespace tg
