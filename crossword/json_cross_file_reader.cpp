#include "crossword/json_cross_file_reader.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/text/strings.h"

namespace tg {

std::optional<std::string> JsonCrossFileReader::GetJsonById(int id) const {
  // Split at "\n" as well as "\r": a file saved with plain line feeds would otherwise be one entry.
  std::vector<std::string> entries = engine::SplitLines(jsonFile);
  if (id < 0 || static_cast<size_t>(id) >= entries.size()) {
    engine::Log::Error(engine::Format("JsonCrossFileReader: no level {0}, the source holds {1}", id,
                                      static_cast<int>(entries.size())));
    return std::nullopt;
  }
  return std::move(entries[static_cast<size_t>(id)]);
}

}  // namespace tg
