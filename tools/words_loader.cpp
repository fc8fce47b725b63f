/*
 * Parses crossword content held as text and draws one level as a character grid. The first class
 * re-reads its text assets on each query, so a changed asset counts at once, and finds a level by
 * order position, id or contained word. The second asks it for the level at currentID, measures
 * the words, sizes the grid, shifts the words so the smallest coordinates become 0, and writes
 * their letters. Parsing a level also refreshes loadedGroups, which the next and previous steps
 * use as their limit, so that limit is 0 until a first load.
 */
#include "tools/words_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"

namespace tg::tools {
using engine::Log::Error;
using engine::Log::Info;

std::string WordsLoader::GetFolderByGameLanguage(const std::string& language) {
  if (language == "ru") return "words_rus";
  if (language == "en") return "words_american";
  return "";
}

std::vector<std::string> WordsLoader::OrderList() const {
  std::vector<std::string> ids;
  for (const std::string& id : engine::Split(orderTextAsset, ',')) {
    // A list appended to by several runs has a line break before each run's ids.
    std::string trimmed = engine::Trim(id);
    if (!trimmed.empty()) ids.push_back(trimmed);
  }
  return ids;
}

std::string WordsLoader::GetRealID(int orderedId) const {
  std::vector<std::string> ids = OrderList();
  if (orderedId < 0 || static_cast<size_t>(orderedId) >= ids.size()) return "0";
  return ids[static_cast<size_t>(orderedId)];
}

// A result of 0 means either the first position or an unlisted id; callers that must tell them
// apart have to search OrderList themselves.
int WordsLoader::GetOrderID(const std::string& id) const {
  std::vector<std::string> ids = OrderList();
  auto it = std::find(ids.begin(), ids.end(), id);
  return it == ids.end() ? 0 : static_cast<int>(it - ids.begin());
}

// The search stops at the first match, so a repeated id is located at its earliest position: in
// "a,b,a,c" the next of "a" is "b".
std::string WordsLoader::GetNear(const std::string& currentId, bool next) const {
  std::vector<std::string> ids = OrderList();
  auto it = std::find(ids.begin(), ids.end(), currentId);
  if (it == ids.end()) return currentId;
  if (next) return it + 1 == ids.end() ? currentId : *(it + 1);
  return it == ids.begin() ? currentId : *(it - 1);
}

std::vector<PlayerWordsData> WordsLoader::Records() {
  std::vector<PlayerWordsData> records;
  int line = 0;
  // Trimming the whole asset first keeps blank lines at either end from being reported as bad
  // records; the logged numbers start at 1 from the first line left.
  for (const std::string& entry : engine::SplitLines(engine::Trim(wordsTextAsset))) {
    ++line;
    std::string why;
    std::optional<PlayerWordsData> record = ParseLevel(entry, &why);
    if (!record) {
      Error("level " + std::to_string(line) + " is not a level record: " + why);
      // A bad record is skipped but keeps its line number, so loadedGroups counts parsed records,
      // not lines.
      continue;
    }
    records.push_back(std::move(*record));
  }
  loadedGroups = static_cast<int>(records.size());
  Info("Loaded " + std::to_string(loadedGroups) + " groups");
  return records;
}

std::optional<PlayerWordsData> WordsLoader::LoadWords(int getByID) {
  std::vector<PlayerWordsData> records = Records();
  if (getByID == -1) {
    // Both sides are trimmed and upper-cased, so the search ignores letter case and outer spaces.
    const std::string wanted = engine::ToUpperUtf8(engine::Trim(loadWords));
    for (PlayerWordsData& r : records)
      for (const Word& w : r.words)
        if (engine::ToUpperUtf8(engine::Trim(w.text)) == wanted) return std::move(r);
    return std::nullopt;
  }
  if (getByID < 0) return std::nullopt;
  // Records() has just refreshed loadedGroups, so this limit fits the current asset. With 3
  // records, positions 0 to 2 stand and 3 becomes 0.
  if (getByID >= loadedGroups) getByID = 0;
  // The order list may be shorter than the level file; GetRealID then gives "0", and the lookup
  // succeeds only if a record has that id.
  const std::string id = GetRealID(getByID);
  Info("realID:" + id);
  for (PlayerWordsData& r : records)
    if (r.id == id) return std::move(r);
  return std::nullopt;
}

std::optional<PlayerWordsData> WordsLoader::LoadWords(const std::string& getByID) {
  for (PlayerWordsData& r : Records()) {
    Info(r.id + " ? " + getByID);
    if (r.id == getByID) return std::move(r);
  }
  return std::nullopt;
}

std::vector<std::string> WordsLoader::GroupWords(const std::string& entry) {
  return engine::SplitAny(engine::Trim(entry), " ,\t", engine::SplitOptions::removeEmpty);
}

void WordsLoader::LoadTitleWords() {
  titleWords.clear();
  // Entries end at "\n" as well as "\r": a list saved with plain line feeds is still one group a line.
  for (const std::string& entry : engine::SplitLines(anagrammsTextAsset)) {
    std::vector<std::string> words = GroupWords(entry);
    if (!words.empty()) titleWords.push_back(engine::Trim(words[0]));
  }
}

std::optional<std::vector<std::string>> WordsLoader::LoadAnagramms() const {
  const std::string wanted = engine::ToUpperUtf8(engine::Trim(loadAnagramm));
  for (const std::string& entry : engine::SplitLines(anagrammsTextAsset)) {
    std::vector<std::string> words = GroupWords(entry);
    // Only the first word of a line is compared, so a word listed further along does not select
    // its group.
    if (words.empty() || engine::ToUpperUtf8(engine::Trim(words[0])) != wanted) continue;
    std::vector<std::string> group;
    std::string line;
    for (const std::string& w : words) {
      std::string upper = engine::ToUpperUtf8(engine::Trim(w));
      // Repeats are tested after upper-casing, so "Cat act CAT" gives CAT, ACT.
      if (std::find(group.begin(), group.end(), upper) != group.end()) continue;
      group.push_back(upper);
      line += upper + ",";
    }
    Info(line);
    return group;
  }
  return std::nullopt;
}

// Right and bottom edges are exclusive, and a word extends the box only along its own direction.
// "CAT" across from (2,1) and "TOP" down from (4,1) give xMin 2, xMax 5, yMin 1, yMax 4: a 3 by 3
// grid.
CrosswordLoader::Bounds CrosswordLoader::CalcBounds(const std::vector<Word>& words) {
  if (words.empty()) return {};
  int xMin = INT32_MAX, yMin = INT32_MAX, xMax = INT32_MIN, yMax = INT32_MIN;
  for (const Word& w : words) {
    const WordPosition& p = w.wordPosition;
    // Length is counted in code points, not bytes, since a Cyrillic letter takes two bytes in
    // UTF-8 but one cell.
    const int length = static_cast<int>(engine::Utf8Length(w.text));
    xMin = std::min(xMin, p.x);
    yMin = std::min(yMin, p.y);
    xMax = std::max(xMax, p.x + (p.direction == Direction::horizontal ? length : 0));
    yMax = std::max(yMax, p.y + (p.direction == Direction::vertical ? length : 0));
  }
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

bool CrosswordLoader::Load() {
  wordsList.clear();
  maxWord.clear();
  if (!loader) return false;
  std::optional<PlayerWordsData> record = loader->LoadWords(currentID);
  if (!record) {
    Error("no level at position " + std::to_string(currentID) + " of the order list");
    // An empty grid replaces the previous level, so View() does not show old letters after a
    // failed load.
    FillGrid(0, 0);
    return false;
  }
  Bounds b = CalcBounds(record->words);
  Info("size (" + std::to_string(b.width) + ", " + std::to_string(b.height) + ")");
  Info("min (" + std::to_string(b.xMin) + ", " + std::to_string(b.yMin) + ")");
  FillGrid(b.width, b.height);
  // Must be set before any WriteWord call, which adds it to each position. With xMin 2, a word at
  // x = 4 lands in column 2.
  currentShift = {-b.xMin, -b.yMin, Direction::horizontal};
  for (const Word& w : record->words) WriteWord(w);
  for (const Word& w : wordsList)
    if (engine::Utf8Length(w.text) > engine::Utf8Length(maxWord)) maxWord = w.text;
  return true;
}

bool CrosswordLoader::NextButton() {
  // The limit is loadedGroups itself, one past the last position. With 3 groups, stepping on from
  // 2 sets currentID to 3, for which LoadWords serves position 0.
  currentID = std::clamp(currentID + 1, 0, loader ? loader->loadedGroups : 0);
  return Load();
}

bool CrosswordLoader::PrevButton() {
  currentID = std::clamp(currentID - 1, 0, loader ? loader->loadedGroups : 0);
  return Load();
}

void CrosswordLoader::FillGrid(int sizeX, int sizeY) {
  columns_ = std::max(sizeX, 0);
  rows_.assign(static_cast<size_t>(std::max(sizeY, 0)), std::u32string(static_cast<size_t>(columns_), U'.'));
}

// Needs the grid size and currentShift of the same level. Where words cross, the later one
// overwrites the shared cell.
void CrosswordLoader::WriteWord(const Word& word) {
  Word shifted = word;
  shifted.wordPosition.x += currentShift.x;
  shifted.wordPosition.y += currentShift.y;
  const std::u32string letters = engine::Utf8ToU32(word.text);
  const bool horizontal = shifted.wordPosition.direction == Direction::horizontal;
  bool outside = false;
  for (size_t k = 0; k < letters.size(); ++k) {
    const int x = shifted.wordPosition.x + (horizontal ? static_cast<int>(k) : 0);
    const int y = shifted.wordPosition.y + (horizontal ? 0 : static_cast<int>(k));
    // A word that no other crosses can lie outside the bounds: its letters there have no cell.
    if (x < 0 || y < 0 || x >= columns_ || static_cast<size_t>(y) >= rows_.size()) {
      outside = true;
      continue;
    }
    rows_[static_cast<size_t>(y)][static_cast<size_t>(x)] = letters[k];
  }
  if (outside) Error("the word " + word.text + " runs outside the level's grid: it crosses no other word");
  // The word is listed in grid coordinates, even when some of its letters had no cell.
  wordsList.push_back(shifted);
}

std::string CrosswordLoader::View() const {
  std::string view;
  for (const std::u32string& row : rows_) view += engine::U32ToUtf8(row) + "\n";
  return view;
}

}  // namespace tg::tools
