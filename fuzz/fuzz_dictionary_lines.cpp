// A dictionary file as the game reads it: the first byte chooses the language, the rest is the file; every
// word it accepts is found again, with its definition.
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
  tg::DictionaryManager dictionary(language);
  dictionary.wordsBase = tg::DictionaryManager::BuildWordsBase(text, language);
  dictionary.additionalWordsBase.clear();
  dictionary.excludeWordsBase.clear();
  tg::DictionaryManager::LoadBase(text);
  for (const std::string& line : engine::SplitAny(text, "\r\n", engine::SplitOptions::removeEmpty)) {
    dictionary.CheckWordExist(line);
    std::optional<tg::WordDict> entry = tg::DictionaryManager::GetWordDictFromTextLine(line);
    if (!entry || entry->word.empty()) continue;
    if (!dictionary.CheckWordExist(entry->word) || !dictionary.FindDefinition(entry->word)) std::abort();
  }
  return 0;
}
