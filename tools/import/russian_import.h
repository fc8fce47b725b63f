// Russian nouns from hunspell-ru (lower-case stems whose flags are noun declensions; proper nouns and
// abbreviations are capitalised there and left out), definitions from the synonyms of mythes-ru, and
// commonness from the words that aspell-ru and the thesaurus also know. "ё" is written "е" throughout.
#pragma once

#include <string>

#include "tools/import/exclusion_seed.h"
#include "tools/import/lexicon.h"
#include "tools/level_file_tools.h"

namespace tg::tools {

struct RussianImport {
  TextAsset hunspellDic;  // ru_RU.dic
  TextAsset mythes;       // th_ru_RU_v2.dat
  TextAsset aspellWords;  // `aspell -d ru dump master`: one "word/flags" a line
  const ExclusionSeed* seed = nullptr;
  int minLength = 2;
  int maxLength = 0;  // 0: no limit
  int boardMinLength = 3;
  int boardMaxLength = 6;
  int maxSynonyms = 5;  // synonyms in a definition

  static constexpr const char* kNounFlags = "FGHIJKNO";

  bool Run(Lexicon& out) const;
};

}  // namespace tg::tools
