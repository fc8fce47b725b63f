// MD5 (RFC 1321), for the signatures of outside services that ask for it. It is no protection by itself:
// what a signature proves comes from the secret that the hashed text carries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::array<uint8_t, 16> Md5(std::string_view bytes);
// The digest as 32 hexadecimal digits, upper-case unless `lowerCase`.
std::string Md5Hex(std::string_view bytes, bool lowerCase = false);

}  // namespace engine
