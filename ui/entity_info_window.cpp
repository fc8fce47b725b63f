/*
 * Builds the info window in code and fills it from the entities library. The registered template
 * creates the card and its widgets and stores them in the window's pointers; Setup later writes
 * through those, skipping any that is null. Setup can run again on the same window, since it only
 * overwrites contents.
 */
#include "ui/entity_info_window.h"

#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/game_entities_library.h"
#include "ui/ui_build.h"
#include "ui/window_card.h"

namespace tg {

// The texts are written before the settings check, so a kind without an entry replaces the
// previous title and description with the default info's.
void EntityInfoWindow::Setup(GameEntityType type) {
  const GameEntitySettings* settings = GameEntitiesLibrary::Instance().GetEntitySettingsByType(type);
  GameEntityInfo info = settings ? settings->GetInfo() : GameEntityInfo{};
  if (titleText) titleText->SetText(info.title);
  if (descriptionText) descriptionText->SetText(info.description);
  if (!settings) return;
  if (icon) icon->sprite = settings->icon;
  if (backImage) backImage->color = settings->backgroundIconColor;
}

void RegisterEntityInfoWindow() {
  engine::Resources::RegisterTemplate("Windows/Wins/infoItemWindow", [](engine::GameObject& root) {
    engine::GameObject* card = BuildWindowCard(&root, {900, 900});
    auto* window = root.AddComponent<EntityInfoWindow>();
    using namespace ui_build;
    // The icon is parented to this circle, so moving the circle carries it along.
    engine::GameObject* back = Place("BackImage", card, {0.5f, 0.5f}, {0, 220}, {260, 260});
    window->backImage = Picture(back, "circle", engine::Color::white(), true);
    window->icon = Picture(Place("Icon", back, {0.5f, 0.5f}, {0, 0}, {180, 180}), "", engine::Color::white());
    window->titleText = Label("Title", card, "", 40, 56);
    window->descriptionText = WrappedText(card, "Description", -120, 40, {800, 200});
    CloseButtonOf(window, card, "CloseButton", "close", -340);
  });
}

}  // namespace tg
