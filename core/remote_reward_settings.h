// Reward packs that support sends to one installation: entries of the settings document
// remoteRewardSettings addressed to its user id. A pack id is applied once per installation; its record
// "RemotePack_" + id holds the pack as it was applied.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/game_entity_type.h"
#include "core/settings_document.h"

namespace tg {

struct RemoteGift {
  GameEntityType t = GameEntityType::none;
  int v = 0;  // the amount; for a fish, the aquarium unit kind
  TG_RECORD(t, v)
};

struct RemoteRewardPack {
  std::string playerId;
  std::string packId;
  std::vector<RemoteGift> gifts;
  TG_RECORD(playerId, packId, gifts)
};

// What a pack grants once its entries are checked: the reward lines in order, and the fish kind if any.
struct RemoteRewardContents {
  std::vector<RemoteGift> lines;
  std::optional<int> fish;
};

struct RemoteRewardSettings {
  static constexpr const char* kPackKeyPrefix = "RemotePack_";

  std::vector<RemoteRewardPack> rewardPacks;
  TG_RECORD(rewardPacks)
  TG_SETTINGS_JSON()

  static RemoteRewardSettings GetSettings() {
    return ReadSettingsDocument<RemoteRewardSettings>(SettName::remoteRewardSettings);
  }

  // The packs for this installation's exact user id that are not applied yet, in document order.
  std::vector<RemoteRewardPack> CheckRemoteRewards() const;
  static bool IsNewPack(const std::string& packId);
  static void SavePack(const RemoteRewardPack& pack);
  // The entries are outside input: a type this build does not know and a fish value that is no unit
  // kind are left out, each with a log line; none is left out silently; a later fish replaces an
  // earlier one.
  static RemoteRewardContents ReadGifts(const RemoteRewardPack& pack);
};

}  // namespace tg
