// The duel functions of both modes (the crab duel and the battle): pairing into rooms, ready, words, the
// extra letter, leaving, results with Elo, the rematch and the rating board. docs/duel-protocol.md is their
// contract with the clients.
#pragma once

#include <cstddef>

#include "server/backend.h"

namespace tg::server {

struct DuelRules {
  double crabSeconds = 45;       // a crab round
  double addLetterSeconds = 15;  // what the crab duel's extra letter adds
  double battleSeconds = 60;     // a battle round
  double graceSeconds = 5;       // the clients' start-up and network time on top of a round
  int minLetters = 3;            // the crab duel's shortest word (the remote document's minLettersInput)
  double crabLobbySeconds = 6;   // the creator's watchdog (7 s) less the joiner's ready delay
  double battleLobbySeconds = 120;
  double roomTtlSeconds = 3600;
  int eloK = 20;
  size_t leaderboardSize = 100;
};

void RegisterDuelFunctions(Backend& backend, DuelRules rules);

}  // namespace tg::server
