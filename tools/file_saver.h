// Writer of every tool output file. Files go to one folder ("SavedTXT" under the data folder unless the
// caller points it elsewhere); each write goes to a temporary file that is then renamed, so a failed or
// interrupted run never leaves a half-written output behind.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tg::tools {

class FileSaver {
 public:
  static constexpr const char* kFolderName = "SavedTXT";

  // Replaces the file `name` (a plain file name) with `s` (UTF-8, no byte-order mark). False when it
  // cannot be written or the name is not plain.
  static bool Save(const std::string& name, std::string_view s);
  // Appends `s` after the file's text and one "\r"; writes `s` alone when there is no file yet.
  static bool SaveAppend(const std::string& name, std::string_view s);

  // The output folder: the override when set, else the data folder's SavedTXT.
  static std::string Folder();
  static void SetFolder(std::string folder);
  // The override alone (empty when none is set).
  static const std::string& FolderSetting();
  static std::string PathOf(const std::string& name);
};

// A name with no folder in it: not empty, not "." or "..", no "/" or "\\". Output names must be plain, so
// that no name writes outside the output folder.
bool IsPlainFileName(std::string_view name);

// Whole file as text; none when it cannot be read. The caller reports the failure with the path.
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes through a temporary file in the same folder and renames it over `path`.
bool WriteTextFileAtomic(const std::string& path, std::string_view text);

}  // namespace tg::tools
