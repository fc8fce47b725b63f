#include "leagues/league_controller.h"

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/timer_manager.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "ui/win_storage.h"
#include "ui/windows_manager.h"

namespace tg {

LeagueSettingsLibrary::LeagueSettingsLibrary()
    : leagues_{{1, "bronzeLeague", "Бронзовая лига", 30},
               {2, "silverLeague", "Серебряная лига", 30},
               {3, "goldLeague", "Золотая лига", 30}} {}

const LeagueSettingsLibrary& LeagueSettingsLibrary::Get() {
  static const LeagueSettingsLibrary library;
  return library;
}

const LeagueSettings* LeagueSettingsLibrary::GetLeagueSettingsById(int id) const {
  for (const LeagueSettings& l : leagues_)
    if (l.id == id) return &l;
  return nullptr;
}

const LeagueGame* LeagueGamesController::GetGameById(const std::string& gameId) const {
  for (const LeagueGame& g : games_)
    if (g.id == gameId) return &g;
  return nullptr;
}

LeagueGamesController& LeagueController::GetGamesController() {
  if (!games_) games_ = std::make_unique<LeagueGamesController>();
  return *games_;
}

// The game objects hold the one implementation of ILeagueController.
LeagueController* LeagueController::Find() {
  IGameObjects* objects = GameManager::Instance().GameObjects();
  return objects ? static_cast<LeagueController*>(objects->LeagueController()) : nullptr;
}

void DailyLeagueBonusController::CheckDailyBonus() {
  IGameManager& hub = GameManager::Instance();
  LeagueController* leagues = LeagueController::Find();
  if (!leagues || !leagues->GetGamesController().GetGameById(ToString(LeagueEventName::coreTournament))) {
    engine::Log::Info("DailyLeagueBonus: Лига не активна, пропускаем.");
    return;
  }
  ITimerManager* timers = hub.TimerManager();
  if (!timers) return;
  Timer* timer = timers->GetTimerOrNull(kTimerId);
  if (timer && !timer->IsTimeUp()) return;
  if (engine::GameObject* content = WinStorage::GetWindowByName(CanvasWins::leagueDailyBonusWindow))
    WindowsManager::instance().CreateWindow(content).Show();
  timers->CreateTimerOrUpdateExists(kTimerId, 86400);
}

void LeagueController::Init() {
  currentLeagueId_ = engine::PlayerPrefs::GetString(kStorageKey, "");
  const LeagueSettingsLibrary& lib = LeagueSettingsLibrary::Get();
  const LeagueSettings* current = nullptr;
  for (int id = 1; !current && lib.GetLeagueSettingsById(id); ++id)
    if (lib.GetLeagueSettingsById(id)->leagueId == currentLeagueId_) current = lib.GetLeagueSettingsById(id);
  if (!current) {
    CreateNewLeague(lib.StartLeague());
    current = &lib.StartLeague();
  }
  engine::Log::Info("Инициализирован LeagueController, текущая лига: " + current->name);
}

bool LeagueController::CreateNewLeagueById(int id) {
  const LeagueSettings* league = LeagueSettingsLibrary::Get().GetLeagueSettingsById(id);
  if (league) CreateNewLeague(*league);
  return league != nullptr;
}

void LeagueController::CreateNewLeague(const LeagueSettings& settings) {
  currentLeagueId_ = settings.leagueId;
  engine::PlayerPrefs::SetString(kStorageKey, currentLeagueId_);
  engine::Log::Info("Создана новая лига: " + settings.name);
}

}  // namespace tg
