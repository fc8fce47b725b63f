// The aquarium's unit kinds as outside input names them: 0 (goldFish) to 8 (turtle). The aquarium (meta/)
// owns the units and their record; core only checks a kind that a remote document sends.
#pragma once

namespace tg {

inline constexpr int kAquariumUnitKinds = 9;

inline bool IsAquariumUnitKind(int value) {
  return value >= 0 && value < kAquariumUnitKinds;
}

}  // namespace tg
