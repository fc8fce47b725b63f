// The options of one tideglass-tools run, and the input helpers every sub-command shares.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/text_util.h"

namespace tg::tools {

class ToolOptions {
 public:
  // `flags` take no value; the values of `outputNames` name files inside the output folder.
  ToolOptions(std::set<std::string> flags, std::set<std::string> outputNames)
      : flagNames_(std::move(flags)), outputNames_(std::move(outputNames)) {}

  std::map<std::string, std::vector<std::string>> values;
  std::set<std::string> flags;
  std::string error;

  bool Parse(const std::vector<std::string>& args);
  bool Has(const std::string& n) const { return values.count(n) > 0 || flags.count(n) > 0; }
  std::string Get(const std::string& n, const std::string& def = "") const;
  std::vector<std::string> All(const std::string& n) const;
  int Int(const std::string& n, int def) const;
  // Every value of a repeated option, each an integer.
  std::vector<int> Ints(const std::string& n) const;
  float Float(const std::string& n, float def) const;

 private:
  std::set<std::string> flagNames_;
  std::set<std::string> outputNames_;
};

// A bad argument or an unreadable input: the run stops with exit code 2.
struct InputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file named by option `name`; throws InputError when it is required and missing, or unreadable.
TextAsset Asset(const ToolOptions& o, const std::string& name, bool required = true);
// Every file named by a repeated option, joined with "\n".
TextAsset Joined(const ToolOptions& o, const std::string& name);
inline int Result(bool ok) {
  return ok ? 0 : 1;
}

using ToolCommand = std::function<int(const ToolOptions&)>;
// Sub-command name -> its run and its usage line.
using ToolCommandTable = std::map<std::string, std::pair<ToolCommand, const char*>>;

}  // namespace tg::tools
