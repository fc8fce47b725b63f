// Runs the game headless on a fresh data folder with a script, as a player would play, and reads the
// shipped level records the scripts play.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_language.h"
#include "crossword/anagram_loader.h"
#include "crossword/level_record.h"
#include "engine/testing/world.h"

namespace tg::testing {

struct Language {
  const char* flag;    // --lang
  const char* folder;  // under assets/
  GameLanguage game;
};
inline void PrintTo(const Language& lang, std::ostream* out) {
  *out << lang.flag;
}
inline const Language kLanguages[] = {{"ru", "words_rus", GameLanguage::Russian},
                                      {"en", "words_american", GameLanguage::English}};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

inline std::filesystem::path Assets(const Language& lang) {
  return std::filesystem::path(TG_SOURCE_DIR) / "assets" / lang.folder;
}

// The record the game plays as level `number`: the loader's own mapping over the shipped file.
inline PlayerWordsData LevelRecord(const Language& lang, int number) {
  std::vector<std::string> lines = Lines(ReadFile(Assets(lang) / "crosswords.txt"));
  std::vector<std::string_view> views(lines.begin(), lines.end());
  int index = AnagramLoader::LevelToLineIndex(number, static_cast<int>(lines.size()),
                                              AnagramLoader::FindRepeatPoint(views));
  std::optional<PlayerWordsData> record = ParseLevel(lines.at(index));
  EXPECT_TRUE(record) << lines.at(index);
  return record.value_or(PlayerWordsData{});
}

// The way into the first level after the start-up: Play pressed in the main menu, the scene up and the
// tutorial's first showing (which blocks the board) over.
inline const std::string kIntoLevel =
    "wait-scene AquariumScene\n"
    "tap PlayButton\n"
    "wait-scene GameScene\n"
    "wait-object ButtonShuffle\n"
    "wait-shown Hand\n"
    "wait-hidden Hand\n";
// The same on a fresh install, which asks for the privacy consent first.
inline const std::string kIntoFirstLevel = "wait-object AcceptButton\ntap AcceptButton\n" + kIntoLevel;

// A data folder of its own per test, and runs of the game binary on it.
class GameRun : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-crossword-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs the script (whole) against the data folder with a fixed seed; the exit status, with the output
  // in output_.
  int Run(const std::string& script) {
    const std::filesystem::path file = dir_ / "play.script";
    std::ofstream(file) << script;
    const std::filesystem::path out = dir_ / "output.txt";
    std::string cmd = "'" TG_BINARY_DIR "/tideglass' --headless --seed 1 --data-dir '" + dataDir().string() +
                      "' --lang " + GetParam().flag + " --script '" + file.string() + "' >'" + out.string() +
                      "' 2>&1";
    int status = std::system(cmd.c_str());
    output_ = ReadFile(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::filesystem::path dataDir() const { return dir_ / "data"; }
  // A context over what the runs stored, to read it with the game's own readers.
  std::unique_ptr<engine::testing::World> OpenData() const {
    engine::testing::World::Options options;
    options.dataDir = dataDir().string();
    options.inMemoryPrefs = false;
    return std::make_unique<engine::testing::World>(options);
  }

  std::filesystem::path dir_;
  std::string output_;
};

}  // namespace tg::testing
