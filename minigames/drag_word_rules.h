// The drag-word puzzle's rules that need no scene: the word list's split, the shuffle, the
// fallback word when the list is exhausted and the reorder rule of a dragged tile.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tg::drag_word {

// The entries of a word list: split at every "\r" and "\n", each trimmed of white space, the empty ones
// dropped; so LF, CR and CRLF lists, and lists with blank lines, give the same entries.
std::vector<std::string> SplitWordList(std::string_view text);
// Entry `n` (1-based) of the list; nothing past its end.
std::optional<std::string> WordOfGame(const std::vector<std::string>& list, int n);

// Every letter gets a random whole number in [-100, 99], the letters are sorted by it (ties keep their
// order) and joined; repeated until the result differs from the word, at most `maxTries` times. A word
// that no order changes (one letter, or one letter repeated) comes back unshuffled at once.
std::u32string ShuffleWord(const std::u32string& word, int maxTries = 100);
std::string ShuffleWordUtf8(const std::string& word, int maxTries = 100);
// True when every order of the letters spells the word.
bool CannotShuffle(const std::u32string& word);

// The random crossword words of the fallback: the first three words of every level line from index 20 on
// (the levels a player has long passed are the familiar ones), in upper case, of 3 to `maxLetters`
// letters, each once. Lines that do not parse are skipped. Empty when the file has 20 lines or fewer.
std::vector<std::string> FallbackCandidates(const std::vector<std::string>& levelLines, int maxLetters);
// A uniform pick of the candidates; with none, the tutorial word in upper case; with none either, empty
// (no game).
std::string PickFallbackWord(const std::vector<std::string>& candidates, const std::string& tutorWord);

// The tile whose home x is nearest to `x`: distances compared strictly from 10000, so the first of equally
// near tiles wins; -1 when no home is nearer than 10000.
int NearestHome(const std::vector<float>& homeXs, float x);

}  // namespace tg::drag_word
