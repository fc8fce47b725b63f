/*
 * Turns two ratings and a result into new ratings. The expected scores add up to 1, so apart from
 * rounding one side gains what the other loses: 1200 against 1000 with K 32 and a draw gives about
 * 1191.688 and 1008.312.
 */
#include "duels/elo_rating.h"

#include <cmath>

namespace tg {

namespace {
float RoundSixDecimals(float x) {
  return static_cast<float>(std::nearbyint(static_cast<double>(x) * 1e6) / 1e6);
}
}  // namespace

float EloRating::Probability(float rating1, float rating2) {
  return 1.f / (1.f + std::pow(10.f, (rating1 - rating2) / 400.f));
}

std::array<float, 2> EloRating::CalcEloRating(float ratingA, float ratingB, int K, ResultType resultType) {
  // The arguments are swapped because Probability scores its second one: A at 1200 against 1000
  // gets about 0.76.
  const float ea = Probability(ratingB, ratingA);
  const float eb = Probability(ratingA, ratingB);
  float sa = 0, sb = 0;
  switch (resultType) {
    case ResultType::winA:
      sa = 1;
      break;
    case ResultType::winB:
      sb = 1;
      break;
    case ResultType::draw:
      sa = sb = 0.5f;
      break;
    default:
      return {ratingA, ratingB};
  }
  const float k = static_cast<float>(K);
  return {RoundSixDecimals(ratingA + k * (sa - ea)), RoundSixDecimals(ratingB + k * (sb - eb))};
}

}  // namespace tg
