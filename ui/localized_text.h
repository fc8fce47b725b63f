// A text that shows a translated key and follows every language switch.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace tg {

class Proxy;

class LocalizedText final : public engine::Component {
 public:
  // Shows `key` translated through `proxy` (the hub's when null) now and after each of its language
  // switches. Without a proxy the key itself shows and stays.
  void SetKey(std::string key, Proxy* proxy = nullptr);
  const std::string& key() const { return key_; }

 private:
  void Show(const Proxy* proxy);

  std::string key_;
  engine::Subscription languageChanged_;
};

}  // namespace tg
