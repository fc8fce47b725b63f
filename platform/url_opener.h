// Opening a link in the desktop's browser or mail client.
#pragma once

#include <string>
#include <string_view>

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
  bool OpenUrl(const std::string& url) override;
};

}  // namespace platform
