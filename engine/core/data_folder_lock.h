// One run per data folder: a lock on <data folder>/tideglass.lock, held for the life of the engine
// context that takes it (the game does, at start; tests and tools do not). A second run on the same
// folder finds it busy and must leave the folder's files alone, or the last writer would win.
#pragma once

#include <string>

namespace engine {

class Engine;

class DataFolderLock {
 public:
  enum class Status {
    held,         // this run owns the folder
    busy,         // another run holds it
    unavailable,  // no lock file can be made (a read-only folder): the folder is used without one
  };

  // Takes the lock at once, without waiting.
  explicit DataFolderLock(Engine& engine);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status status() const { return status_; }
  const std::string& path() const { return path_; }
  // The process id that the holder wrote in the lock file; 0 when unknown.
  long holder() const { return holder_; }
  // Why the lock is unavailable.
  const std::string& why() const { return why_; }

 private:
  Status status_ = Status::unavailable;
  std::string path_;
  std::string why_;
  long holder_ = 0;
  int fd_ = -1;
};

}  // namespace engine
