// The drag-word puzzle: a window whose letter tiles lie shuffled on a row; the player drags
// them sideways into the hidden word before the countdown ends. DraggedObject is one tile, DragTutor the
// hand of the first game of a language.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/drag_word_settings.h"
#include "core/timer_manager.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "ui/win_basic.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace tg {

class DragWordWindow;
class SkeletonGraphic;

class DraggedObject final : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  engine::Ref<DragWordWindow> controller;
  engine::GameObject* baseTransform = nullptr;  // the part that is scaled
  engine::Text* text = nullptr;
  bool dragged = false;
  engine::Vector3 initedPos;
  engine::Vector3 myPoint;  // the home point (local to the grid), where the tile rests
  engine::Vector3 velocity;
  float velScale = 0;
  float speed = 10;
  float speedScale = 3;
  bool inited = false;
  bool locked = false;
  float dragVelocity = 0;
  engine::Vector3 lastDragPos;
  bool pointerUp = false;
  bool fixY = true;
  bool useDragVelocity = false;

  // Records where the layout put the tile as its home, and shows the letter.
  void Setup(const std::string& letter, DragWordWindow* window);
  void Lock(bool on) { locked = on; }
  const std::string& GetLetter() const { return letter_; }
  void SetMainPoint(engine::Vector3 p) { myPoint = p; }
  engine::Vector3 GetCurrentPoint() const;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  void LateUpdate() override;

 private:
  void Release();
  std::string letter_;
};

class DragTutor final : public engine::Component {
 public:
  engine::GameObject* grid = nullptr;
  engine::Ref<DragWordWindow> dragWordWindow;
  SkeletonGraphic* spine = nullptr;
  engine::CanvasGroup* hand = nullptr;
  engine::CanvasGroup* tab = nullptr;
  bool passed = false;
  bool pause = false;
  float timeToShow = 2;
  float timer = 0;
  bool calcTime = false;

  void OnEnable() override;
  void OnDisable() override;
  // Hides the hand; unless the language's first game is passed, waits for the game's start to count.
  void Arm();
  void Update() override;
  void SetPassed();
  void SetPause(bool on);
  void Hide();
  // The hand is on screen, demonstrating (for tests and scripts).
  bool showing() const { return showing_; }

 private:
  void Show();
  engine::Subscription onGameStart_;
  bool showing_ = false;
};

class DragWordWindow final : public Win_Basic, public ITickerListener {
 public:
  static constexpr const char* kWordListName = "dragWords.txt";
  static constexpr float kSkipAfter = 8;

  engine::GameObject* grid = nullptr;
  engine::CanvasGroup* gridGroup = nullptr;
  engine::GameObject* addTimeButton = nullptr;
  engine::Text* addTimeLabel = nullptr;
  engine::GameObject* byeText = nullptr;
  engine::Text* timerText = nullptr;
  engine::GameObject* timerRoot = nullptr;
  engine::GameObject* closeButton = nullptr;
  engine::GameObject* coinsTarget = nullptr;  // where the reward coins fly
  engine::Text* coinsText = nullptr;
  engine::Ref<DragTutor> dragTutor;
  engine::CanvasGroup* skipButton = nullptr;
  std::string textAssetName = kWordListName;
  // The reward coins of the flying player: how many fly and what they bring in all.
  int rewardCoins = 5;
  float tileSize = 150;
  float tileStep = 170;

  std::string word;
  int currentLevelId = 0;
  std::vector<DraggedObject*> draggedObjects;  // left to right
  DraggedObject* draggedObject = nullptr;
  bool drag = false;
  bool addTime = false;
  bool skipButtonPresed = false;
  engine::Event<> OnGameStart;

  void Show(Action onComplete) override;
  void Hide(Action onComplete) override;
  void CloseButton() override;
  void AddTime();
  void SkipButton();
  void SetOnDrag(DraggedObject* tile);
  void SetOnUp();
  void LateUpdate() override;
  void OnDestroy() override;

  std::string GetId() const override { return DragWordSettings::DRAG_WORD; }
  void UpdateListener() override;
  void RemoveListener(const std::string& id) override;

  // The tiles' letters in their current order.
  std::string CurrentOrder() const;
  // The home point of slot i (local to the grid).
  engine::Vector3 SlotPoint(int i) const;
  bool won() const { return won_; }
  bool timeUp() const { return timeUp_; }
  const std::string& shuffled() const { return shuffled_; }

 private:
  bool ChooseWord(const DragWordSettings& settings);
  void Setup();
  void PlaceTiles();
  void SetTimer(int seconds);
  void CheckWord();
  void Win();
  void TimeIsUp();
  void FlyCoins();
  void ShowSkipButton();
  ITimerManager* Timers() const;

  std::string shuffled_;
  bool won_ = false;
  bool timeUp_ = false;
  bool listening_ = false;
  engine::Tween skipTween_;
};

// The window template "Windows/Wins/dragWordWindow".
void RegisterDragWordWindow();

}  // namespace tg
