#include "engine/core/log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "engine/core/data_folder_lock.h"
#include "engine/core/engine.h"

namespace engine {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Log: return "Log";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "Log";
}

namespace {
constexpr size_t kRecentLines = 2000;

// The per-context log: its sinks, its recent lines and its file.
struct LogState {
  explicit LogState(Engine& e) : engine(e) {}
  Engine& engine;
  Event<const LogEntry&> sinks;
  std::vector<LogEntry> recent;
  std::ofstream file;
  bool fileTried = false;
  std::thread::id mainThread = std::this_thread::get_id();
  std::mutex pendingMutex;
  std::vector<std::pair<LogLevel, std::string>> pending;  // written on other threads

  std::filesystem::path path;
  bool owner = true;   // a run that another holds the data folder against only adds to its file
  uintmax_t size = 0;  // of the file, as this run has written it

  void OpenFile() {
    fileTried = true;
    if (!engine.config().logToFile) return;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(engine.dataDir()) / "logs";
    std::filesystem::create_directories(dir, ec);
    path = dir / "tideglass.log";
    const DataFolderLock* lock = engine.FindService<DataFolderLock>();
    owner = !lock || lock->status() != DataFolderLock::Status::busy;
    if (owner) RollOver();  // the last run's lines, a crashed one's above all, stay beside the new file
    // Appended, so that a guest's lines and the owner's never write over each other.
    file.open(path, std::ios::out | std::ios::app);
    if (!file) std::cerr << "[Warning] cannot write the log file in " << dir.string() << "\n";
  }

  // The file becomes the older one (replacing the one before), and the next line starts a new file.
  void RollOver() {
    std::error_code ec;
    if (std::filesystem::file_size(path, ec) > 0 && !ec) {
      std::filesystem::path older = path;
      older += ".1";
      std::filesystem::rename(path, older, ec);
      if (ec) std::filesystem::resize_file(path, 0, ec);  // still capped, though the older lines go
    }
    size = 0;
  }

  void WriteToFile(LogLevel level, std::string_view text) {
    if (owner && size >= Log::kFileLimit) {
      file.close();
      RollOver();
      file.open(path, std::ios::out | std::ios::app);
    }
    if (!file) return;
    // Every line is flushed: the lines just before a crash are the ones most wanted.
    file << "[" << LogLevelName(level) << "] " << text << "\n" << std::flush;
    size += std::strlen(LogLevelName(level)) + text.size() + 4;
  }
};

std::mutex g_stderrMutex;

LogState& State(Engine& e) {
  if (!e.logState()) e.SetLogState(&e.Service<LogState>());
  return *static_cast<LogState*>(e.logState());
}
}  // namespace

namespace Log {

void Write(LogLevel level, std::string_view text) {
  Engine* e = Engine::Find();
  if (!e) {
    std::lock_guard<std::mutex> lock(g_stderrMutex);
    std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
    return;
  }
  LogState& s = State(*e);
  if (std::this_thread::get_id() != s.mainThread) {
    // Sinks and the recent lines belong to the main thread; they get this line at its next write.
    std::lock_guard<std::mutex> lock(s.pendingMutex);
    s.pending.emplace_back(level, std::string(text));
    return;
  }
  std::vector<std::pair<LogLevel, std::string>> pending;
  {
    std::lock_guard<std::mutex> lock(s.pendingMutex);
    pending.swap(s.pending);
  }
  for (auto& [lvl, line] : pending) Write(lvl, line);
  LogEntry entry{level, std::string(text), e->time().frameCount};
  if (e->config().logToStderr) {
    std::lock_guard<std::mutex> lock(g_stderrMutex);
    std::cerr << "[" << LogLevelName(level) << "] " << text << "\n";
  }
  if (!s.fileTried) s.OpenFile();
  if (s.file) s.WriteToFile(level, text);
  s.recent.push_back(entry);
  if (s.recent.size() > kRecentLines) s.recent.erase(s.recent.begin(), s.recent.begin() + kRecentLines / 4);
  s.sinks.Invoke(entry);
}

void Info(std::string_view text) { Write(LogLevel::Log, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

Subscription AddSink(std::function<void(const LogEntry&)> sink) {
  return State(Engine::Current()).sinks.Subscribe(std::move(sink));
}

const std::vector<LogEntry>& Recent() { return State(Engine::Current()).recent; }

bool Contains(std::string_view fragment) {
  for (const LogEntry& e : Recent())
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace Log
}  // namespace engine
