/*
 * Logs the starting ratings, then the same update a hundred times; with the default fields each
 * round gives about 1191.69 and 1008.31.
 */
#include "duels/elo_rating_test.h"

#include "engine/core/log.h"
#include "engine/format/format.h"

namespace tg {

void EloRatingTest::Run() {
  engine::Log::Info(engine::Format("playerA={0}, playerB={1}", raitingA, raitingB));
  for (int round = 1; round <= 100; ++round) {
    engine::Log::Info(engine::Format("round {0}", round));
    const auto [a, b] = EloRating::CalcEloRating(raitingA, raitingB, K, resultType);
    engine::Log::Info(engine::Format("playerA={0}, playerB={1}", a, b));
  }
}

}  // namespace tg
