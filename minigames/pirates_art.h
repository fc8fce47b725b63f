// The pirate battle's sprites ("pirates-ship", "pirates-cannon", "pirates-bomb", "pirates-waves",
// "pirates-cloud", "pirates-puff") and the ship's outline for its collider.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace tg {

// Registers the recipes in the current context; calling it again changes nothing.
void RegisterPirateArt();
// The ship's hull and sails in 0..1 of its rect, from the bottom-left.
std::vector<engine::Vector2> ShipOutline();

}  // namespace tg
