/*
 * Turns the level text into word lists and works out a battle's ship life and reward from the
 * settings document. The first-battle flag and each language's level index live in PlayerPrefs, so
 * they are shared by all instances and reached through static methods. The cooldown belongs to the
 * hub's timer manager, and without a hub the timer calls do nothing. CheckConditionsAndCreateTimer
 * is both test and action: a true result means that the cooldown has been restarted.
 */
#include "minigames/pirates_settings.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/game_state_tools.h"
#include "core/pirates_offer_settings.h"
#include "core/timer_manager.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/random/random.h"
#include "engine/text/utf8.h"

namespace tg {

namespace {

// The result is a view into the caller's text, so it must not outlive it.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const size_t a = s.find_first_not_of(kSpace);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(kSpace) - a + 1);
}

// Counts code points, not bytes: "кот" is 3 letters although it takes 6 bytes in UTF-8.
int Letters(std::string_view word) {
  return static_cast<int>(engine::Utf8ToU32(Trim(word)).size());
}

}  // namespace

int Anargams::GetLettersCount() const {
  int n = 0;
  for (const std::string& w : words) n += Letters(w);
  return n;
}

std::vector<Anargams> ParsePirateLevels(std::string_view text) {
  std::vector<Anargams> levels;
  size_t start = 0;
  // The <= lets the last line through without a closing "\n". After a final "\n" it gives one
  // more, empty line, which is dropped for having no words.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    Anargams level;
    size_t from = 0;
    while (from <= line.size()) {
      size_t comma = line.find(',', from);
      if (comma == std::string_view::npos) comma = line.size();
      std::string_view word = Trim(line.substr(from, comma - from));
      if (!word.empty()) level.words.emplace_back(word);
      from = comma + 1;
    }
    if (!level.words.empty()) levels.push_back(std::move(level));
    start = end + 1;
  }
  return levels;
}

// With min equal to max, the default prize pays exactly 30 coins.
PiratesSettings::PiratesSettings() {
  Prize prize;
  prize.prizeType = PrizeType::coins;
  prize.startLevel = 0;
  prize.min = 30;
  prize.max = 30;
  prizes.push_back(prize);
}

PiratesSettings PiratesSettings::GetSettings() {
  return ReadSettingsDocument<PiratesSettings>(SettName::piratesSettings);
}

bool PiratesSettings::IsTheFirstBattle() {
  return PiratesOfferSettings::IsTheFirstBattle();
}

void PiratesSettings::DisableFirstBattleFlag() {
  engine::PlayerPrefs::SetInt(PiratesOfferSettings::kFirstBattleKey, 1);
}

void PiratesSettings::CreateNewTimer() const {
  GameManager* hub = GameManager::Find();
  if (ITimerManager* timers = hub ? hub->TimerManager() : nullptr)
    timers->CreateTimerOrUpdateExists(PIRATES_TIMER, timeBetweenInSec);
}

int PiratesSettings::GetCurrentLevelId(GameLanguage language) {
  return engine::PlayerPrefs::GetInt(engine::Format(kLevelKey, ToString(language)));
}

void PiratesSettings::SetCurrentLevelId(int levelId, GameLanguage language) {
  engine::PlayerPrefs::SetInt(engine::Format(kLevelKey, ToString(language)), levelId);
}

bool PiratesSettings::CheckConditionsAndCreateTimer() const {
  GameManager* hub = GameManager::Find();
  GameStateTools* tools = hub ? hub->GameStateTools() : nullptr;
  if (off || !tools || tools->GetCurrentLevelId() < minLevel) return false;
  CreateNewTimer();
  return true;
}

int PiratesSettings::ShipLife(const Anargams& level, int levelIndex) const {
  int life = 0;
  if (levelIndex == 0) {
    life = firstLevelShipLife;
  } else {
    const int n = static_cast<int>(level.words.size());
    // With a factor of 0.8, seven words give 5.6, so the first 6 count; five words give 4, so all
    // 5 count. The clamp below stops a factor above 1 from reading past the list.
    int k = static_cast<int>(std::nearbyint(static_cast<double>(difficultValue) * n));
    if (k <= 4) k = n;
    k = std::clamp(k, 0, n);
    for (int i = 0; i < k; ++i) life += Letters(level.words[static_cast<size_t>(i)]);
  }
  // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined when its
  // bounds are reversed.
  return std::clamp(life, 0, std::max(0, pirateShipMaxLife));
}

int PiratesSettings::RewardCount() const {
  if (prizes.empty()) return 0;
  const Prize& prize = prizes.front();
  // Range is asked only for a range that is not empty.
  return prize.max > prize.min ? engine::Random::Range(prize.min, prize.max) : prize.min;
}

}  // namespace tg
