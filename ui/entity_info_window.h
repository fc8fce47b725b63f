// The info window of a reward kind (window id infoItemWindow): its title, description, icon and colour
// from the entities library.
#pragma once

#include "ui/game_entity.h"
#include "ui/win_instant.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tg {

class EntityInfoWindow final : public Win_Instant {
 public:
  engine::Text* titleText = nullptr;
  engine::Text* descriptionText = nullptr;
  engine::Image* icon = nullptr;
  engine::Image* backImage = nullptr;

  // A kind without a library entry keeps the icon and colour it had.
  void Setup(GameEntityType type);
};

// Registers the window template "Windows/Wins/infoItemWindow".
void RegisterEntityInfoWindow();

}  // namespace tg
