// The few cryptographic pieces the backend needs, on OpenSSL's libcrypto.
#pragma once

#include <string>
#include <string_view>

namespace tg::server {

// `bytes` random bytes from the system's generator, as lower-case hex.
std::string RandomHex(size_t bytes);
// A random id of `length` letters and digits (account ids).
std::string RandomId(size_t length);
std::string Sha256Hex(std::string_view text);
std::string HmacSha256Hex(std::string_view key, std::string_view text);
// A slow salted hash for passwords.
std::string PasswordHash(std::string_view password, std::string_view saltHex);
// Compares in time that does not depend on where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace tg::server
