// The settings document of words always accepted by the crossword and the pirate game, read anew for
// every typed word so that a remote change applies at the next word.
#pragma once

#include <string>
#include <vector>

#include "core/settings_document.h"

namespace tg {

struct AdditionalWords {
  std::vector<std::string> words;
  TG_RECORD(words)
  TG_SETTINGS_JSON()

  static AdditionalWords GetSettings() {
    return ReadSettingsDocument<AdditionalWords>(SettName::additionalWords);
  }
  // Compares lower-cased and trimmed.
  bool CheckWord(const std::string& word) const;
};

}  // namespace tg
