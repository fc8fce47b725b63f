// Records the deep link that opened the application and every later one. Kept across scenes; a second
// instance removes its own object.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class ProcessDeepLinkMngr final : public engine::Component {
 public:
  static ProcessDeepLinkMngr* Instance();

  void Start() override;
  void OnDestroy() override;

  std::string deeplinkURL;

 private:
  void OnDeepLinkActivated(const std::string& url);
  engine::Subscription deepLinks_;
};

}  // namespace tg
