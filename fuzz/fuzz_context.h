// One engine context for a fuzz target's whole run: in-memory preferences, no log file, nothing on
// stderr, and a data folder of its own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/engine.h"

namespace tg::fuzz {

inline engine::Engine& Context() {
  static std::unique_ptr<engine::Engine> engine = [] {
    engine::EngineConfig config;
    config.inMemoryPrefs = true;
    config.logToFile = false;
    config.logToStderr = false;
    config.headless = true;
    std::string dir = std::filesystem::temp_directory_path() / ("tg-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    config.dataDir = dir;
    return std::make_unique<engine::Engine>(std::move(config));
  }();
  return *engine;
}

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace tg::fuzz
