// A level line as the game reads it: a record that is refused gives its reason; one that is accepted
// writes back to text that reads as the same record, builds a board within its bounds, and every word
// found on it leaves no closed cell of that word behind.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "crossword/cross_board.h"
#include "crossword/cross_controller.h"
#include "crossword/level_record.h"
#include "fuzz/fuzz_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tg::fuzz::Context();
  std::string error;
  std::optional<tg::PlayerWordsData> level = tg::ParseLevel(tg::fuzz::Text(data, size), &error);
  if (!level) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (!tg::LevelRecordError(*level).empty()) std::abort();
  const std::string json = tg::ToJson(*level);
  std::optional<tg::PlayerWordsData> again = tg::ParseLevel(json);
  if (!again || tg::ToJson(*again) != json) std::abort();
  tg::CrossController::GetLettersFromWords(level->words);
  tg::CrossBoard board;
  board.Load(level->words);
  if (board.Width() > tg::kMaxBoardSide || board.Height() > tg::kMaxBoardSide) std::abort();
  for (const tg::Word& word : level->words) board.MarkFound(word.text);
  if (!board.RemainingWords().empty() || !board.ClosedCells().empty()) std::abort();
  return 0;
}
