// A stored document as the game reads it at start-up: every record kept under a preference key, and the
// cloud save's record as a saved game hands it over. A text that does not read is kept aside and the
// record keeps its defaults.
#include <cstdint>
#include <string>

#include "core/options.h"
#include "core/saved_game.h"
#include "core/stat_controller.h"
#include "core/stored_document.h"
#include "core/timer_manager.h"
#include "core/user_privacy.h"
#include "core/wallet.h"
#include "crossword/player_progress.h"
#include "engine/json/record.h"
#include "engine/prefs/player_prefs.h"
#include "fuzz/fuzz_context.h"
#include "meta/aquarium_units.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tg::fuzz::Context();
  const std::string text(tg::fuzz::Text(data, size));
  for (const char* key : {"Options", "Wallet", "UserPrivacy", "statStorage", "TimersData", "progress",
                          tg::AquariumUnits::STORAGE})
    engine::PlayerPrefs::SetString(key, text);
  tg::Options options;
  tg::Wallet wallet;
  tg::UserPrivacy::GetSettings();
  tg::StatStorage stats;
  tg::LoadStoredRecord("statStorage", stats);
  tg::TimerManager::TimersData timers;
  tg::LoadStoredRecord("TimersData", timers);
  tg::PlayerProgress::GetSavedData("progress");
  tg::AquariumUnits::GetCurrentProgressUnitOrNull();
  tg::AquariumUnits::GetActiveUnits();
  tg::AquariumUnits::StorePlayerAquariumUnit(
      tg::StoredAquariumUnit(tg::AquariumUnitType::turtle, 0, true));
  tg::SavedGame saved;
  if (engine::FromJsonOverwrite(text, saved)) saved.GetSaveByLanguage(tg::GameLanguage::English);
  engine::PlayerPrefs::DeleteAll();
  return 0;
}
