// The aquarium's fish as skeletons: one rig per kind with the animations the fish components play
// ("tailWork", "turnStart2", "turnEnd2", "eyes", "click"), and the sprite recipes of their parts and of
// the tank, painted by id "aquarium:KIND.PART" ("aquarium:bubble", "aquarium:sand", "aquarium:weed",
// "aquarium:water", "aquarium:rock") in the sea palette.
#pragma once

#include "meta/aquarium_units.h"

namespace tg {

class SkeletonData;

// A static table per kind; null for `none`.
const SkeletonData* FishSkeleton(AquariumUnitType type);
// Width / height of the kind's renderer box: the sea horse stands, the others swim lengthwise.
float FishAspect(AquariumUnitType type);
// Registers the recipes with the current context's sprite art (again in a new context).
void RegisterFishArt();
// One presentation asset per kind, turtle included.
std::vector<AquariumUnit> MakeAquariumUnitAssets();

}  // namespace tg
