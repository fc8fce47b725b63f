// The game executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tg {

struct AppOptions {
  bool headless = false;
  std::string dataDir;            // empty: the engine's default (XDG)
  std::string language;           // empty: the desktop's own (from the locale)
  std::optional<double> seconds;  // quit after this much game time
  std::optional<int> frames;      // quit after this many frames
  std::optional<int> seed;
  std::string screenshot;  // a PNG of the last frame
  std::string script;
  bool demo = false;       // the engine's demo scene instead of the game
  bool frameClock = false;  // the wall clock moves with the frames' unscaled time
  bool help = false;
};

// Nothing, with the reason in `error`, for an unknown option or a bad value.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
// The device language as the desktop reports it: the locale's two-letter code, "en" when there is none.
std::string DesktopLanguage();

}  // namespace tg
