// The developers' crossword designer: a main word typed into a field fills the event-based letter circle;
// a tap on the grid selects a cell (a second tap on a free one turns its direction), a word swiped on the
// circle is written from the selected cell, crossing words start from any letter, Delete removes the
// selected word, a drag moves the grid, and Export logs the level record.
#pragma once

#include <string>
#include <vector>

#include "crossword/level_record.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/win_basic.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace tg {

class DesignGridObject;
class InputCircleManager;

class DesignCrossWindow final : public Win_Basic {
 public:
  static constexpr const char* kCellTemplate = "Crossword/designGridObject";
  // A cell's span on the canvas of the 1080 x 1920 reference.
  static constexpr float kCellUnits = 100;

  engine::Ref<InputCircleManager> inputManager;
  engine::Ref<engine::InputField> inputField;
  std::string mainWord;
  engine::Ref<engine::GameObject> gridObjectsRoot;
  engine::Ref<engine::GameObject> leftTopCorner;
  std::string cellTemplate = kCellTemplate;
  // Between neighbouring cells, in the units of the touch position (screen pixels).
  float gridSize = 100;
  std::vector<engine::Ref<DesignGridObject>> gridObjects;
  engine::Ref<DesignGridObject> currentSelectedGridObject;
  engine::Vector3 dragOffset;
  bool drag = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void Show(Action onComplete) override;
  void SetWord();
  void Clear();
  void ClickOnGridPanel();
  // A tap on the grid cell at `pos`: what ClickOnGridPanel does once the touch has its cell.
  void ClickOnGridPos(Coords pos);
  void OnInputWord(const std::string& word);
  void DeleteButton();
  void BeginDrag();
  void Drag();
  void EndDrag();
  // The level record of the laid-out words, longest first; logged, and returned for its callers.
  PlayerWordsData Export();

  engine::Vector2 GetInputPosition() const;
  engine::Vector3 GetLeftCornerRelativePos() const;
  engine::Vector3 ConvertGridPosToWorld(Coords gridPos) const;
  Coords GetCurrentClickGridPos() const;
  // The cell of the touch position `touch`, each axis taken to the nearest integer.
  Coords GridPosOf(engine::Vector2 touch) const;
  DesignGridObject* GetGridObjectByPos(Coords pos) const;
  DesignGridObject* GetOrCreateGridObject(Coords gridPos);
  DesignGridObject* CreateGridObject(Coords gridPos);
  void CreateWord(const std::string& word, DesignGridObject* gridObject);
  static std::vector<Coords> GetLettersPoses(const std::string& word, Coords startPos, Direction dir);

 private:
  void Forget(DesignGridObject* cell);
  engine::Subscription onWord_;
};

void RegisterDesignCrossWindow();

}  // namespace tg
