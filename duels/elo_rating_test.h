// Developer harness of the rating formula: when it starts it logs the Elo update of two fixed ratings,
// a hundred times over (the ratings are not carried from round to round).
#pragma once

#include "duels/elo_rating.h"
#include "engine/scene/component.h"

namespace tg {

class EloRatingTest final : public engine::Component {
 public:
  float raitingA = 1200;
  float raitingB = 1000;
  int K = 32;
  EloRating::ResultType resultType = EloRating::ResultType::draw;

  void Start() override { Run(); }
  void Run();
};

}  // namespace tg
