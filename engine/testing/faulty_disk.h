// A disk that refuses writes as a player's does, for tests of the preference store.
//
// While an instance lives it is SQLite's default file system, wrapping the one before it: permission
// bits count for every user, root included (root otherwise writes through a read-only file or folder,
// and tests often run as root), and the disk can be made full. One instance at a time.
#pragma once

#include <sqlite3.h>

namespace engine::testing {

class FaultyDisk {
 public:
  FaultyDisk();
  ~FaultyDisk();
  FaultyDisk(const FaultyDisk&) = delete;
  FaultyDisk& operator=(const FaultyDisk&) = delete;

  // Full: every write to a file fails with SQLITE_FULL, as on a disk with no space left.
  void SetFull(bool full) { full_ = full; }
  bool full() const { return full_; }

  struct File;  // an open file: ours, then the wrapped one

 private:
  static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDir);
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
  static FaultyDisk& Of(sqlite3_vfs* vfs) { return *static_cast<FaultyDisk*>(vfs->pAppData); }

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  bool full_ = false;
};

}  // namespace engine::testing
