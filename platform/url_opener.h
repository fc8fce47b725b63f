// Opening a link in the desktop's browser or mail client.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // False when the link was refused or nothing could open it.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// Only http, https and mailto links with no white space or control characters.
bool IsOpenableUrl(std::string_view url);

// Starts xdg-open (no shell in between) when a display exists; otherwise only logs the link.
class XdgUrlOpener final : public IUrlOpener {
 public:
  // Starts argv[0] with these arguments, detached; true when it started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // The desktop's display and a detached xdg-open.
  XdgUrlOpener();
  XdgUrlOpener(std::function<bool()> hasDisplay, Launcher launch);
  bool OpenUrl(const std::string& url) override;

 private:
  std::function<bool()> hasDisplay_;
  Launcher launch_;
};

}  // namespace platform
