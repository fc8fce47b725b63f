// Untyped JSON: a document model that keeps member order, for data that has no record type (backend
// payloads and replies, developer dumps). Parsing reports failure instead of throwing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// Nothing for invalid text; `error` (if given) receives the parser's message.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
// Compact text; invalid UTF-8 in strings is written as U+FFFD, non-finite numbers as null.
std::string DumpCompact(const Json& value);

}  // namespace engine
