// Picks a text asset from the folder of the current game language ("words_rus/<name>",
// "words_american/<name>").
#pragma once

#include <optional>
#include <string>

#include "core/game_language.h"
#include "engine/scene/component.h"

namespace tg {

class TextAssetByLanguage : public engine::Component {
 public:
  std::string textAssetName;

  // The asset in the hub's game language; nothing when there is no such asset.
  std::optional<std::string> GetTextAsset() const;
  // Empty for a value that names no language (the path then starts with "/").
  static std::string GetFolderByGameLanguage(GameLanguage language);
};

}  // namespace tg
