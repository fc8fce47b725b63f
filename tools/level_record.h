// The level record as the tools use it: the game's record, and the tools' own helpers on it.
#pragma once

#include <vector>

#include "crossword/level_record.h"

namespace tg::tools {

// The tools write and read the game's own level record.
using tg::Direction;
using tg::ParseLevel;
using tg::PlayerWordsData;
using tg::ToJson;
using tg::Word;
using tg::WordPosition;

// The words ordered by length, longest first, equal lengths keeping their order.
void SortWordsLongestFirst(std::vector<Word>& words);

}  // namespace tg::tools
