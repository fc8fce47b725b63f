// The developer level source: one raw level record of a text asset by its position, for the crossword's
// debug mode.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace tg {

class JsonCrossFileReader final : public engine::Component {
 public:
  std::string jsonFile;  // level records, one a line
  int readId = 0;

  // Entry `id` (from 0) of the non-empty lines of jsonFile; none (and an error log) outside them.
  std::optional<std::string> GetJsonById(int id) const;
  std::optional<std::string> GetJson() const { return GetJsonById(readId); }
};

}  // namespace tg
