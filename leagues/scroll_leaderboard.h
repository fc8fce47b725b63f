// The league table's scroll view: one card per member under a vertical list, and the card swap that
// plays a climb (or a fall): the player's card lifts out as a copy, travels to its new row while the
// view follows it and its place counts along, and every card it passes slides one row over.
//
// ScrollLeaderboard is the plain list; ScrollLeaderboardWithGap adds the promotion and demotion lines
// (gap rows) between the cards, which the passed cards slide across.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine

namespace tg {

class CardsContent;

class ScrollLeaderboardGap final : public engine::Component {
 public:
  int index = 0;         // child index under the content root
  engine::Vector2 size;  // world width and height, measured when the row starts
  void Start() override;
  void Measure();
};

class ScrollLeaderboard : public engine::Component {
 public:
  engine::Ref<CardsContent> userCardContent;
  engine::Ref<engine::ScrollRect> scroll;
  bool process = false;

  // Parks the gap rows first (the card list counts every child of its root).
  void CreateCards(int cardsCount);
  engine::GameObject* GetCard(int index) const;
  engine::GameObject* GetCardByIndex(int index) const { return GetCard(index); }
  // The card shown at a 1-based place.
  virtual engine::GameObject* GetCardByPos(int pos) const;
  void SwapAnimation(int oldPos, int newPos, std::function<void()> onComplete);
  // Rebuilds the list layout now (cards back on their rows).
  void UpdateScroll();
  float GetNormPosVertOfChild(engine::GameObject* target) const;
  void SetScrollToPos(int pos);
  void SetNormPosVert(float normPos);
  bool IsOutOfFrame(engine::GameObject* card) const;

  // Seconds of one swap's travel, and of the lift and the landing.
  static constexpr float kSwapTime = 1;
  static constexpr float kLiftTime = 0.3f;

 protected:
  // Normalised scroll units per second of the follow scroll.
  virtual float ScrollSpeed() const { return 1; }
  // How far beyond one row the card at `place` moves when it slides down (climb) or up (fall).
  virtual float ExtraShift(int /*place*/, bool /*climb*/) const { return 0; }
  virtual void LogRowPitch(float size) const;
  virtual void ParkRows() {}
  engine::Routine SwapUserCard(int oldPos, int newPos, std::function<void()> onComplete);
};

class ScrollLeaderboardWithGap final : public ScrollLeaderboard {
 public:
  std::vector<engine::Ref<ScrollLeaderboardGap>> gaps;  // the promotion line, then the demotion line
  engine::Ref<engine::GameObject> prefabsInitRoot;
  std::vector<int> gapsPoses;

  engine::GameObject* GetCardByPos(int pos) const override;
  void SetupGaps(int winnerPos, int loserPos);
  int GetGapsCountBeforePos(int pos) const;
  int GetGapsCountAfterPos(int pos) const;
  // Parks the gap rows again.
  void Reset();
  void OnDisable() override { Reset(); }

 protected:
  void ParkRows() override { Reset(); }
  float ScrollSpeed() const override { return 0.5f; }
  float ExtraShift(int place, bool climb) const override;
  void LogRowPitch(float) const override {}
};

}  // namespace tg
