// The league entry of the main menu: shown while a tournament exists, with the player's place and the
// time left. A press opens the waiting window (no points yet), the end window (the time is up: the
// tournament is settled first) or the league table. On the main menu an ended tournament is settled
// when the button sets itself up.
#pragma once

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace tg {

class TimerListener;

class LeagueButton final : public engine::Component {
 public:
  engine::Ref<engine::Text> placeText;
  engine::Ref<engine::Image> tierIcon;
  engine::Ref<TimerListener> timerListener;
  bool mainMenu = false;

  void Start() override;
  void OnDisable() override { setupDone_.reset(); }
  void Setup();
  void OnPressButton();
  // Settles an ended tournament and opens the end window; null while the tournament runs.
  engine::GameObject* ShowResultWindow();
  void OnTimesUp();
  void UpdatePlace();
  void Update() override;

 private:
  void FollowTimer();
  engine::Subscription setupDone_;
};

// At `offset` from the parent's upper-right corner.
engine::GameObject* BuildLeagueButton(engine::GameObject* parent, engine::Vector2 offset, bool mainMenu);

}  // namespace tg
