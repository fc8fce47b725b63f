/*
 * Builds a developer panel and turns its buttons into calls on the league code. The panel keeps no
 * league data of its own: the chosen start tier lives in LeagueSettingsLibrary, and points, places
 * and timers live in the LeagueController, which is looked up on every action. Methods that change
 * points or the table then call UpdatePlayerState, because the status text is a snapshot that
 * doesn't follow the league by itself. The builder must fill in the two text references, or the
 * matching output is skipped.
 */
#include "leagues/develop_leagues_window.h"

#include <algorithm>
#include <string>

#include "core/canvas_wins.h"
#include "core/develop_mode.h"
#include "core/develop_mode_listener.h"
#include "core/game_entity_type.h"
#include "engine/art/palette.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "leagues/league_controller.h"
#include "leagues/league_settings.h"
#include "ui/developer_buttons.h"
#include "ui/reward_items_window.h"
#include "ui/ui_build.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

namespace {
namespace pal = engine::palette;

int StartLeagueId() {
  return LeagueSettingsLibrary::DevStartLeagueId();
}
}  // namespace

// Goes through OnSliderValueChanged, so this not only shows a tier but also stores it. With no
// start tier chosen (an id of 0 or less) the player's current tier becomes the stored one, or tier
// 1 without a controller.
void DevelopLeaguesWindow::Start() {
  LeagueController* leagues = LeagueController::Find();
  const int current = leagues ? leagues->GetCurrentLeagueSettings().id : 1;
  OnSliderValueChanged(static_cast<float>(StartLeagueId() > 0 ? StartLeagueId() : current));
  UpdatePlayerState();
}

void DevelopLeaguesWindow::OnSliderValueChanged(float value) {
  const int count = static_cast<int>(LeagueSettingsLibrary::Get().GetSettingsList().size());
  // The cast drops the fraction and the clamp keeps the id within the list: with 5 tiers, 2.9
  // gives 2, 0 gives 1 and 7 gives 5. The inner max matters for an empty list, since std::clamp
  // needs an upper bound that isn't below the lower one.
  const int id = std::clamp(static_cast<int>(value), 1, std::max(1, count));
  // An id without a matching tier leaves the old name on screen, yet the id is still stored below.
  if (const LeagueSettings* tier = LeagueSettingsLibrary::Get().GetLeagueSettingsById(id))
    if (engine::Text* name = leagueNameText.get()) name->SetText(tier->GetLeagueName());
  LeagueSettingsLibrary::SetDevStartLeagueId(id);
  engine::Log::Info(engine::Format("Стартовая лига:{0}", id));
}

void DevelopLeaguesWindow::StepStartLeague(int by) {
  // An unset id counts as 1 before the step, so the first press of the right arrow gives 2. At
  // tier 1 the left arrow asks for 0, which the clamp in OnSliderValueChanged turns back into 1.
  OnSliderValueChanged(static_cast<float>(std::max(1, StartLeagueId()) + by));
}

void DevelopLeaguesWindow::UpdatePlayerState() {
  LeagueController* leagues = LeagueController::Find();
  engine::Text* text = playerState.get();
  if (!leagues || !text) return;
  League league = leagues->GetCurrentLeague();
  const LeagueSettings& tier = league.GetLeagueSettings();
  const int place = league.GetPlayerPos(kCoreTournament);
  LeagueUserPtr player = league.GetPlayer();
  const int promotion = tier.GetPromotionPos();
  // The demotion border is asked for with the current number of users, so it must be read from the
  // same league copy or reference as the place it is compared with.
  const int demotion = tier.GetDemotionPosFor(static_cast<int>(league.users.size()));
  // Places count from the top, and a border of 0 or less switches its zone off. With promotion 3
  // and demotion 18, places 1 to 3 are promotion, 4 to 17 stable and 18 onwards demotion.
  // Promotion is tested first, so it wins should the two zones overlap in a small table.
  const char* zone = promotion > 0 && place <= promotion ? "Игрок находится в зоне повышения"
                     : demotion > 0 && place >= demotion ? "Игрок находится в зоне понижения"
                                                         : "Игрок находится в стабильной зоне";
  text->SetText(engine::Format("Статус игрока:\nПозиция игрока:{0}\nОчки игрока: {1}\n{2}", place,
                               player ? player->GetPointByEvent(kCoreTournament) : 0, zone));
}

void DevelopLeaguesWindow::AddPlayerPoints(int add) {
  if (LeagueController* leagues = LeagueController::Find())
    leagues->DevAddPlayerPoints(add, /*clampAtZero=*/true);
  UpdatePlayerState();
}

void DevelopLeaguesWindow::AddRandomPointsToLeaguePlayers() {
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevAddRandomPointsToBots();
  UpdatePlayerState();
}

void DevelopLeaguesWindow::StartNewLeague() {
  LeagueController* leagues = LeagueController::Find();
  // The mode is tested before the call because this replaces the running table; outside developer
  // mode it stays as it is.
  if (!leagues || !DevelopMode::IsDevelopMode()) return;
  leagues->CreateNewStartLeague();
  UpdatePlayerState();
}

void DevelopLeaguesWindow::SetEndLeagueTimer() {
  LeagueDevelopAddTimeButton::SetEndTimeLeague();
}

void DevelopLeaguesWindow::EndLeagueNow() {
  // Restarts the same timer as SetEndTimeLeague, but with 0 instead of 10. The status text isn't
  // refreshed here, so it keeps its last values until another action or the next opening.
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevRestartTournamentTimer(0);
}

void DevelopLeaguesWindow::AddRewardItems() {
  if (!DevelopMode::IsDevelopMode()) return;
  RewardItemsWindow::ShowRewardWindow({{GameEntityType::coins, 60},
                                       {GameEntityType::tournamentCoin, 49},
                                       {GameEntityType::pirateBombs, 1},
                                       {GameEntityType::targetRocket, 1},
                                       {GameEntityType::rocket, 1},
                                       {GameEntityType::duelCoin, 9}});
}

void LeagueDevelopAddTimeButton::AddTime(int hours) {
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevAddCatchUpHours(hours);
}

void LeagueDevelopAddTimeButton::SetEndTimeLeague() {
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevRestartTournamentTimer(10);
}

void LeagueDevelopAddTimeButton::AddPlayerPoints() {
  if (LeagueController* leagues = LeagueController::Find()) leagues->DevAddPlayerPoints(50);
}

// Builds the opener and the panel as siblings on the canvas, so hiding the panel leaves the opener
// usable. Only the opener is returned; the panel is reached through its click handler.
engine::GameObject* BuildDevelopLeaguesButton(engine::GameObject* canvas) {
  using namespace ui_build;
  engine::GameObject* opener = PictureButton("LeagueDevButton", canvas, {1, 0}, {-110, 420}, {150, 110},
                                             "rounded:0.4", pal::coralDeep, {});
  Fit(Write(Cover("Label", opener, 8), "League dev", 30, pal::pearl), 16);
  engine::GameObject* panel = Panel("DevelopLeaguesWindow", canvas, pal::Alpha(pal::abyss, 0.92f), true);
  auto* dev = panel->AddComponent<DevelopLeaguesWindow>();
  dev->playerState =
      Write(Place("PlayerState", panel, {0.5f, 0.5f}, {0, 560}, {900, 260}), "", 38, pal::pearl, false);
  dev->leagueNameText =
      Write(Place("StartLeague", panel, {0.5f, 0.5f}, {0, 340}, {560, 90}), "", 44, pal::goldLight);
  PictureButton("PrevLeague", panel, {0.5f, 0.5f}, {-360, 340}, {120, 100}, "rounded:0.4", pal::teal,
                Call(dev, &DevelopLeaguesWindow::StepStartLeague, -1));
  PictureButton("NextLeague", panel, {0.5f, 0.5f}, {360, 340}, {120, 100}, "rounded:0.4", pal::teal,
                Call(dev, &DevelopLeaguesWindow::StepStartLeague, 1));
  DeveloperButtons(
      panel,
      {
          {"AddPlayerPoints", "+50",
           Call(dev, static_cast<void (DevelopLeaguesWindow::*)(int)>(&DevelopLeaguesWindow::AddPlayerPoints),
                50)},
          {"DecPlayerPoints", "-50",
           Call(dev, static_cast<void (DevelopLeaguesWindow::*)(int)>(&DevelopLeaguesWindow::AddPlayerPoints),
                -50)},
          {"AddRandomPoints", "Bots +0..299",
           Call(dev, &DevelopLeaguesWindow::AddRandomPointsToLeaguePlayers)},
          {"StartNewLeague", "New league", Call(dev, &DevelopLeaguesWindow::StartNewLeague)},
          {"SetEndLeagueTimer", "End in 10 s", Call(dev, &DevelopLeaguesWindow::SetEndLeagueTimer)},
          {"EndLeagueNow", "End now", Call(dev, &DevelopLeaguesWindow::EndLeagueNow)},
          {"AddTime5", "+5 hours", [] { LeagueDevelopAddTimeButton::AddTime(5); }},
          {"AddRewardItems", "Rewards", Call(dev, &DevelopLeaguesWindow::AddRewardItems)},
          {"LeagueGames", "League games",
           [] {
             if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueGamesWindow))
               WindowsManager::instance().CreateWindow(content).Show();
           }},
          {"CloseLeagueDev", "Close", Call(panel, &engine::GameObject::SetActive, false)},
      },
      230, 118);
  // Hidden only after all its children are in place; the opener shows it and the Close button
  // hides it again.
  panel->SetActive(false);
  // The handler holds Refs and tests them on each click instead of trusting raw pointers. It
  // refreshes the status after showing the panel, since points and places may have changed while
  // it was closed.
  Clickable(opener,
            [panel = engine::Ref<engine::GameObject>(panel), dev = engine::Ref<DevelopLeaguesWindow>(dev)] {
              if (engine::GameObject* p = panel.get()) p->SetActive(true);
              if (DevelopLeaguesWindow* d = dev.get()) d->UpdatePlayerState();
            });
  ShowOnlyInDevelopMode(*opener);
  return opener;
}

}  // namespace tg
