// The developers' generator scene, "GenCrosswords" (the settings panel loads it): each Generate draws a
// letter pack of the game language, finds the words it spells and lays them out, one generation cycle a
// frame so the scene stays responsive; the layouts found are stepped through and re-sorted, and Export
// appends the one shown as a level record to "crosses.txt" in the data folder's SavedTXT.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "tools/gen_anagramms.h"
#include "tools/gen_cross.h"
#include "tools/gen_cross_controller.h"
#include "tools/gen_random_word.h"

namespace engine {
class GameObject;
class SceneManager;
class Text;
}  // namespace engine

namespace tg {

class GenCrosswordsTool final : public engine::Component {
 public:
  static constexpr const char* kFile = "crosses.txt";
  static constexpr float kCell = 84;

  tools::GenAnagramms anagramms;
  tools::GenRandomWord randomWord;
  tools::GenCross cross;
  tools::GenCrossController controller;
  engine::Ref<engine::Text> titleWord;
  engine::Ref<engine::Text> status;
  engine::Ref<engine::GameObject> gridShow;

  void Awake() override;
  void Update() override;

  void GenButton();
  void NextButton();
  void PrevButton();
  void ReSortButton();
  void ExportButton();
  void BackButton();
  bool running() const { return running_; }

 private:
  void ShowLayout();
  bool running_ = false;
  int cycles_ = 0;
};

void RegisterGenCrosswordsScene(engine::SceneManager& scenes);

}  // namespace tg
