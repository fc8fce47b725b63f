// A fresh engine context per test (seeded generator, captured log) whose data folder takes the tools'
// SavedTXT output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/testing/world.h"
#include "tools/file_saver.h"
#include "tools/level_file_tools.h"

namespace tg::tools::testing {

class ToolsTest : public ::testing::Test {
 protected:
  engine::testing::World world;

  std::string OutPath(const std::string& name) const { return FileSaver::PathOf(name); }
  std::optional<std::string> Out(const std::string& name) const { return ReadTextFile(OutPath(name)); }
  bool OutExists(const std::string& name) const { return std::filesystem::exists(OutPath(name)); }
  static TextAsset Asset(std::string text, std::string name = "input.txt") {
    return {std::move(name), std::move(text)};
  }
  // Writes an input file into the data folder and returns its path.
  std::string InputFile(const std::string& name, const std::string& text) const {
    std::string path = world.dataDir() + "/" + name;
    WriteTextFileAtomic(path, text);
    return path;
  }
};

inline std::string SourcePath(const std::string& relative) {
  return std::string(TG_SOURCE_DIR) + "/" + relative;
}

}  // namespace tg::tools::testing
