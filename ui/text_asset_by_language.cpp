/*
 * Builds the path of a text from the folder of the hub's current language and the asset name,
 * asking for the language on each call: English and "a" give "words_american/a".
 */
#include "ui/text_asset_by_language.h"

#include "core/game_manager.h"
#include "engine/resources/resources.h"

namespace tg {

std::string TextAssetByLanguage::GetFolderByGameLanguage(GameLanguage language) {
  switch (language) {
    case GameLanguage::Russian:
      return "words_rus";
    case GameLanguage::English:
      return "words_american";
  }
  return "";
}

std::optional<std::string> TextAssetByLanguage::GetTextAsset() const {
  GameLanguage language = GameManager::Instance().GameLanguage();
  return engine::Resources::LoadText(GetFolderByGameLanguage(language) + "/" + textAssetName);
}

}  // namespace tg
