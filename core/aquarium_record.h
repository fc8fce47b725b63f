// The stored aquarium record "AquariumUnitsStorage" as far as a reward writes it. The aquarium (meta/)
// owns the units and reads this document anew at every operation, so a unit stored here is seen at
// once; its keys ({"storedAquariumUnits":[{unitType, currentProgress, maxProgress, complete}]}) and
// rules are the aquarium's.
#pragma once

namespace tg {

inline constexpr const char* kAquariumStorageKey = "AquariumUnitsStorage";
// The unit kinds run from 0 (goldFish) to 8 (turtle); 9 is none.
inline constexpr int kAquariumUnitKinds = 9;

bool IsAquariumUnitKind(int value);

// Stores the kind as owned, complete with progress 0, in place of the kind's first record or after the
// others; its levels needed come from the aquarium settings' row of the kind (0 without one). A document
// that does not read is logged, kept aside and started afresh with this unit.
void StoreOwnedAquariumUnit(int unitType);

}  // namespace tg
