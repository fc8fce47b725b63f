// Reading the members of a request or a call's payload: each refuses a missing or malformed member with an
// InvalidArgument that names it, so every function checks its input the same way.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace tg::server {

// Throws the refusal (a `Refusal`, server/backend.h) that the client receives.
[[noreturn]] void Deny(const char* code, std::string message);

// Non-empty, at most `maxSize` bytes of ASCII letters, digits and the characters of `extra`.
bool Matches(const std::string& s, size_t maxSize, const char* extra);

const nlohmann::json* Member(const nlohmann::json& object, const char* key);
std::string Text(const nlohmann::json& object, const char* key, size_t maxSize, bool required = true);
std::string Id(const nlohmann::json& object, const char* key);
int64_t Integer(const nlohmann::json& object, const char* key, int64_t low, int64_t high);

}  // namespace tg::server
