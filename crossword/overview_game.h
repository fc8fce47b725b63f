// Short explanation overlays shown the first time the player meets a feature. An overlay either closes by
// itself, or stays over a blocked screen until its explained button (through a stand-in placed over it) or
// its close button is pressed.
#pragma once

#include <vector>

#include "crossword/i_overview_game.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace engine {
class GameObject;
}

namespace tg {

class OverviewGame final : public engine::Component, public IOverviewGame {
 public:
  struct Hint {
    HintType hintType = HintType::none;
    engine::Ref<engine::GameObject> hintObject;  // the overlay, with a canvas group
    engine::Ref<engine::GameObject> button;      // the real button it explains
  };

  engine::Ref<engine::GameObject> blockPanel;
  engine::Ref<engine::GameObject> fakeButton;
  std::vector<Hint> hints;
  int currentHint = -1;  // index in hints

  void ShowHint(HintType hintType, bool autoClose, float showTime) override;
  void FakeButton();
  void CloseButton();

 private:
  void SetText(const Hint& hint);
  void Close();

  engine::Tween closeCall_;
};

// The buttons the overlays explain; a null one leaves its kind out.
struct OverviewButtons {
  engine::GameObject* rocket = nullptr;
  engine::GameObject* target = nullptr;
  engine::GameObject* dict = nullptr;
  engine::GameObject* foundWords = nullptr;
  engine::GameObject* boosters = nullptr;
};

// The block panel, the fake button and one overlay per kind (all hidden) on `canvas`.
OverviewGame* BuildOverviewGame(engine::GameObject* canvas, const OverviewButtons& buttons);

}  // namespace tg
