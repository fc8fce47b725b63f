// An assets folder of the test's own for the crossword data tests, and level lines to fill it with.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

#include "crossword/level_record.h"
#include "engine/testing/world.h"

namespace tg::testing {

struct AssetsFolder {
  std::filesystem::path dir;
  AssetsFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tg-cross-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~AssetsFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  AssetsFolder(const AssetsFolder&) = delete;
  AssetsFolder& operator=(const AssetsFolder&) = delete;

  void Write(const std::string& relative, const std::string& content) const {
    std::filesystem::create_directories((dir / relative).parent_path());
    std::ofstream(dir / relative, std::ios::binary) << content;
  }
  engine::testing::World::Options Options() const {
    engine::testing::World::Options o;
    o.assetsDir = dir.string();
    return o;
  }
};

// A level line with id `id` and these words (Cyrillic, so that a byte count reads "дом" as six).
inline std::string LevelLine(const std::string& id, std::initializer_list<const char*> words) {
  PlayerWordsData level;
  level.id = id;
  int y = 0;
  for (const char* w : words) level.words.emplace_back(w, 0, y++, Direction::horizontal);
  return ToJson(level);
}

}  // namespace tg::testing
