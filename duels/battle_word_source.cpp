/*
 * Loads the battle words for the game language when the component wakes and then hands out random
 * ones; a list that stays empty is logged and gives empty words.
 */
#include "duels/battle_word_source.h"

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "ui/text_asset_by_language.h"

namespace tg {

std::vector<std::string> BattleWordSource::LoadTXT(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find_first_of("\r\n", start);
    const size_t stop = end == std::string_view::npos ? text.size() : end;
    // With "a\r\nb", "a" ends at the "\r", the "\n" then gives an empty piece that is skipped, and
    // "b" runs to the end of the text.
    if (stop > start) lines.emplace_back(text.substr(start, stop - start));
    start = stop + 1;
  }
  return lines;
}

std::string BattleWordSource::GetRandom() const {
  // Checked before the draw, as an empty range has no valid index.
  if (dict.empty()) return {};
  return dict[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dict.size())))];
}

void BattleWordSource::Awake() {
  const std::string folder =
      TextAssetByLanguage::GetFolderByGameLanguage(GameManager::Instance().GameLanguage());
  if (std::optional<std::string> text = engine::Resources::LoadText(folder + "/" + kListName))
    dict = LoadTXT(*text);
  if (dict.empty())
    engine::Log::Error(std::string("Битва: список слов ") + kListName + " пуст или не найден");
}

}  // namespace tg
