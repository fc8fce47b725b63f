/*
 * Turns the command line into an AppOptions and works out the device language from the
 * environment. ParseOptions walks the arguments once, left to right, and stops at the first bad
 * one with the reason in `error`, so a caller gets either a complete set of options or none. A
 * repeated option keeps its last value. Usage is written by hand, so a new option goes both there
 * and into the chain of comparisons.
 */
#include "app/app_options.h"

#include <cctype>
#include <cstdlib>

#include "app/script_driver.h"

namespace tg {

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the current one and moves `i` onto it, so the loop does not read it
    // as an option: after `--lang ru` the next pass starts beyond `ru`. Even an argument that
    // begins with dashes is taken as the value.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      // An empty value would quietly mean the default (the home folder, no script).
      if (out.empty()) error = a + " needs a value, not an empty one";
      return !out.empty();
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--demo") {
      o.demo = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frame-clock") {
      o.frameClock = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(v)) return std::nullopt;
      if (v != "ru" && v != "en") {
        error = "--lang takes ru or en, not '" + v + "'";
        return std::nullopt;
      }
      o.language = v;
    } else if (a == "--seconds") {
      if (!value(v)) return std::nullopt;
      auto s = ParseNumber(v);
      if (!s || *s <= 0) {
        error = "--seconds takes a positive number, not '" + v + "'";
        return std::nullopt;
      }
      o.seconds = *s;
    } else if (a == "--frames" || a == "--seed") {
      if (!value(v)) return std::nullopt;
      auto n = ParseNumber(v);
      bool frames = a == "--frames";
      // The trip through int drops a fraction, so 2.5 comes back as 2 and is refused while 3
      // passes. Only --frames has a lower bound: 0 is refused there but accepted as a seed.
      if (!n || *n != static_cast<double>(static_cast<int>(*n)) || (frames && *n < 1)) {
        error = a + " takes " + (frames ? "a positive whole number" : "a whole number") + ", not '" + v + "'";
        return std::nullopt;
      }
      (frames ? o.frames : o.seed) = static_cast<int>(*n);
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  return o;
}

std::string Usage() {
  return "usage: tideglass [options]\n"
         "  --headless          no window and no sound; fixed 1/60 s frames as fast as they go\n"
         "  --demo              show the engine's demo scene instead of the game\n"
         "  --data-dir DIR      preferences, logs and saved files (default: $XDG_DATA_HOME/tideglass)\n"
         "  --lang ru|en        the device language the game sees\n"
         "  --seconds S         quit after S seconds of game time\n"
         "  --frames N          quit after N frames\n"
         "  --seed N            seed of the random generator\n"
         "  --frame-clock       the wall clock (timers, dates) starts at the real time and then moves\n"
         "                      with the frames, so a headless script's waits run timers down too\n"
         "  --screenshot PATH   save the last frame as a PNG\n"
         "  --script FILE       run the steps of FILE between frames (see app/script_driver.h); a\n"
         "                      run without --seconds or --frames ends with its script\n"
         "exit codes: 0 done, 1 a script step failed, 2 bad options or script, 3 another run holds the\n"
         "data folder\n";
}

std::string DesktopLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // A variable set to nothing counts as unset, and the next in the list is tried.
    if (!v || !*v) continue;
    std::string code;
    // Reads up to three letters so that a longer code is not cut down to a false two-letter one:
    // `ru_RU.UTF-8` stops at the underscore as `ru`, while `fil_PH` gives `fil` and leads on to
    // the next variable.
    for (const char* p = v; *p && std::isalpha(static_cast<unsigned char>(*p)) && code.size() < 3; ++p)
      code += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (code.size() == 2) return code;
    if (code == "c" || code == "posix") return "en";
  }
  return "en";
}

}  // namespace tg
