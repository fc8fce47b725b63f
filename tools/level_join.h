// Joins level files into one level file: records in file order, each id set to its line index, and a
// level whose base word (its first, longest word) equals the previous level's moved back behind the
// next level that differs, so that no base word comes twice in a row.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/level_file_tools.h"

namespace tg::tools {

// The joined text, one record a line; none when a record does not parse (reported with file and line).
std::optional<std::string> JoinLevels(const std::vector<TextAsset>& files);

}  // namespace tg::tools
