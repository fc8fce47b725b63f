/*
 * Puts a layer between SQLite and the default file system so that a full disk and unwritable files
 * or folders can be met on demand. Constructing the object registers a copy of the default VFS
 * with its own open, delete and access calls, and destroying it makes the real one the default
 * again. Each opened file is a small header followed by the wrapped file, and its method table
 * forwards to the latter. Permissions are judged when a file is opened, deleted or queried,
 * whereas fullness is asked of the owning disk at each write.
 */
#include "engine/testing/faulty_disk.h"

#include <sys/stat.h>

#include <string>

namespace engine::testing {

// Our header, then the wrapped file system's own file.
struct FaultyDisk::File {
  // Must stay the first member: SQLite holds a pointer to this base, and the methods cast it back
  // to File.
  sqlite3_file base;
  FaultyDisk* disk;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

namespace {

sqlite3_file* Real(sqlite3_file* f) {
  return reinterpret_cast<FaultyDisk::File*>(f)->real();
}
const sqlite3_io_methods& M(sqlite3_file* f) {
  return *Real(f)->pMethods;
}

// Reads the owner's write bit instead of trying access, so a read-only mode counts even for root.
// A path that cannot be examined is not writable.
bool Writable(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR);
}
// "/tmp/a.db" gives "/tmp", "/a.db" gives "/", and a bare "a.db" gives ".".
std::string FolderOf(const char* name) {
  std::string path(name);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}
bool Exists(const char* name) {
  struct stat st {};
  return stat(name, &st) == 0;
}

// The file methods forward to the wrapped file; only a write can meet a full disk.
int Close(sqlite3_file* f) {
  return M(f).xClose(Real(f));
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 at) {
  return M(f).xRead(Real(f), b, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
  return M(f).xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
  return M(f).xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
  return M(f).xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
  return M(f).xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
  return M(f).xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
  return M(f).xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
  return M(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
  return M(f).xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
  return M(f).xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return M(f).xShmMap ? M(f).xShmMap(Real(f), page, size, extend, out) : SQLITE_IOERR;
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return M(f).xShmLock ? M(f).xShmLock(Real(f), offset, n, flags) : SQLITE_IOERR;
}
void ShmBarrier(sqlite3_file* f) {
  if (M(f).xShmBarrier) M(f).xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
  return M(f).xShmUnmap ? M(f).xShmUnmap(Real(f), deleteFlag) : SQLITE_OK;
}
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
  // A null page with SQLITE_OK tells SQLite that nothing is mapped, and it falls back to xRead.
  if (M(f).iVersion < 3 || !M(f).xFetch) {
    *out = nullptr;
    return SQLITE_OK;
  }
  return M(f).xFetch(Real(f), at, n, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) {
  return M(f).iVersion < 3 || !M(f).xUnfetch ? SQLITE_OK : M(f).xUnfetch(Real(f), at, p);
}
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
  // Refused before the wrapped file is touched, so a failed write leaves no partial data.
  if (reinterpret_cast<FaultyDisk::File*>(f)->disk->full()) return SQLITE_FULL;
  return M(f).xWrite(Real(f), b, n, at);
}

const sqlite3_io_methods kMethods = {3,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     Fetch,
                                     Unfetch};

}  // namespace

int FaultyDisk::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  FaultyDisk& disk = Of(vfs);
  auto* f = reinterpret_cast<File*>(file);
  // SQLite closes a file whose methods are set even after a failed open, so they stay null until
  // the wrapped open succeeds.
  f->base.pMethods = nullptr;
  f->disk = &disk;
  // SQLite passes a null name for a temporary file, which has no path to check.
  if (name) {
    if (Exists(name)) {
      // As the system's own file system does when a file cannot be opened for writing: read-only.
      if ((flags & SQLITE_OPEN_READWRITE) && !Writable(name))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if ((flags & SQLITE_OPEN_CREATE) && !Writable(FolderOf(name))) {
      bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL | SQLITE_OPEN_SUPER_JOURNAL);
      return journal ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
    }
  }
  // The wrapped VFS gets its own pointer and the adjusted flags.
  int rc = disk.real_->xOpen(disk.real_, name, f->real(), flags, outFlags);
  if (rc == SQLITE_OK) f->base.pMethods = &kMethods;
  return rc;
}

int FaultyDisk::Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  FaultyDisk& disk = Of(vfs);
  // Removing a file needs write permission on its folder, not on the file.
  if (!Writable(FolderOf(name))) return SQLITE_IOERR_DELETE;
  return disk.real_->xDelete(disk.real_, name, syncDir);
}

int FaultyDisk::Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  FaultyDisk& disk = Of(vfs);
  int rc = disk.real_->xAccess(disk.real_, name, flags, result);
  // Can only turn a yes into a no.
  if (rc == SQLITE_OK && flags == SQLITE_ACCESS_READWRITE && *result) *result = Writable(name);
  return rc;
}

FaultyDisk::FaultyDisk() {
  real_ = sqlite3_vfs_find(nullptr);
  vfs_ = *real_;
  vfs_.pNext = nullptr;
  // SQLite allocates this many bytes per file, which makes the room that real() points into.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.zName = "tg-faulty-disk";
  vfs_.pAppData = this;
  vfs_.xOpen = &FaultyDisk::Open;
  vfs_.xDelete = &FaultyDisk::Delete;
  vfs_.xAccess = &FaultyDisk::Access;
  sqlite3_vfs_register(&vfs_, 1);
}

FaultyDisk::~FaultyDisk() {
  // Unregistered before the member vfs_ goes away; connections using it must be closed by then.
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

}  // namespace engine::testing
