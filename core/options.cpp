/*
 * Names the storage, fills the default options and only then loads, in that order, so that the
 * defaults cannot replace what the load has read.
 */
#include "core/options.h"

namespace tg {

Options::Options() {
  STORAGE = "Options";
  SetDefaults();
  Load();
}

void Options::SetDefaults() {
  document_.items = {{OptionName::Music, "true"},
                     {OptionName::Sound, "true"},
                     {OptionName::RestorePurchases, "true"},
                     {OptionName::ListenToLobby, "true"},
                     {OptionName::CheckGeoForStore, "false"},
                     {OptionName::VibroDuration, "1"},
                     {OptionName::Vibration, "true"}};
}

}  // namespace tg
