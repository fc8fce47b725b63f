/*
 * Plays a simulated rival with two routines that share the word lists. Generate keeps drawing
 * random letters from the source word and queues the valid ones in waitingWords; RivalInputWords
 * takes one from there every few seconds and tries to enter it, raising OnWordFound on success.
 * The dictionary has to be loaded for words to be queued, and FindAnagrams restarts both routines.
 */
#include "duels/rival_anagram_gen.h"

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
DictionaryManager* Dictionary() {
  GameManager* hub = GameManager::Find();
  IGameObjects* objects = hub ? hub->GameObjects() : nullptr;
  return objects ? objects->DictionaryManager() : nullptr;
}
}  // namespace

void RivalAnagramGen::Start() {
  if (loadedDict_) return;
  if (DictionaryManager* dictionary = Dictionary())
    if (std::optional<std::string> text = dictionary->LoadWordsBase()) LoadDictionary(*text);
}

// Cuts the text at line breaks and keeps the words of lines with a colon: "cat:animal\r\ndog"
// yields just "cat". The loop runs one step past the end so that a last line without a break
// counts too; the empty piece between \r and \n is skipped.
void RivalAnagramGen::LoadDictionary(std::string_view text) {
  loadedDict_ = true;
  dict.clear();
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    if (i > from) {
      const std::string_view line = text.substr(from, i - from);
      if (line.find(':') != std::string_view::npos) dict.insert(GetWord(line));
    }
    from = i + 1;
  }
}

// Skips leading colons and stops at the next one: "::cat:animal" gives "cat", and a line of colons
// gives an empty string.
std::string RivalAnagramGen::GetWord(std::string_view line) {
  const size_t start = line.find_first_not_of(':');
  if (start == std::string_view::npos) return {};
  const size_t end = line.find(':', start);
  return std::string(line.substr(start, end == std::string_view::npos ? end : end - start));
}

void RivalAnagramGen::SetRandomLevel() {
  rivalLevel = engine::Random::Range(0.3f, 0.9f);
}

void RivalAnagramGen::SetWordFound(const std::string& word) {
  foundWords.push_back(word);
  waitingWords.push_back(word);
}

void RivalAnagramGen::FindAnagrams(const std::string& word) {
  sourceWord = engine::ToLowerUtf8(word);
  min = ServiceSettings::GetSettings().minLettersInput;
  StopAllRoutines();
  StartRoutine(Generate(min));
  StartRoutine(RivalInputWords());
}

void RivalAnagramGen::Stop() {
  StopAllRoutines();
}

// Works on code points, so a multi-byte letter is never split. The upper bound of Range is
// exclusive, hence length + 1: "cat" with min 2 gives 2 or 3 letters. A word shorter than min is
// drawn whole.
std::string RivalAnagramGen::GetRandomWord() const {
  std::u32string letters = engine::Utf8ToU32(sourceWord);
  const int length = static_cast<int>(letters.size());
  const int n = engine::Random::Range(std::min(min, length), length + 1);
  std::u32string out;
  for (int i = 0; i < n && !letters.empty(); ++i) {
    const size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(letters.size())));
    out += letters[at];
    letters.erase(at, 1);
  }
  return engine::U32ToUtf8(out);
}

// A checkWord, when set, replaces the other two sources entirely.
bool RivalAnagramGen::IsValid(const std::string& word) const {
  if (checkWord) return checkWord(word);
  if (AdditionalWords::GetSettings().CheckWord(word)) return true;
  DictionaryManager* dictionary = Dictionary();
  return dictionary && dictionary->CheckWordExist(word);
}

// foundWords keeps a word after it has left waitingWords, so a word already tried isn't queued
// again.
void RivalAnagramGen::OnValidCandidate(const std::string& candidate) {
  if (!dict.count(candidate)) return;
  if (std::find(foundWords.begin(), foundWords.end(), candidate) != foundWords.end()) return;
  SetWordFound(candidate);
}

// Runs until StopAllRoutines. Both branches wait for a frame; without that the endless loop would
// never give control back.
engine::Routine RivalAnagramGen::Generate(int minLetters) {
  foundWords.clear();
  inputedWords.clear();
  waitingWords.clear();
  engine::Log::Info(engine::Format("Начинаю поиск, слово:{0}, минимум букв:{1}, мой уровень:{2}", sourceWord,
                                   min, rivalLevel));
  min = minLetters;
  std::string candidate = GetRandomWord();
  for (;;) {
    if (IsValid(candidate)) {
      co_await engine::NextFrame();
      OnValidCandidate(candidate);
      co_await engine::NextFrame();
    } else {
      co_await engine::NextFrame();
    }
    candidate = GetRandomWord();
  }
}

engine::Routine RivalAnagramGen::RivalInputWords() {
  co_await engine::RealSeconds(engine::Random::Range(0.f, 3.f));
  GameManager* hub = GameManager::Find();
  StatController* stats = hub ? hub->StatController() : nullptr;
  const StatItem* wins = stats ? stats->GetStatItem(StatItemType::DUEL_WIN, false) : nullptr;
  playerDuelWins = wins ? wins->amount : 0;
  for (;;) {
    co_await engine::RealSeconds(engine::Random::Range(1.5f, 5.f));
    if (!waitingWords.empty()) Attempt();
  }
}

// The word is entered when the total is below the level. With equal word counts a is 4 and impact
// 4, so rand 50 with 3 waiting gives 4 + 50 - 0.3 = 53.7: no entry at level 0.5, an entry at 0.6.
// Impact is 0 when the rival is four words behind and grows either way, up to 20.
bool RivalAnagramGen::Enters(int rand, int inputed, int playerWords, int waiting, float level) {
  const int a = inputed - playerWords + 4;
  const float impact = std::clamp(static_cast<float>(a * a) * 0.25f, 0.f, 20.f);
  const float wwf = static_cast<float>(std::clamp(waiting, 0, 10)) * 0.1f;
  const float total = impact + static_cast<float>(rand) - wwf;
  const int rival = static_cast<int>(std::nearbyint(level * 100));
  engine::Log::Info(engine::Format("rand:{0}, total:{1}, impact:{2}, diff:{3}, wwf:{4}, rival:{5}", rand,
                                   total, impact, total - static_cast<float>(rand), wwf, rival));
  return total < static_cast<float>(rival);
}

// Seven times in ten the first two-letter word is preferred, if there is one; otherwise the pick
// is uniform. The word leaves the queue before the draw, so a failed attempt loses it for this
// battle.
bool RivalAnagramGen::Attempt() {
  if (waitingWords.empty()) return false;
  size_t pick = waitingWords.size();
  const auto two = std::find_if(waitingWords.begin(), waitingWords.end(),
                                [](const std::string& w) { return engine::Utf8ToU32(w).size() == 2; });
  if (two != waitingWords.end() && engine::Random::Range(0.f, 1.f) < 0.7f)
    pick = static_cast<size_t>(two - waitingWords.begin());
  else
    pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(waitingWords.size())));
  const std::string word = waitingWords[pick];
  waitingWords.erase(waitingWords.begin() + static_cast<std::ptrdiff_t>(pick));
  engine::Log::Info("Попытка для " + word);

  const int rand = engine::Random::Range(0, 100);
  const auto entered = static_cast<int>(inputedWords.size());
  if (!Enters(rand, entered, playerWordsCount, static_cast<int>(waitingWords.size()), rivalLevel)) return false;
  if (playerDuelWins == 0 && static_cast<int>(inputedWords.size()) >= kNoWinCap) return false;
  inputedWords.push_back(word);
  OnWordFound.Invoke(word);
  return true;
}

}  // namespace tg
