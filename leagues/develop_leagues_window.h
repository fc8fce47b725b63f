// The league's developer tools (developer mode only): a panel that chooses the start tier, shows the
// player's state and changes points, shifts the catch-up clock and ends the tournament early.
#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class DevelopLeaguesWindow final : public engine::Component {
 public:
  engine::Ref<engine::Text> leagueNameText, playerState;

  void Start() override;
  // The start tier the next fresh table takes (1 = the lowest); the tier chooser's arrows step it.
  void OnSliderValueChanged(float value);
  void StepStartLeague(int by);
  void UpdatePlayerState();
  // Each does nothing outside developer mode.
  void AddPlayerPoints(int add);
  void AddPlayerPoints() { AddPlayerPoints(50); }
  void DecPlayerPoints() { AddPlayerPoints(-50); }
  void AddRandomPointsToLeaguePlayers();
  void StartNewLeague();
  void SetEndLeagueTimer();
  // Ends the tournament at once: the next league screen settles it.
  void EndLeagueNow();
  void AddRewardItems();
};

class LeagueDevelopAddTimeButton final : public engine::Component {
 public:
  // Moves the last catch-up back, so that the next one simulates that many more hours.
  static void AddTime(int hours);
  static void SetEndTimeLeague();
  static void AddPlayerPoints();
};

// The developer button of the main menu (shown in developer mode only) and its panel.
engine::GameObject* BuildDevelopLeaguesButton(engine::GameObject* canvas);

}  // namespace tg
