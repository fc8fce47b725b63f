/*
 * Subscribes to the shown and hidden events of the enclosing window container and passes room on
 * to the hub's room controller, if there is one.
 */
#include "ui/room_listener.h"

#include "core/game_manager.h"
#include "core/room_controller.h"
#include "engine/scene/game_object.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
IRoomController* Rooms() {
  GameManager* hub = GameManager::Find();
  return hub ? hub->RoomController() : nullptr;
}
}  // namespace

void RoomListener::OnEnable() {
  // Enabling again must not subscribe twice; without a container the flag stays false, so a later
  // enable tries again.
  if (bound_) return;
  auto* window = gameObject()->GetComponentInParent<WindowContainer>();
  if (!window) return;
  bound_ = true;
  shown_ = window->shownEvent().Subscribe(this, [this] {
    if (IRoomController* rooms = Rooms()) rooms->SetCurrentRoom(room);
  });
  hidden_ = window->hiddenEvent().Subscribe(this, [this] {
    if (IRoomController* rooms = Rooms()) rooms->CloseRoom(room);
  });
}

}  // namespace tg
