/*
 * Selects the reward packs addressed to this installation and turns a pack's gift entries into
 * contents ready to grant. CheckRemoteRewards compares install ids and asks IsNewPack about the
 * stored record that SavePack writes, so a pack keeps coming back from each check until it has
 * been saved. ReadGifts only reads the pack and logs what it drops; it stores nothing.
 */
#include "core/remote_reward_settings.h"

#include "core/aquarium_kinds.h"
#include "core/service_settings.h"
#include "engine/format/format.h"
#include "engine/prefs/player_prefs.h"

namespace tg {

std::vector<RemoteRewardPack> RemoteRewardSettings::CheckRemoteRewards() const {
  const std::string installId = ServiceSettings::GetUserGUID();
  std::vector<RemoteRewardPack> pending;
  for (const RemoteRewardPack& pack : rewardPacks)
    if (pack.playerId == installId && IsNewPack(pack.packId)) pending.push_back(pack);
  return pending;
}

bool RemoteRewardSettings::IsNewPack(const std::string& packId) {
  // Any non-empty record counts as applied, whatever its text. Only the id is looked up, so
  // different gifts under a used id are not new.
  bool isNew = engine::PlayerPrefs::GetString(kPackKeyPrefix + packId).empty();
  engine::Log::Info(engine::Format("RewardedPack is new:{0}", isNew));
  return isNew;
}

void RemoteRewardSettings::SavePack(const RemoteRewardPack& pack) {
  engine::PlayerPrefs::SetString(kPackKeyPrefix + pack.packId, engine::ToJson(pack));
}

RemoteRewardContents RemoteRewardSettings::ReadGifts(const RemoteRewardPack& pack) {
  RemoteRewardContents contents;
  for (const RemoteGift& gift : pack.gifts) {
    if (gift.t == GameEntityType::none) continue;
    // An empty name is the sign of a type number outside the known ones.
    if (*ToString(gift.t) == '\0') {
      engine::Log::Warning(engine::Format("RemotePack {0}: неизвестный тип подарка {1}, подарок пропущен",
                                          pack.packId, static_cast<int>(gift.t)));
    } else if (gift.t != GameEntityType::fish) {
      contents.lines.push_back(gift);
    } else if (!IsAquariumUnitKind(gift.v)) {
      engine::Log::Warning(
          engine::Format("RemotePack {0}: {1} - не вид рыбы, рыба пропущена", pack.packId, gift.v));
    } else {
      contents.fish = gift.v;
    }
  }
  return contents;
}

}  // namespace tg
