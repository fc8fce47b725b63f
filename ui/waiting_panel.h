// A full-screen overlay shown while the game waits for an answer (a purchase, a sign-in, a duel step). It
// blocks touches unless asked not to and turns itself off after a time-out in real seconds, so a caller
// that never answers cannot leave the game locked.
#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace engine {
class Image;
}

namespace tg {

class WaitingPanel final : public engine::Component {
 public:
  // The panel of the current context, made from "WaitingPanel/WaitingPanel" on first use and kept across
  // scenes.
  static WaitingPanel& instance();

  // A negative timeOut never gives up; 0 gives up on the next frame.
  void Turn(bool turn, float timeOut = 5, std::function<void()> onTimeOut = {});
  // blockAll false shows the spinner but lets touches through.
  void Turn(bool turn, bool blockAll, float timeOut = 5, std::function<void()> onTimeOut = {});
  // Cancels a pending time-out and, when turning on, starts a new one.
  void SetTimeOut(bool turn, float timeOut, std::function<void()> onTimeOut);

  engine::Image* backGround = nullptr;

 private:
  engine::Routine TimeOut(float timeOut, std::function<void()> onTimeOut);
};

// Registers the template "WaitingPanel/WaitingPanel".
void RegisterWaitingPanel();

}  // namespace tg
