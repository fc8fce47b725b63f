// The button that opens the dictionary window; hidden where the service settings hide the dictionary.
#pragma once

#include "engine/scene/component.h"

namespace tg {

class DictionaryButton final : public engine::Component {
 public:
  bool ignoreHiddenSettings = false;

  void Awake() override;
  void OpenDictionaryWindow();
};

}  // namespace tg
