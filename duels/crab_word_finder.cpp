/*
 * Plays the computer rival's side of a word round with two endless routines over shared lists.
 * Generate fills foundWords and waitingWords with words made from sourceWord; RivalInputWords
 * takes words out of waitingWords at random intervals, and those that pass Enters go to
 * inputedWords and out through OnWordFound. Both rivalLevel and playerWordsCount are read anew at
 * each attempt, so changes count during the round. Neither routine ends by itself; Stop or a new
 * FindAnagrams ends them.
 */
#include "duels/crab_word_finder.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/i_game_objects.h"
#include "core/service_settings.h"
#include "core/stat_controller.h"
#include "crossword/additional_words.h"
#include "crossword/dictionary_manager.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/random/random.h"
#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace tg {

namespace {
// Against a player who never won a duel the rival enters no more than this many words a round.
constexpr int kNewPlayerWordCap = 5;
}  // namespace

const DictionaryManager* CrabWordFinder::Dictionary() const {
  if (dictionary) return dictionary;
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return objects ? objects->DictionaryManager() : nullptr;
}

// The old routines stop first, or two searches would write to the same lists.
void CrabWordFinder::FindAnagrams(const std::string& word) {
  sourceWord = engine::ToLowerUtf8(word);
  min = ServiceSettings::GetSettings().minLettersInput;
  StopAllRoutines();
  StartRoutine(Generate(min));
  StartRoutine(RivalInputWords());
}

std::string CrabWordFinder::GetRandomWord() const {
  // Works on code points, since erasing single bytes would break Cyrillic letters. Integer ranges
  // exclude their upper end: for 5 letters and min 2, n is 2 to 5.
  std::u32string letters = engine::Utf8ToU32(sourceWord);
  const int length = static_cast<int>(letters.size());
  if (length == 0 || min > length) return {};
  const int n = engine::Random::Range(std::max(min, 1), length + 1);
  std::u32string word;
  for (int i = 0; i < n; ++i) {
    const int at = engine::Random::Range(0, static_cast<int>(letters.size()));
    word += letters[static_cast<size_t>(at)];
    letters.erase(letters.begin() + at);
  }
  return engine::U32ToUtf8(word);
}

engine::Routine CrabWordFinder::Generate(int minLetters) {
  foundWords.clear();
  inputedWords.clear();
  waitingWords.clear();
  const AdditionalWords additional = AdditionalWords::GetSettings();
  engine::Log::Info(engine::Format("Начинаю поиск, слово:{0}, минимум букв:{1}, мой уровень:{2}", sourceWord,
                                   min, rivalLevel));
  min = minLetters;
  while (true) {
    const std::string candidate = GetRandomWord();
    const DictionaryManager* dict = Dictionary();
    const bool valid =
        !candidate.empty() && (additional.CheckWord(candidate) || (dict && dict->CheckWordExist(candidate)));
    if (!valid) {
      // The loop has no exit, so each pass must yield or the frame would never end.
      co_await engine::NextFrame();
      continue;
    }
    co_await engine::NextFrame();
    // Only the base dictionary's own words count, each once.
    if (const DictionaryManager* d = Dictionary();
        d && d->wordsBase.contains(candidate) &&
        std::find(foundWords.begin(), foundWords.end(), candidate) == foundWords.end()) {
      foundWords.push_back(candidate);
      waitingWords.push_back(candidate);
    }
    co_await engine::NextFrame();
  }
}

// impact is lowest when the rival is 4 words behind and grows either way, up to 20. Example: 3
// words against 1 gives a = 6 and impact 9; with rand 40 and 5 waiting, total is 48.5, which
// enters at level 0.5 (50) but not at 0.4 (40).
bool CrabWordFinder::Enters(int rand, int inputed, int playerWords, int waiting, float level) {
  const int a = inputed - playerWords + 4;
  const float impact = std::clamp(static_cast<float>(a * a) * 0.25f, 0.f, 20.f);
  const float wwf = static_cast<float>(std::clamp(waiting, 0, 10)) * 0.1f;
  const float total = impact + static_cast<float>(rand) - wwf;
  const float rival = std::round(level * 100);
  engine::Log::Info(engine::Format("rand:{0}, total:{1}, impact:{2}, diff:{3}, wwf:{4}, rival:{5}", rand,
                                   total, impact, total - static_cast<float>(rand), wwf, rival));
  return total < rival;
}

void CrabWordFinder::Attempt(bool neverWon) {
  if (waitingWords.empty()) return;
  size_t pick = waitingWords.size();
  // The first two-letter word is preferred with a chance of 0.7; otherwise the pick is uniform
  // over all waiting words, two-letter ones included.
  auto two = std::find_if(waitingWords.begin(), waitingWords.end(),
                          [](const std::string& w) { return engine::Utf8ToU32(w).size() == 2; });
  if (two != waitingWords.end() && engine::Random::Range(0.f, 1.f) < 0.7f)
    pick = static_cast<size_t>(two - waitingWords.begin());
  if (pick == waitingWords.size())
    pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waitingWords.size())));
  // The word leaves the list whether or not it is entered, so a failed one is not tried again in
  // this round.
  const std::string word = waitingWords[pick];
  waitingWords.erase(waitingWords.begin() + static_cast<long>(pick));
  engine::Log::Info("Попытка для " + word);
  const int rand = engine::Random::Range(0, 100);
  const bool enter = Enters(rand, static_cast<int>(inputedWords.size()), playerWordsCount,
                            static_cast<int>(waitingWords.size()), rivalLevel);
  if (!enter || (neverWon && static_cast<int>(inputedWords.size()) >= kNewPlayerWordCap)) return;
  inputedWords.push_back(word);
  OnWordFound.Invoke(word);
}

engine::Routine CrabWordFinder::RivalInputWords() {
  co_await engine::RealSeconds(engine::Random::Range(0.f, 3.f));
  StatController* stats = StatController::Get();
  const StatItem* wins = stats ? stats->GetStatItem(StatItemType::DUEL_WIN, false) : nullptr;
  // A missing stat counts as never having won. The value is read once, so the cap doesn't change
  // in the middle of a round.
  const bool neverWon = !wins || wins->amount == 0;
  while (true) {
    co_await engine::RealSeconds(engine::Random::Range(1.5f, 5.f));
    Attempt(neverWon);
  }
}

}  // namespace tg
