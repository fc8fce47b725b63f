// Counts the words found in a row within a level; a miss breaks the run.
#pragma once

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace tg {

class CrossController;

class ComboController final : public engine::Component {
 public:
  // Found on its own object when not set.
  engine::Ref<CrossController> crossController;
  int currentCombo = 0;
  int maxCombo = 0;
  // Raised with the run's length from the second word of a run on.
  engine::Event<int> OnCombo;

  // The highest combo of the current level.
  int GetMaxCombo() const { return maxCombo; }

  void Awake() override;

  void ResetCombo();
  void Miss() { currentCombo = 0; }
  void AddWord();

 private:
  engine::Subscription preStart_;
  engine::Subscription wordFound_;
  engine::Subscription secretFound_;
  engine::Subscription miss_;
};

}  // namespace tg
