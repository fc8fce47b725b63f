/*
 * Runs the log writer on a temporary data folder and reads back the files it leaves. Each start of
 * a World moves the former log to a single older file, and a log that reaches its size limit rolls
 * over the same way while running. Run starts such a World and logs one line, so a test plays
 * several launches by calling it repeatedly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/testing/world.h"

namespace fs = std::filesystem;

namespace {

// A data folder that runs come and go on, each writing its log file.
struct LogFiles : ::testing::Test {
  fs::path dir;
  std::unique_ptr<engine::testing::World> world;

  LogFiles() {
    // mkdtemp writes the unique name over the six X in place, so it needs a buffer that can be
    // changed.
    std::string pattern = (fs::temp_directory_path() / "tg-log-XXXXXX").string();
    dir = mkdtemp(pattern.data());
  }
  ~LogFiles() override {
    // The World goes first, so the log is no longer in use when its folder is deleted.
    world.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  void Run(const std::string& line) {
    // Without this reset the assignment below would build the new World while the old one still
    // lived.
    world.reset();
    engine::testing::World::Options o;
    o.dataDir = dir.string();
    o.logToFile = true;
    world = std::make_unique<engine::testing::World>(o);
    engine::Log::Info(line);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir / "logs" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(LogFiles, ThePreviousRunsLogIsKeptBesideTheNewOne) {
  Run("first run");
  engine::Log::Info("its last line before the kill");
  EXPECT_NE(Read("tideglass.log").find("its last line before the kill"), std::string::npos)
      << "written through at once, so that a crash keeps it";
  Run("second run");
  EXPECT_EQ(Read("tideglass.log"), "[Log] second run\n");
  EXPECT_EQ(Read("tideglass.log.1"), "[Log] first run\n[Log] its last line before the kill\n");
  Run("third run");
  EXPECT_EQ(Read("tideglass.log.1"), "[Log] second run\n") << "one older file, no more";
  EXPECT_FALSE(fs::exists(dir / "logs" / "tideglass.log.2"));
}

TEST_F(LogFiles, ALogThatReachesTheLimitRollsOverKeepingOneOlderFile) {
  Run("start");
  const std::string line(199, 'x');  // 206 bytes with its level and end of line
  // Two full files and 1000 lines more force at least two rollovers, so the file with "start" is
  // replaced and the current one holds about 1000 lines.
  const size_t lines = 2 * engine::Log::kFileLimit / 206 + 1000;
  for (size_t i = 0; i < lines; ++i) engine::Log::Info(line + (i + 1 == lines ? "!" : ""));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir / "logs")) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"tideglass.log", "tideglass.log.1"}));
  for (const char* name : {"tideglass.log", "tideglass.log.1"}) {
    EXPECT_LE(fs::file_size(dir / "logs" / name), engine::Log::kFileLimit + 206) << name;
    EXPECT_GE(fs::file_size(dir / "logs" / name), 206u * 900) << name;
  }
  const std::string current = Read("tideglass.log");
  EXPECT_TRUE(current.ends_with("x!\n")) << "the newest line is in the current file";
  EXPECT_EQ(current.find("start"), std::string::npos);
  EXPECT_EQ(Read("tideglass.log.1").find("start"), std::string::npos) << "the oldest lines went";
}

}  // namespace
