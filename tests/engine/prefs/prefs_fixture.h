// A data folder that worlds come and go on, like runs of the game, for the tests of the preference store.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "engine/testing/world.h"

namespace engine {
inline void PrintTo(PrefsState state, std::ostream* out) {
  *out << ToString(state);
}
}  // namespace engine

namespace engine::testing {

namespace fs = std::filesystem;

// One data folder for the whole test; worlds come and go on it like runs of the game.
struct PrefsFixture {
  fs::path dir;
  std::unique_ptr<engine::testing::World> world;

  PrefsFixture() {
    std::string pattern = (fs::temp_directory_path() / "tg-prefs-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~PrefsFixture() {
    world.reset();
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);  // a test may have taken it
    fs::remove_all(dir, ec);
  }
  void Run(bool onDisk) {
    world.reset();
    engine::testing::World::Options o;
    o.dataDir = dir.string();
    o.inMemoryPrefs = !onDisk;
    world = std::make_unique<engine::testing::World>(o);
  }
  fs::path db() const { return dir / "prefs.sqlite3"; }
  std::vector<fs::path> MovedAside() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir)) {
      std::string name = e.path().filename().string();
      if (name.starts_with("prefs.sqlite3.corrupt-") && !name.ends_with("-wal")) out.push_back(e.path());
    }
    return out;
  }
};

inline std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline PrefsService& Prefs() {
  return Engine::Current().Service<PrefsService>();
}

}  // namespace engine::testing
