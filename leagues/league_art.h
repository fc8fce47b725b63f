// The leagues' pictures, painted by sprite id in the sea palette: the tier badges ("league:tier.N", a shell
// badge whose metal and rim grow richer up the ladder, and "league:tier.N.off", the same dimmed), the
// bots' and the player's avatars ("league:avatar.N", a sea creature on a coloured disc), the medals of the
// first three places ("league:medal.N") and the parts of the crab that hosts the league windows
// ("league:crab.PART"). The crab is a skeleton of our runtime with the idle loops "static{N}" and the
// one-shot "animation{N}" for N = 1..kCrabAnimations.
#pragma once

#include <string>

#include "leagues/my_league.h"

namespace tg {

class SkeletonData;

inline constexpr int kCrabAnimations = 18;
std::string TierIconSprite(int tierId, bool lit);
// The avatar library's picture of a description.
std::string AvatarSprite(const AvatarDescription& look);
// A look of its own for each index (the developers' test rows).
std::string AvatarSprite(int index);
std::string MedalSprite(int place);
const SkeletonData& CrabSkeleton();
// Registers the recipes with the current context's sprite art (again in a new context).
void RegisterLeagueArt();

}  // namespace tg
