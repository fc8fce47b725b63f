/*
 * Wraps libcrypto's random generator, SHA-256, HMAC and PBKDF2 so that callers deal in text:
 * digests and random bytes leave as lower-case hex through Hex, ids as letters and digits. No
 * state is kept between calls.
 */
#include "server/crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace tg::server {
namespace {

std::string Hex(const unsigned char* bytes, size_t size) {
  static const char digits[] = "0123456789abcdef";
  std::string out(size * 2, '0');
  for (size_t i = 0; i < size; ++i) {
    // High half first: byte 0xAF gives 'a', then 'f'.
    out[2 * i] = digits[bytes[i] >> 4];
    out[2 * i + 1] = digits[bytes[i] & 15];
  }
  return out;
}

std::vector<unsigned char> RandomBytes(size_t size) {
  std::vector<unsigned char> bytes(size);
  if (RAND_bytes(bytes.data(), static_cast<int>(size)) != 1) throw std::runtime_error("no random bytes");
  return bytes;
}

}  // namespace

std::string RandomHex(size_t bytes) {
  auto raw = RandomBytes(bytes);
  return Hex(raw.data(), raw.size());
}

std::string RandomId(size_t length) {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string out;
  while (out.size() < length) {
    // Bytes of 248 and above are thrown away, so one batch can fall short and the outer loop draws
    // another.
    for (unsigned char b : RandomBytes(length)) {
      if (b < 248 && out.size() < length) out += alphabet[b % 62];  // 248 = 4 * 62: no bias
    }
  }
  return out;
}

std::string Sha256Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr);
  return Hex(digest, size);
}

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
       reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &size);
  return Hex(digest, size);
}

std::string PasswordHash(std::string_view password, std::string_view saltHex) {
  unsigned char out[32];
  // The salt goes in as its hex text, not decoded; that, the 20000 rounds and the output size must
  // stay, or hashes made earlier stop matching.
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                    20000, EVP_sha256(), sizeof out, out);
  return Hex(out, sizeof out);
}

bool SameSecret(std::string_view a, std::string_view b) {
  // CRYPTO_memcmp reads a.size() bytes of both texts, so unequal lengths must be turned away
  // first.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace tg::server
