// A window's room: pushed while the window is shown, popped when it is hidden.
#pragma once

#include "core/room_type.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class RoomListener final : public engine::Component {
 public:
  RoomType room = RoomType::none;

  // The window's content becomes active as it is shown; the container it sits in is known from then on.
  void OnEnable() override;

 private:
  engine::Subscription shown_;
  engine::Subscription hidden_;
  bool bound_ = false;
};

}  // namespace tg
