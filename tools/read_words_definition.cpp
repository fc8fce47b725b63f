/*
 * Keeps a word list in file order and logs the entries of chosen words by a linear search.
 */
#include "tools/read_words_definition.h"

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {

void ReadWordsDefinition::Load(std::string_view dictAsset) {
  dict.clear();
  for (const std::string& line : engine::SplitAny(dictAsset, "\n", engine::SplitOptions::removeEmpty)) {
    std::vector<std::string> parts = engine::SplitAny(line, ":", engine::SplitOptions::removeEmpty);
    if (parts.size() < 2) continue;
    // Further parts are dropped: "a:b:c" keeps "b" as the definition.
    dict.push_back({parts[0], parts[1]});
  }
}

void ReadWordsDefinition::OnGenerated(const std::vector<std::string>& words) const {
  // The first entry of a word ends its search, and a word without an entry logs nothing.
  for (const std::string& w : words)
    for (const WordDict& e : dict)
      if (e.word == w) {
        engine::Log::Info(e.word + ":" + e.definition);
        break;
      }
}

}  // namespace tg::tools
