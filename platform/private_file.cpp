/*
 * Writes a document beside its target and swaps it in by rename; reading treats an absent and a
 * malformed file alike as nothing.
 */
#include "platform/private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace platform {

bool WritePrivateJson(const std::string& path, const engine::Json& doc) {
  std::string tmp = path + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  std::string text = engine::DumpCompact(doc);
  // A short write counts as failure, and fsync puts the bytes on disk before the rename makes them
  // the current document.
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
  ::close(fd);
  return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

std::optional<engine::Json> ReadPrivateJson(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  auto doc = engine::ParseJson(text.str());
  if (!doc || !doc->is_object()) {
    engine::Log::Error(path + " cannot be read; the player signs in anew");
    return std::nullopt;
  }
  return doc;
}

}  // namespace platform
