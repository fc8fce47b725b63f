/*
 * Turns an argument list into named values and flags, then hands them out as text, numbers or
 * loaded files. Parse has to run first, since the getters read only what it stored. A syntax
 * mistake ends Parse with false and a message in `error`, while a value of the wrong type surfaces
 * later as an InputError, when a getter converts it.
 */
#include "tools/tool_options.h"

#include "tools/file_saver.h"

namespace tg::tools {

bool ToolOptions::Parse(const std::vector<std::string>& args) {
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      error = "unexpected argument: " + a;
      return false;
    }
    std::string name = a.substr(2);
    if (flagNames_.count(name)) {
      flags.insert(name);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = "the option --" + name + " needs a value";
      return false;
    }
    // Advancing `i` consumes the value, so text starting with "--" is accepted in this position.
    // Repeats pile up: --n 5 --n 7 stores {5, 7}, from which Get returns 7 and All returns both.
    values[name].push_back(args[++i]);
    if (outputNames_.count(name) && !IsPlainFileName(values[name].back())) {
      error = "--" + name + " names a file inside the output folder (no folders, no \"..\"), not " +
              values[name].back();
      return false;
    }
  }
  return true;
}

std::string ToolOptions::Get(const std::string& n, const std::string& def) const {
  auto it = values.find(n);
  return it == values.end() ? def : it->second.back();
}

std::vector<std::string> ToolOptions::All(const std::string& n) const {
  auto it = values.find(n);
  return it == values.end() ? std::vector<std::string>{} : it->second;
}

namespace {
int ToInt(const std::string& n, const std::string& value) {
  try {
    size_t used = 0;
    int v = std::stoi(value, &used);
    // std::stoi stops at the first character it can't use, so "12x" gives 12 with `used` at 2 of 3
    // and falls through to the throw below.
    if (used == value.size()) return v;
  } catch (...) {
  }
  throw InputError("--" + n + " needs an integer, not " + value);
}
}  // namespace

int ToolOptions::Int(const std::string& n, int def) const {
  return values.count(n) ? ToInt(n, Get(n)) : def;
}

std::vector<int> ToolOptions::Ints(const std::string& n) const {
  std::vector<int> out;
  for (const std::string& v : All(n)) out.push_back(ToInt(n, v));
  return out;
}

float ToolOptions::Float(const std::string& n, float def) const {
  if (!values.count(n)) return def;
  try {
    return std::stof(Get(n));
  } catch (...) {
    throw InputError("--" + n + " needs a number, not " + Get(n));
  }
}

TextAsset Asset(const ToolOptions& o, const std::string& name, bool required) {
  std::string path = o.Get(name);
  if (path.empty()) {
    if (required) throw InputError("the option --" + name + " (a file) is required");
    return {};
  }
  std::optional<std::string> text = ReadTextFile(path);
  if (!text) throw InputError("cannot read " + path);
  return {path, std::move(*text)};
}

TextAsset Joined(const ToolOptions& o, const std::string& name) {
  TextAsset all{name, ""};
  for (const std::string& path : o.All(name)) {
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) throw InputError("cannot read " + path);
    all.name = path;
    // The added newline keeps the last line of one file from running into the first line of the
    // next.
    all.text += *text + "\n";
  }
  return all;
}

}  // namespace tg::tools
