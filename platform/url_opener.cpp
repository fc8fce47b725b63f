/*
 * Passes a link to the desktop in three steps: the text is checked, a display is looked for, and a
 * launcher starts xdg-open in its own process. The last two are replaceable functions, so OpenUrl
 * can run without a desktop.
 */
#include "platform/url_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/log.h"

namespace platform {

bool IsOpenableUrl(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  size_t rest;
  if (startsWith("https://"))
    rest = 8;
  else if (startsWith("http://"))
    rest = 7;
  else if (startsWith("mailto:"))
    rest = 7;
  else
    return false;
  if (url.size() == rest) return false;
  // Bytes from 0x80 up pass, so UTF-8 text is accepted.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

namespace {
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool LaunchDetached(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  // Borrows the strings' own buffers, so `args` must outlive the fork.
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  // Double fork: the opener is reparented to init, so no zombie is left behind and nothing waits on it.
  pid_t child = fork();
  if (child < 0) {
    engine::Log::Error("OpenURL: fork не удался");
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], const_cast<char* const*>(argv.data()));
      // _exit skips the exit handlers and stream buffers copied from the game.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // Short, because the child exits straight after its own fork.
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

XdgUrlOpener::XdgUrlOpener() : XdgUrlOpener(HasDisplay, LaunchDetached) {}

XdgUrlOpener::XdgUrlOpener(std::function<bool()> hasDisplay, Launcher launch)
    : hasDisplay_(std::move(hasDisplay)), launch_(std::move(launch)) {}

bool XdgUrlOpener::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("OpenURL: ссылка отклонена: " + url);
    return false;
  }
  if (!hasDisplay_()) {
    engine::Log::Info("OpenURL (нет дисплея): " + url);
    return false;
  }
  bool started = launch_({"xdg-open", url});
  engine::Log::Info("OpenURL: " + url);
  return started;
}

}  // namespace platform
