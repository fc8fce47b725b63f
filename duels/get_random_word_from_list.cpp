/*
 * Splits word texts into two lists in memory, a main one (`dict`) and a start one, and hands out
 * entries by random pick or by index. Waking fills in the missing main texts from resources and
 * then calls `Load`, which rebuilds both lists for one language and can be called again to switch.
 * The getters only read those lists and answer an empty string when there is nothing to give.
 */
#include "duels/get_random_word_from_list.h"

#include <unordered_set>

#include "core/game_manager.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "ui/text_asset_by_language.h"

namespace tg {

void GetRandomWordFromList::Awake() {
  // `Load` sets this flag, so lists loaded explicitly before waking are not replaced by the hub's
  // language.
  if (loaded_) return;
  TakeShippedLists();
  GameManager* hub = GameManager::Find();
  Load(hub ? hub->GameLanguage() : GameLanguage::Russian);
}

void GetRandomWordFromList::TakeShippedLists() {
  const auto shipped = [](GameLanguage language) {
    const std::string folder = TextAssetByLanguage::GetFolderByGameLanguage(language);
    return engine::Resources::LoadText(folder + "/" + kListName);
  };
  // Only an absent text is filled in; one that was given, even an empty one, is kept.
  if (!rusText) rusText = shipped(GameLanguage::Russian);
  if (!engText) engText = shipped(GameLanguage::English);
}

void GetRandomWordFromList::Load(GameLanguage language) {
  loaded_ = true;
  const bool english = language == GameLanguage::English;
  const std::optional<std::string>& main = english ? engText : rusText;
  const std::optional<std::string>& exclude = english ? engExclude : rusExclude;
  dict = main ? LoadTXT(*main) : std::vector<std::string>{};
  if (!main) engine::Log::Error(std::string("Нет списка слов дуэли для языка ") + ToString(language));
  if (exclude) dict = Clear(dict, LoadTXT(*exclude));
  // `LoadStartTextWords` appends, so without this a second load would mix in the previous
  // language's start words.
  startTextWords.clear();
  LoadStartTextWords(language);
}

void GetRandomWordFromList::LoadStartTextWords(GameLanguage language) {
  const std::optional<std::string>& start = language == GameLanguage::English ? engStartText : rusStartText;
  if (!start) return;
  for (std::string& word : LoadTXT(*start)) startTextWords.push_back(std::move(word));
  engine::Log::Info(engine::Format("startTextWords count:{0}", startTextWords.size()));
}

std::string GetRandomWordFromList::GetRandom() const {
  if (dict.empty()) return {};
  return dict[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(dict.size())))];
}

bool GetRandomWordFromList::CanUseStartWords(int id) const {
  return id >= 0 && id < static_cast<int>(startTextWords.size());
}

std::string GetRandomWordFromList::GetStartWord(int id) const {
  return CanUseStartWords(id) ? startTextWords[static_cast<size_t>(id)] : std::string();
}

std::string GetRandomWordFromList::GetWordById(int id) const {
  return id >= 0 && id < static_cast<int>(dict.size()) ? dict[static_cast<size_t>(id)] : std::string();
}

std::vector<std::string> GetRandomWordFromList::LoadTXT(std::string_view text) {
  std::vector<std::string> lines;
  size_t from = 0;
  // The index runs one past the end so that a last line without a line break is still stored. For
  // "ab\r\ncd", "ab" is cut at 2, the empty piece between the breaks at 3 is dropped, and "cd" is
  // cut at 6.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > from) lines.emplace_back(text.substr(from, i - from));
    from = i + 1;
  }
  return lines;
}

std::vector<std::string> GetRandomWordFromList::Clear(const std::vector<std::string>& dict,
                                                      const std::vector<std::string>& excluded) {
  const std::unordered_set<std::string> out(excluded.begin(), excluded.end());
  std::vector<std::string> kept;
  for (const std::string& word : dict)
    if (!out.count(word)) kept.push_back(word);
  return kept;
}

}  // namespace tg
