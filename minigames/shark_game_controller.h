// The pirate battle: words swiped on the letter circle fire the cannon at the ship, as many
// life points a shot as the word has letters; a cannon bomb fires bombPower. The ship sinks once its life
// is used up and its coins fly out of the win panel. One battle per window.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "crossword/i_game_controller.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "minigames/pirates_settings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace tg {

class CannonBomb;
class CardsContent;
class FlyingPlayer;
class InputCircleManager;
class ShakeCam;
class TextAssetByLanguage;
class UIParticles;

// The ship's outline: a polygon in 0..1 of its object's rect (origin bottom-left), turned and scaled with
// the object.
class ShipCollider final : public engine::Component {
 public:
  std::vector<engine::Vector2> outline;

  bool OverlapPoint(engine::Vector3 world) const;
  // The world centre of the outline's bounds.
  engine::Vector3 Centre() const;
};

class SharkGameController final : public engine::Component, public IGameController {
 public:
  // Scene references.
  engine::Ref<InputCircleManager> inputManager;
  engine::Ref<engine::GameObject> sharkLifeBar;  // scaled along x
  engine::Ref<engine::Text> sharkLifePointsText;
  engine::Ref<engine::Text> hitWordText;
  engine::Ref<ShakeCam> shakeCam, shakeShip, shakeCannon;
  engine::Ref<engine::GameObject> ship;
  engine::Ref<engine::GameObject> hull;       // the ship's body: hit smoke sits on it
  engine::Ref<engine::GameObject> explosion;  // the explosion's parent, moved to each hit point
  engine::Ref<UIParticles> cannonSmokePS, explosionPS, finalSmokePS;
  engine::Ref<CannonBomb> cannonBomb;
  engine::Ref<CardsContent> cardContentWords;
  std::string hitSmokeTemplate;   // template path
  std::string hitPointsTemplate;  // template path; instances go under hitPointsParent
  engine::Ref<engine::GameObject> hitPointsParent;
  engine::Ref<FlyingPlayer> flyingPlayer;
  engine::Ref<engine::GameObject> winPanel;
  engine::Ref<engine::Text> winCoinsText;
  engine::Ref<engine::GameObject> closeButton;
  engine::Ref<ShipCollider> shipCollider;
  engine::Ref<engine::GameObject> tutorPanelRoot;
  engine::Ref<engine::GameObject> tutorPanel;
  engine::Ref<TextAssetByLanguage> textAssetByLanguage;

  // Battle state.
  std::vector<Anargams> levels;
  Anargams currentLevel;
  int currentLevelId = 0;
  std::string sharkWord;
  int points = 0;
  int rivalPoints = 0;
  std::vector<std::string> foundWords;
  engine::Vector3 hitWordInitPos;
  engine::Vector3 explosionInitPos;
  bool won = false;
  int reward = 0;  // the coins of the win, credited at the win

  engine::Event<std::string>& OnNewWord() override { return onNewWord_; }
  // Raised when the battle cannot start (no level list): the window closes.
  engine::Event<> OnCannotStart;

  void Start() override;
  void OnDestroy() override;

  // The steps of "Battle start"; false (with the reason logged) when the list is empty or missing.
  bool StartBattle();
  // The circle's answer for a finished word.
  bool CheckWord(const std::string& word);
  void UseBomb();
  // Life text and bar.
  void UpdateLifeBar();
  // The hit point: up to kHitPointTries draws around the explosion's place inside the collider, else the
  // collider's centre.
  engine::Vector3 HitPoint();
  static constexpr int kHitPointTries = 64;

  void CreateNewTimer();
  void SetExit();
  void SetEnd();
  void CloseTutorial();
  std::string GetBombWord() const;
  std::optional<engine::Vector3> PointInArea() const;

 private:
  void HitWordShow(const std::string& word, std::function<void()> then);
  void Shot(const std::string& word, int power);
  void ShowHitPoints(int power);
  void AfterHit(int length, engine::Vector3 at);
  void Win();
  void CloseWindow();

  engine::Event<std::string> onNewWord_;
  engine::Subscription inputWord_, useBomb_;
  bool started_ = false;
};

}  // namespace tg
