// The command line of tideglass-tools: one sub-command per tool, its editor fields as options and its
// text assets as file paths. Outputs go to FileSaver's folder (--out DIR overrides it).
#pragma once

#include <string>
#include <vector>

namespace tg::tools {

// Runs one sub-command (args[0]) with its options; returns the process exit code.
int RunToolCommand(const std::vector<std::string>& args);
std::string ToolUsage();

}  // namespace tg::tools
