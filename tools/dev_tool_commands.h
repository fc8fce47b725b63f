// The developers' sub-commands of tideglass-tools: the older generator, the level and group loaders, and
// the HTML definition extractors. tool_commands.cpp runs them beside its own.
#pragma once

#include <set>
#include <string>

#include "tools/tool_options.h"

namespace tg::tools {

const ToolCommandTable& DevToolCommands();
// The options of these commands that take no value.
const std::set<std::string>& DevToolFlags();

}  // namespace tg::tools
