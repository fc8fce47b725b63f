// Builds the league table's scroll view into a parent: a masked viewport, the vertical list of cards
// with its size fitter, and the two gap rows ("PromotionLine", "DemotionLine") parked beside it.
#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace tg {

class ScrollLeaderboard;
class ScrollLeaderboardWithGap;

inline constexpr float kLeaderboardGapHeight = 64;

// With gaps: the table of the league windows and pages.
ScrollLeaderboardWithGap* BuildLeaderboardView(engine::GameObject* parent, engine::Vector2 offset,
                                               engine::Vector2 size);
// Without gaps: the prototype list.
ScrollLeaderboard* BuildPlainLeaderboardView(engine::GameObject* parent, engine::Vector2 offset,
                                             engine::Vector2 size);

}  // namespace tg
