// A remote settings document as the game reads it, for every document it reads, and the answers the
// game computes from them.
#include <cstdint>
#include <string>

#include "core/ad_settings.h"
#include "core/amplitude_settings.h"
#include "meta/aquarium_units.h"
#include "core/crab_game_settings.h"
#include "core/drag_word_settings.h"
#include "core/game_prices_settings.h"
#include "core/multiplayer_settings.h"
#include "core/remote_command_settings.h"
#include "core/remote_reward_settings.h"
#include "core/rewarded_gift_settings.h"
#include "core/service_settings.h"
#include "core/settings_controller.h"
#include "crossword/additional_words.h"
#include "fuzz/fuzz_context.h"
#include "meta/aquarium_units.h"
#include "meta/boosters_settings.h"

namespace {

// Stores the text as the raw document for name, then has it read as T. The caller must pair T with
// the right name, and name must have a field, since the pointer is dereferenced directly.
template <class T>
void Read(tg::SettName name, const std::string& text) {
  *tg::SettingsController::Current().settings.Field(name) = text;
  tg::ReadSettingsDocument<T>(name);
}

}  // namespace

// One text goes to every reader in turn; no byte of it selects a document. Queries follow the Read
// of their own document, so they work on what this input left there. Their answers are not
// checked: a failure shows as a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tg::fuzz::Context();
  const std::string text(tg::fuzz::Text(data, size));
  // The result is dropped, so the readers below still get the text with its whitespace.
  tg::StripJsonWhitespace(text);
  Read<tg::GamePricesSettings>(tg::SettName::gamePricesSettings, text);
  Read<tg::ServiceSettings>(tg::SettName::serviceSettings, text);
  Read<tg::MultiplayerSettings>(tg::SettName::multiplayerSettings, text);
  Read<tg::AdSettings>(tg::SettName::adSettings, text);
  Read<tg::CrabGameSettings>(tg::SettName::crabGameSettings, text);
  Read<tg::DragWordSettings>(tg::SettName::dragWordSettings, text);
  Read<tg::RewardedGiftSettings>(tg::SettName::rewardedGiftSettings, text);
  Read<tg::AdditionalWords>(tg::SettName::additionalWords, text);
  // A Cyrillic word, so the lookup meets letters of two bytes each in UTF-8.
  tg::AdditionalWords::GetSettings().CheckWord("кот");
  Read<tg::BoostersSettings>(tg::SettName::boostersSettings, text);
  tg::BoostersSettings boosters = tg::BoostersSettings::GetSettings();
  boosters.GetActualSettings();
  boosters.GetTimeByBoosterAndGiftType(tg::Boosters::BoosterType::x2, tg::GiftType::none);
  tg::ServiceSettings service = tg::ServiceSettings::GetSettings();
  service.GetNextAllowedLevel(7, 6);
  service.CanShowDictionary();
  Read<tg::AquariumSettings>(tg::SettName::aquariumSettings, text);
  tg::AquariumSettings::GetSettings().GetSortedByOrderUnitsList();
  tg::AquariumUnits::GetCurrentProgressUnitOrNull();
  Read<tg::RemoteCommandSettings>(tg::SettName::remoteCommandSettings, text);
  tg::RemoteCommandSettings::GetSettings().CheckNewRemoteCommands();
  Read<tg::RemoteRewardSettings>(tg::SettName::remoteRewardSettings, text);
  // The loop binds to a member of the returned record, so even a record returned by value lives
  // until the loop ends. With no packs, ReadGifts is not called.
  for (const tg::RemoteRewardPack& pack : tg::RemoteRewardSettings::GetSettings().rewardPacks)
    tg::RemoteRewardSettings::ReadGifts(pack);
  // The aquarium's settings give a stored fish its levels needed.
  *tg::SettingsController::Current().settings.Field(tg::SettName::aquariumSettings) = text;
  // The fish is the same for each input; the input varies the settings text behind it.
  tg::AquariumUnits::StorePlayerAquariumUnit(
      tg::StoredAquariumUnit(tg::AquariumUnitType::turtle, 0, true));
  return 0;
}
