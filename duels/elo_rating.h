// Two ratings after a game on the usual 400-point scale.
#pragma once

#include <array>

namespace tg {

class EloRating {
 public:
  enum class ResultType { draw = 0, winA = 1, winB = 2 };

  // The expected score of the player rated rating2 against rating1.
  static float Probability(float rating1, float rating2);
  // [new A, new B], each rounded to six decimals (halves to even); callers round to whole points.
  static std::array<float, 2> CalcEloRating(float ratingA, float ratingB, int K, ResultType resultType);
};

}  // namespace tg
