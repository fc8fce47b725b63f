// A dictionary file as the game reads it: the first byte chooses the language, the rest is the file; every
// word it keeps is accepted, with its definition, and a line's word is accepted exactly when it has one.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "crossword/dictionary_manager.h"
#include "engine/text/strings.h"
#include "fuzz/fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tg::fuzz::Context();
  if (size == 0) return 0;
  const tg::GameLanguage language = data[0] % 2 ? tg::GameLanguage::English : tg::GameLanguage::Russian;
  const std::string text(tg::fuzz::Text(data + 1, size - 1));
  const tg::DictionaryManager dictionary(language, text, {}, {});
  tg::DictionaryManager::LoadBase(text);
  for (const auto& [word, definition] : dictionary.wordsBase)
    if (!dictionary.CheckWordExist(word) || dictionary.FindDefinition(word) != definition) std::abort();
  for (const std::string& line : engine::SplitAny(text, "\r\n", engine::SplitOptions::removeEmpty)) {
    dictionary.CheckWordExist(line);
    std::optional<tg::WordDict> entry = tg::DictionaryManager::GetWordDictFromTextLine(line);
    if (!entry) continue;
    const bool defined = dictionary.FindDefinition(entry->word).has_value();
    if (dictionary.CheckWordExist(entry->word) != defined) std::abort();
  }
  return 0;
}
