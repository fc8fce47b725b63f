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
}  // namespace

bool XdgUrlOpener::OpenUrl(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("OpenURL: ссылка отклонена: " + url);
    return false;
  }
  if (!HasDisplay()) {
    engine::Log::Info("OpenURL (нет дисплея): " + url);
    return false;
  }
  // Double fork: the opener is reparented to init, so no zombie is left behind and nothing waits on it.
  pid_t child = fork();
  if (child < 0) {
    engine::Log::Error("OpenURL: fork не удался");
    return false;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      const char* argv[] = {"xdg-open", url.c_str(), nullptr};
      execvp("xdg-open", const_cast<char* const*>(argv));
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  bool started = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  engine::Log::Info("OpenURL: " + url);
  return started;
}

}  // namespace platform
