#include "core/room_controller.h"

#include "core/i_loader.h"

namespace tg {

void RoomController::SetLoader(ILoader* loader) {
  sceneChanged_.reset();
  if (!loader) return;
  sceneChanged_ = loader->OnSceneChanged().Subscribe(this, [this](RoomType room) {
    history_.clear();
    SetCurrentRoom(room);
  });
}

void RoomController::SetCurrentRoom(RoomType room) {
  RoomType previous = currentRoom_;
  history_.push_back(room);
  currentRoom_ = history_.back();
  onChange_(previous, currentRoom_);
}

void RoomController::CloseRoom(RoomType room) {
  // The last entry goes whatever room is named: windows closing out of order pop each other's rooms.
  if (!history_.empty()) history_.pop_back();
  currentRoom_ = history_.empty() ? RoomType::none : history_.back();
  onChange_(room, currentRoom_);
}

}  // namespace tg
