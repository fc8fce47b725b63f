/*
 * Settles an ended tournament and supplies the texts that describe it. CalcLeagueResults ranks the
 * current table, splits it by place, builds the table the player continues in, saves it, restarts
 * the countdown and pays the prize. Order matters there, because both tables share user objects:
 * places and points of the ended table must be read before the new one sets them to 0. The
 * remaining functions choose message keys and format places and remaining time without changing
 * any league data.
 */
#include "leagues/league_results.h"

#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "core/wallet.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"
#include "engine/text/strings.h"
#include "leagues/league_controller.h"
#include "leagues/league_life_sim.h"

namespace tg {

namespace {

void Append(LeagueUserList& to, const LeagueUserList& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Gives a 1-based place, with 0 for a list without the player; GetPrizeForPlace turns that 0 into
// no prize.
int PlaceOfPlayer(const LeagueUserList& users) {
  for (size_t i = 0; i < users.size(); ++i)
    if (users[i] && users[i]->IsPlayer()) return static_cast<int>(i) + 1;
  return 0;
}

// Compares the objects, not names or ids. This works because the split groups and the league hold
// the same shared users.
bool Holds(const LeagueUserList& users, const LeagueUserPtr& user) {
  for (const LeagueUserPtr& u : users)
    if (u == user) return true;
  return false;
}

void LogGroup(const char* title, const LeagueUserList& users) {
  engine::Log::Info(title);
  for (const LeagueUserPtr& user : users)
    engine::Log::Info(engine::Format("{0} - {1}", user->username, user->GetPointByEvent(kCoreTournament)));
}

}  // namespace

// Depends on the place alone, so first place earns 30 in whichever tier it was won.
int GetPrizeForPlace(int place) {
  switch (place) {
    case 1:
      return 30;
    case 2:
      return 25;
    case 3:
      return 20;
    default:
      return 0;
  }
}

// Cuts the ranking into three groups and keeps its order inside each. Promotion is tested first,
// so a place that fell into both zones would count as a winner. With five users, promotion for
// places 1 and 2 and demotion for place 5, the groups hold 2, 2 and 1 users.
SettlementSplit SplitForSettlement(const LeagueUserList& ranked, const LeagueSettings& tier) {
  const SettlementZones zones = SettlementZones::For(tier, static_cast<int>(ranked.size()));
  SettlementSplit split;
  for (size_t i = 0; i < ranked.size(); ++i) {
    const int place = static_cast<int>(i) + 1;
    if (zones.InPromotionGroup(place))
      split.winners.push_back(ranked[i]);
    else if (zones.InDemotionGroup(place))
      split.losers.push_back(ranked[i]);
    else
      split.stayers.push_back(ranked[i]);
  }
  return split;
}

// Does not check the countdown itself: a call settles the tournament even if time is left, so the
// caller tests IsTimeUp first. Without a tournament, the result comes back with `valid` still
// false and nothing changed.
PlayerLeagueFinalInfo CalcLeagueResults() {
  PlayerLeagueFinalInfo info;
  LeagueController* controller = LeagueController::Find();
  LeagueGame* game = controller ? controller->GetCoreTournament() : nullptr;
  if (!game) {
    engine::Log::Error("CalcLeagueResults: турнир не найден, итогов нет.");
    return info;
  }
  const std::string event = kCoreTournament;
  // Everything below reaches the store in one transaction: the new table, the current id, the restarted
  // tournament, the player's new place and the prize.
  engine::PrefsBatch batch;
  // Runs before the table is fetched, so the ranking below is taken after the simulation.
  LeagueLifeSim::SimCoreTournament(0, 0);

  League league = controller->GetCurrentLeague();
  const LeagueSettingsLibrary& ladder = LeagueSettingsLibrary::Get();
  const LeagueSettings& tier = league.GetLeagueSettings();
  const bool top = ladder.IsMax(tier.stringId);
  const bool lowest = ladder.IsLowest(tier.stringId);
  LeagueUserList ranked = league.GetUserList(event);
  SettlementSplit split = SplitForSettlement(ranked, tier);
  LeagueUserPtr player = league.GetPlayer();
  const bool inWinners = player && Holds(split.winners, player);
  const bool inLosers = player && Holds(split.losers, player);

  // Fresh users avoid the names of the users who stay or move with them.
  std::unordered_set<std::string> names;
  // Must be called before new users are made in a branch: `names` is still empty until then, and
  // the generators would have nothing to avoid.
  auto keep = [&names](const LeagueUserList& users) {
    for (const LeagueUserPtr& user : users) names.insert(user->username);
  };
  auto freshBots = [&](int count) {
    return controller->GetRandomUserList(std::max(0, count), true, 0.25f, names);
  };
  const int winners = static_cast<int>(split.winners.size());
  const int losers = static_cast<int>(split.losers.size());
  const LeagueSettings* newTier = &tier;
  League next;
  LeagueUserList users;
  // The player moves up together with the other winners, and the new table is filled to the tier's
  // size: with usersCount 20 and 5 winners, 15 users are requested. The winners are appended
  // behind them, and as everyone restarts at 0 points, stored order decides the places, so they
  // start at the bottom.
  if (inWinners && !top) {
    info.playerFinalStatus = PlayerLeagueFinalStatus::goesNext;
    newTier = &ladder.GetNextLeagueSettings(tier.stringId);
    keep(split.winners);
    next = controller->CreateLeague(*newTier, newTier->usersCount - winners, false, false, names);
    users = next.users;
    Append(users, split.winners);
  } else if (inWinners) {
    // There is no higher tier, so the table stays and fresh bots take the places of the losers.
    // The winners remain at its head and keep their starting places.
    info.playerFinalStatus = PlayerLeagueFinalStatus::stayedWin;
    next = league;
    keep(split.winners);
    keep(split.stayers);
    users = split.winners;
    Append(users, split.stayers);
    Append(users, freshBots(losers));
  } else if (inLosers && !lowest) {
    info.playerFinalStatus = PlayerLeagueFinalStatus::goesDown;
    newTier = &ladder.GetPreviousLeagueSettings(tier.stringId);
    keep(split.losers);
    next = controller->CreateLeague(*newTier, newTier->usersCount - losers, false, false, names);
    users = next.users;
    Append(users, split.losers);
  } else if (inLosers) {
    info.playerFinalStatus = PlayerLeagueFinalStatus::stayedLose;
    next = league;
    keep(split.losers);
    keep(split.stayers);
    users = split.losers;
    Append(users, split.stayers);
    Append(users, freshBots(winners));
  } else {
    // Also reached when the table has no player, as both membership flags are then false. Both
    // outer groups are replaced by bots, and the stayers close up to the head of the table.
    info.playerFinalStatus = PlayerLeagueFinalStatus::stayed;
    next = league;
    keep(split.stayers);
    engine::Log::Info(engine::Format("newUsersNeed:{0}", winners + losers));
    engine::Log::Info(engine::Format("userList.count:{0}", split.stayers.size()));
    users = split.stayers;
    Append(users, freshBots(winners + losers));
  }
  engine::Log::Info(engine::Format("Статус игрока:{0}", ToString(info.playerFinalStatus)));
  engine::Log::Info("Таблица рейтинга:");
  for (size_t i = 0; i < ranked.size(); ++i)
    engine::Log::Info(
        engine::Format("{0}: {1} - {2}", i + 1, ranked[i]->username, ranked[i]->GetPointByEvent(event)));
  LogGroup("В финал переходят:", split.winners);
  LogGroup("Выбывают из лиги:", split.losers);
  // Taken from the ranking fetched earlier, which keeps its order even after the points are set to
  // 0.
  info.playerPos = PlaceOfPlayer(ranked);
  // The final points, kept before the new table starts every user at 0 (moving users are the same
  // objects, so their points read 0 in the ended table's list too).
  for (const LeagueUserPtr& user : ranked) info.oldLeaguePoints.push_back(user->GetPointByEvent(event));
  for (const LeagueUserPtr& user : users) user->SetEventPoints(0, event);
  next.users = users;
  engine::Log::Info("Игрок переходит в новую лигу: " + next.name);

  controller->SaveLeague(next);
  controller->SaveCurrentLeagueStringId(next.id);
  // Restarting also makes IsTimeUp false again, which keeps the next CalcResults from settling the
  // new round. The games list is saved after it, so that the new start date is what gets stored.
  game->Restart(tier.GetDurationInSeconds());
  controller->GetGamesController().Save();
  info.newPlayerPos = PlaceOfPlayer(users);
  // Stores the starting place in the new table, not the final place in the ended one.
  engine::PlayerPrefs::SetInt(LeagueOldPlayerPosKey(event), info.newPlayerPos);

  info.prizeAmount = GetPrizeForPlace(info.playerPos);
  if (info.prizeAmount > 0) {
    // A missing wallet costs the prize but does not undo the settlement; prizeAmount still carries
    // the sum for the end window.
    if (IWallet* wallet = LeagueEnv::Current().Wallet())
      wallet->AddWalletItem(WalletItem::TournamentCoins, info.prizeAmount);
    else
      engine::Log::Error(
          engine::Format("CalcLeagueResults: нет кошелька, приз {0} не начислен.", info.prizeAmount));
  }

  info.oldLeagueSettings = tier;
  info.newLeagueSettings = *newTier;
  // Moved only now, after their last use. Entry i of oldLeagueUses belongs to entry i of
  // oldLeaguePoints; the points must be read from there, since the user objects already show 0.
  info.oldLeagueUses = std::move(ranked);
  info.newLeagueUses = std::move(users);
  info.winners = std::move(split.winners);
  info.losers = std::move(split.losers);
  info.valid = true;
  return info;
}

// The three ways of staying, including top-tier winners and lowest-tier losers, share one message.
const char* GetResultMessageKey(PlayerLeagueFinalStatus status) {
  switch (status) {
    case PlayerLeagueFinalStatus::goesNext:
      return "leagueNext";
    case PlayerLeagueFinalStatus::goesDown:
      return "leagueBack";
    default:
      return "leagueStay";
  }
}

const char* GetEndWindowMessageKey(PlayerLeagueFinalStatus status) {
  switch (status) {
    case PlayerLeagueFinalStatus::goesNext:
      return "leagueNext2";
    case PlayerLeagueFinalStatus::goesDown:
      return "leagueBack2";
    default:
      return "leagueStay2";
  }
}

// Place 3 puts a white #3 where the text has X&X; a text without that marker comes back unchanged.
std::string FormatEndWindowMessage(const std::string& text, int place) {
  return engine::Replace(text, "X&X", "<color=#FFFFFF>#" + std::to_string(place) + "</color>");
}

std::string GetCorrectEndingTime(int amount, TimeType unit, GameLanguage language) {
  if (language == GameLanguage::English) {
    std::string word = ToString(unit);
    if (amount != 1) word += "s";
    return word;
  }
  // The rows are indexed by the numeric value of TimeType, so they must stay in its order.
  static const char* const kForms[4][3] = {{"день", "дня", "дней"},
                                           {"час", "часа", "часов"},
                                           {"минута", "минуты", "минут"},
                                           {"секунда", "секунды", "секунд"}};
  const int n = std::abs(amount);
  const int mod10 = n % 10;
  const int mod100 = n % 100;
  // Russian picks the form by the last digits: 1 and 21 take the first, 2 to 4 and 22 the second,
  // the rest the third. The numbers 11 to 14 are exceptions and take the third form, hence the
  // checks on mod100.
  int form = 2;
  if (mod10 == 1 && mod100 != 11)
    form = 0;
  else if (mod10 >= 2 && mod10 <= 4 && (mod100 < 10 || mod100 > 19))
    form = 1;
  return kForms[static_cast<int>(unit)][form];
}

std::string GetTournamentRemainingTimeText(double remainingTime, GameLanguage language) {
  // NaN, infinite and negative times all become 0, since casting them on would give undefined or
  // negative amounts.
  const double seconds = std::isfinite(remainingTime) ? std::max(0.0, remainingTime) : 0.0;
  int amount = 0;
  TimeType unit = TimeType::second;
  if (seconds >= 86400) {
    // Only the largest unit is shown, rounded down: 90000 s is 1 day and 7199 s is 1 hour. The cap
    // keeps a huge duration within the range of int.
    amount = static_cast<int>(std::min(seconds / 86400, 1e9));
    unit = TimeType::day;
  } else if (seconds >= 3600) {
    amount = static_cast<int>(seconds / 3600);
    unit = TimeType::hour;
  } else if (seconds >= 60) {
    amount = static_cast<int>(seconds / 60) % 60;
    unit = TimeType::minute;
  } else {
    amount = static_cast<int>(seconds) % 60;
  }
  return std::to_string(amount) + " " + GetCorrectEndingTime(amount, unit, language);
}

std::string GetTournamentRemainingTimeText(double remainingTime) {
  return GetTournamentRemainingTimeText(remainingTime, LeagueEnv::Current().Language());
}

}  // namespace tg
