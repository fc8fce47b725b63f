// The history of rooms. Every scene change restarts it with the scene's room.
#pragma once

#include <vector>

#include "core/room_type.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class ILoader;

class IRoomController {
 public:
  virtual ~IRoomController() = default;
  virtual void SetLoader(ILoader* loader) = 0;
  virtual void SetCurrentRoom(RoomType room) = 0;
  virtual void CloseRoom(RoomType room) = 0;
  virtual RoomType GetCurrentRoom() const = 0;
  virtual RoomType GetRootRoom() const = 0;
  // (previous, current)
  virtual engine::Event<RoomType, RoomType>& onChangeCurrentRoom() = 0;
};

// Keeps the rooms as a stack: SetCurrentRoom pushes, CloseRoom pops, and the top is the current
// room. After gameScene, aquarium, closing once leaves gameScene both current and root.
class RoomController final : public engine::Component, public IRoomController {
 public:
  void SetLoader(ILoader* loader) override;
  void SetCurrentRoom(RoomType room) override;
  void CloseRoom(RoomType room) override;
  RoomType GetCurrentRoom() const override { return currentRoom_; }
  RoomType GetRootRoom() const override { return history_.empty() ? RoomType::none : history_.front(); }
  engine::Event<RoomType, RoomType>& onChangeCurrentRoom() override { return onChange_; }
  const std::vector<RoomType>& history() const { return history_; }

 private:
  std::vector<RoomType> history_;
  // Kept beside history_ because a scene change clears the history first, and the change event
  // still has to report the room that was current before it.
  RoomType currentRoom_ = RoomType::none;
  engine::Event<RoomType, RoomType> onChange_;
  // Its handler captures this. SetLoader drops it before looking at the new loader, so a null
  // loader simply ends the listening.
  engine::Subscription sceneChanged_;
};

}  // namespace tg
