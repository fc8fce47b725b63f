/*
 * Resolves the output folder, checks the name, and writes the text through a temporary file that
 * replaces the target by rename. Save and SaveAppend share that path and differ only in whether
 * the old text is put in front. The folder override is process-wide state, so SetFolder affects
 * the saves that come after it.
 */
#include "tools/file_saver.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace tg::tools {
namespace fs = std::filesystem;

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

// Tries the running engine first, then XDG_DATA_HOME, then HOME, and last the current directory. A
// variable that is set but empty counts as unset.
std::string DefaultDataDir() {
  if (engine::Engine* e = engine::Engine::Find()) return e->dataDir();
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/tideglass";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/tideglass";
  return ".";
}
}  // namespace

std::string FileSaver::Folder() {
  if (!FolderOverride().empty()) return FolderOverride();
  return (fs::path(DefaultDataDir()) / kFolderName).string();
}

void FileSaver::SetFolder(std::string folder) {
  FolderOverride() = std::move(folder);
}

const std::string& FileSaver::FolderSetting() {
  return FolderOverride();
}

std::string FileSaver::PathOf(const std::string& name) {
  return (fs::path(Folder()) / name).string();
}

bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

namespace {
// True means refused, so callers return at once; the error is already logged here.
bool RefusedName(const std::string& name) {
  if (IsPlainFileName(name)) return false;
  engine::Log::Error("not a file name inside the output folder: " + name);
  return true;
}
}  // namespace

bool FileSaver::Save(const std::string& name, std::string_view s) {
  if (RefusedName(name)) return false;
  std::error_code ec;
  // The error code is not examined: if the folder is missing, the write below fails and reports
  // it.
  fs::create_directories(Folder(), ec);
  std::string path = PathOf(name);
  engine::Log::Info("Saving to: " + path);
  if (!WriteTextFileAtomic(path, s)) {
    engine::Log::Error("cannot write " + path);
    return false;
  }
  engine::Log::Info("Saved to " + path);
  return true;
}

// Reads the old text and rewrites the whole file, so appending is as atomic as replacing. Saving
// "a" and then "b" gives "a\rb".
bool FileSaver::SaveAppend(const std::string& name, std::string_view s) {
  if (RefusedName(name)) return false;
  std::error_code ec;
  fs::create_directories(Folder(), ec);
  std::string path = PathOf(name);
  std::string text;
  if (fs::exists(path, ec)) {
    std::optional<std::string> old = ReadTextFile(path);
    if (!old) {
      engine::Log::Error("cannot read " + path);
      // Giving up here keeps the existing file; going on would replace it with `s` alone.
      return false;
    }
    text = std::move(*old);
    text += '\r';
  }
  text.append(s);
  if (!WriteTextFileAtomic(path, text)) {
    engine::Log::Error("cannot write " + path);
    return false;
  }
  engine::Log::Info("Saved to " + path);
  return true;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // Drops a UTF-8 byte-order mark, which would otherwise stick to the first word.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  return text;
}

bool WriteTextFileAtomic(const std::string& path, std::string_view text) {
  fs::path target(path);
  fs::path tmp = target;
  // The process id keeps two running tools from sharing one temporary file.
  tmp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // Checked after the flush, so a write error such as a full disk shows up before the rename and
    // the old target stays intact.
    if (!out) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace tg::tools
