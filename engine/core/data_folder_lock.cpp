#include "engine/core/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"

namespace engine {

DataFolderLock::DataFolderLock(Engine& engine) {
  std::error_code ec;
  std::filesystem::create_directories(engine.dataDir(), ec);
  path_ = (std::filesystem::path(engine.dataDir()) / "tideglass.lock").string();
  // Closed on exec, so that a program the game starts (a browser) never keeps the folder locked.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  bool writable = fd_ >= 0;
  if (!writable) fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    why_ = std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    if (error == EWOULDBLOCK) {
      status_ = Status::busy;
      char text[32] = {};
      ssize_t n = ::pread(fd_, text, sizeof text - 1, 0);
      if (n > 0) holder_ = std::strtol(text, nullptr, 10);
    } else {
      why_ = std::strerror(error);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  status_ = Status::held;
  if (writable) {
    std::string pid = std::to_string(static_cast<long>(::getpid())) + "\n";
    if (::ftruncate(fd_, 0) == 0 && ::pwrite(fd_, pid.data(), pid.size(), 0) < 0) why_ = std::strerror(errno);
  }
}

DataFolderLock::~DataFolderLock() {
  // The file stays: removing it would let a run that opened it just before lock a file nobody else sees.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
