/*
 * Screens a document before a record is overlaid: blank text succeeds without a document, while
 * invalid text or a non-object root fails.
 */
#include "engine/json/record.h"

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

namespace engine::json_detail {

namespace {

bool IsBlank(std::string_view text) {
  for (size_t pos = 0; pos < text.size();)
    if (!IsWhiteSpace(DecodeUtf8(text, pos))) return false;
  return true;
}

}  // namespace

JsonResult ParseRecordDocument(std::string_view text, std::optional<Json>& document) {
  // Cleared first, so a reused optional cannot carry an earlier document into a blank or failed
  // read.
  document.reset();
  if (IsBlank(text)) return {};
  std::string error;
  auto parsed = ParseJson(text, &error);
  if (!parsed) return {false, error};
  if (!parsed->is_object()) return {false, "JSON text is not an object: " + std::string(parsed->type_name())};
  document = std::move(parsed);
  return {};
}

}  // namespace engine::json_detail
