/*
 * Checks level files and gathers the problems as text instead of stopping at the first. CheckBoard
 * lays the words of one board on a sparse grid, then tests crossings, letter runs and connection
 * on that grid. CheckLevels parses the records in file order, passes each board through
 * CheckBoard, and adds the tests that need the dictionary, the exclusion list or the neighbouring
 * level. The order of records matters, since the base word and the early levels are judged by
 * position.
 */
#include "tools/level_checks.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

#include "engine/text/letter_case.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "tools/text_util.h"

namespace tg::tools {

std::vector<std::string> CheckBoard(const PlayerWordsData& level) {
  std::vector<std::string> problems;
  if (level.words.size() < 2) problems.push_back("fewer than two words");
  std::map<std::pair<int, int>, char32_t> cells;
  // For a cell, the indexes of the words that cross it, in board order. The connection test at the
  // end is built from these.
  std::map<std::pair<int, int>, std::vector<int>> owners;
  std::set<std::string> seen;
  for (size_t i = 0; i < level.words.size(); ++i) {
    const Word& w = level.words[i];
    if (!seen.insert(w.text).second) problems.push_back("the word " + w.text + " is on the board twice");
    std::u32string t = engine::Utf8ToU32(w.text);
    int dir = static_cast<int>(w.wordPosition.direction);
    if (dir != 0 && dir != 1)
      problems.push_back("the word " + w.text + " has the direction " + std::to_string(dir));
    if (t.empty()) problems.push_back("a word without text");
    // A word that is not horizontal is laid down the y axis, even one whose direction was just
    // reported, so the later checks still see its letters.
    bool h = w.wordPosition.direction == Direction::horizontal;
    for (size_t k = 0; k < t.size(); ++k) {
      std::pair<int, int> c{w.wordPosition.x + (h ? static_cast<int>(k) : 0),
                            w.wordPosition.y + (h ? 0 : static_cast<int>(k))};
      // emplace never overwrites, so the first word laid fixes the letter and later ones are
      // compared with it. "кот" across from (0, 0) and "тон" down from (2, 0) both put т at (2, 0)
      // and agree.
      auto [it, fresh] = cells.emplace(c, t[k]);
      if (!fresh && it->second != t[k])
        problems.push_back("the words disagree on the letter at (" + std::to_string(c.first) + ", " +
                           std::to_string(c.second) + ")");
      owners[c].push_back(static_cast<int>(i));
    }
  }
  // Every run of two or more letters along a row or a column must be one of the board's words.
  std::set<std::tuple<int, int, int, int>> starts;  // x, y, direction, length
  // Place, direction and length identify a run. Letters need no second comparison, because the
  // cells were filled from these same words.
  for (const Word& w : level.words)
    starts.insert({w.wordPosition.x, w.wordPosition.y, static_cast<int>(w.wordPosition.direction),
                   static_cast<int>(engine::Utf8Length(w.text))});
  auto filled = [&](int x, int y) { return cells.count({x, y}) > 0; };
  for (const auto& [c, letter] : cells) {
    for (int dir = 0; dir < 2; ++dir) {
      int dx = dir == 0 ? 1 : 0, dy = dir == 1 ? 1 : 0;
      // A filled neighbour before the cell means the run was or will be measured from its first
      // cell, so a run is tested once per direction.
      if (filled(c.first - dx, c.second - dy)) continue;  // not the start of a run
      int len = 0;
      while (filled(c.first + len * dx, c.second + len * dy)) ++len;
      // Single letters are skipped, since the letters of a word across are mostly runs of one
      // downwards. If "кот" across from (0, 0) touches a letter of another word at (3, 0), the run
      // has length 4, matches no start and is reported.
      if (len >= 2 && !starts.count({c.first, c.second, dir, len}))
        problems.push_back("letters at (" + std::to_string(c.first) + ", " + std::to_string(c.second) +
                           ") form a run that is no board word");
    }
  }
  // One connected board: the words linked by their shared cells.
  if (!level.words.empty()) {
    // Union-find over word indexes: a word starts as its own root, and words in one connected
    // group end with the same root.
    std::vector<int> parent(level.words.size());
    for (size_t i = 0; i < parent.size(); ++i) parent[i] = static_cast<int>(i);
    // Finds the root and shortens the path on the way by pointing nodes at their grandparents.
    auto find = [&](int a) {
      while (parent[a] != a) a = parent[a] = parent[parent[a]];
      return a;
    };
    // Words are joined through a shared cell. Lying side by side without sharing one does not
    // connect them.
    for (const auto& [c, ws] : owners)
      for (size_t k = 1; k < ws.size(); ++k) parent[find(ws[k])] = find(ws[0]);
    int root = find(0);
    for (size_t i = 1; i < parent.size(); ++i)
      if (find(static_cast<int>(i)) != root) {
        problems.push_back("the word " + level.words[i].text + " is not connected to the board");
        // One report is enough to show that the board falls apart.
        break;
      }
  }
  return problems;
}

LevelCheckReport CheckLevels(const TextAsset& levels, const TextAsset& dict, const TextAsset& excludeDict,
                             const LevelCheckOptions& options) {
  LevelCheckReport report;
  RusCrosswordCheck dictCheck;
  dictCheck.SetupDict(dict);
  // SetupDict folds ё to е, so a board word spelled with ё finds no match here.
  std::unordered_set<std::string> known(dictCheck.dict.begin(), dictCheck.dict.end());
  std::unordered_set<std::string> excluded;
  for (const std::string& line : engine::SplitAny(excludeDict.text, "\n", engine::SplitOptions::removeEmpty))
    excluded.insert(engine::Trim(engine::ToLowerUtf8(line)));

  std::string previousBase;
  for (const NumberedLine& line : NumberedPieces(levels.text, "\r\n")) {
    std::string where = levels.At(line.number);
    std::string text = engine::Trim(line.text);
    if (text.empty()) continue;
    std::string why;
    std::optional<PlayerWordsData> level = ParseLevel(text, &why);
    if (!level) {
      // The record is not counted as a level and previousBase stays, so the next good record is
      // compared with the last good one.
      report.problems.push_back(where + "not a level record (" + why + ")");
      continue;
    }
    // Counted before the early-level test, so the first level is number 1 and easyLevels = 3
    // covers levels 1 to 3.
    ++report.levels;
    for (const std::string& p : CheckBoard(*level)) report.problems.push_back(where + p);
    size_t maxLen = 0;
    for (const Word& w : level->words) {
      std::u32string t = engine::Utf8ToU32(w.text);
      maxLen = std::max(maxLen, t.size());
      if (static_cast<int>(t.size()) < options.minWordLength)
        report.problems.push_back(where + "the word " + w.text + " is shorter than " +
                                  std::to_string(options.minWordLength) + " letters");
      // An empty alphabet turns this check off. Letters are compared as code points with their
      // case.
      if (!options.alphabet.empty() && !std::all_of(t.begin(), t.end(), [&](char32_t c) {
            return options.alphabet.find(c) != std::u32string::npos;
          }))
        report.problems.push_back(where + "the word " + w.text + " has a letter outside the alphabet");
      if (!known.count(w.text))
        report.problems.push_back(where + "the word " + w.text + " is not in the dictionary");
      // Both sides are lower-cased, so the case of either file does not hide an excluded word.
      if (excluded.count(engine::ToLowerUtf8(w.text)))
        report.problems.push_back(where + "the word " + w.text + " is on the exclusion list");
    }
    std::string base = level->words.empty() ? std::string() : level->words.front().text;
    if (!base.empty() && base == previousBase)
      report.problems.push_back(where + "the same base word " + base + " as the level before");
    // A board without words stores an empty base, and the test above ignores empty bases.
    previousBase = base;
    // Either limit is enough: with the defaults, four words are allowed, but one of six letters
    // among them is reported.
    if (report.levels <= options.easyLevels &&
        (static_cast<int>(level->words.size()) > options.easyMaxWords ||
         static_cast<int>(maxLen) > options.easyMaxLength))
      report.problems.push_back(where + "an early level larger than " + std::to_string(options.easyMaxWords) +
                                " words of at most " + std::to_string(options.easyMaxLength) + " letters");
  }
  if (report.levels < options.minLevels)
    report.problems.push_back(levels.name + ": " + std::to_string(report.levels) + " levels, fewer than " +
                              std::to_string(options.minLevels));
  return report;
}

}  // namespace tg::tools
