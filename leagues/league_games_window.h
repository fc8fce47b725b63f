// The window of the league games that exist (in practice the tournament "coreTournament"): one card per
// game with its title, the player's place, its live countdown, its table and, where the build has duels,
// a duel for it.
#pragma once

#include <memory>
#include <string>

#include "core/timer_manager.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CardsContent;
struct LeagueGame;

// The countdown of a game card: days, hours and minutes from one whole day left on, else hours, minutes
// and seconds.
std::string FormatLeagueGameTimeLeft(double seconds);

class LeagueGameCard final : public engine::Component, public ITickerListener {
 public:
  engine::Ref<engine::Text> gameNameText, playerPosText, timerText;
  engine::Ref<engine::GameObject> duelButton;
  std::string timerId;
  std::shared_ptr<LeagueGame> leagueGame;

  void Setup(std::shared_ptr<LeagueGame> game);
  void UpdateCard();
  void UpdateListener() override;
  void RemoveListener(const std::string& id) override;
  std::string GetId() const override { return timerId; }
  void OnDestroy() override;
  void ChartButton();
  void RunGame();
};

class LeagueGamesWindow final : public Win_Basic {
 public:
  engine::Ref<CardsContent> cardsContent;
  void Show(Action onComplete) override;
  void Setup();
  void UpdateWindow() override;
};

void RegisterLeagueGamesWindow();

}  // namespace tg
