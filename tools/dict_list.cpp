/*
 * Keeps a word list twice, as raw lines and as a set of lower-cased, trimmed copies, so a lookup
 * is one hash probe that ignores case and outer spaces.
 */
#include "tools/dict_list.h"

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {

void DictList::Load(std::string_view textAsset) {
  dict = engine::SplitAny(textAsset, "\n", engine::SplitOptions::removeEmpty);
  normalized_.clear();
  for (const std::string& line : dict) normalized_.insert(engine::Trim(engine::ToLowerUtf8(line)));
}

// Both containers must grow together: a word pushed straight into `dict` would not be found by the
// set lookup in IsWordInDict.
void DictList::Add(const std::string& word) {
  dict.push_back(word);
  normalized_.insert(engine::Trim(engine::ToLowerUtf8(word)));
}

std::vector<std::string> DictList::GetWordsListFromField() const {
  return engine::SplitAny(excludeWords, ",", engine::SplitOptions::removeEmpty);
}

bool DictList::IsWordInDict(const std::string& word) const {
  std::string w = engine::Trim(engine::ToLowerUtf8(word));
  if (addExcludeWords) {
    for (const std::string& entry : GetWordsListFromField())
      if (engine::ToLowerUtf8(entry) == w) return true;
    return false;
  }
  return normalized_.count(w) > 0;
}

}  // namespace tg::tools
