/*
 * Splits a text into lines and picks one by a random index, returning an empty string before the
 * draw when there is nothing to index.
 */
#include "tools/gen_random_word.h"

#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {

std::vector<std::string> GenRandomWord::LoadTXT(std::string_view sixLettersWords) const {
  return engine::SplitLines(sixLettersWords);
}

std::string GenRandomWord::GetRandom() const {
  if (dict.empty()) return {};
  return dict[engine::Random::Range(0, static_cast<int>(dict.size()))];
}

}  // namespace tg::tools
