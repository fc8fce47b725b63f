// Launches hint rockets at board cells and shakes the board where one lands. A rocket belongs to the level
// it was launched in: once that level has ended (or another has started) its landing opens nothing and
// changes nothing, and what its press paid is given back. A rocket sent to a random cell never takes one
// that another rocket is flying to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "crossword/hint_payment.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class GameObject;
}

namespace tg {

class CrossController;
class Letter;

class RocketRunner final : public engine::Component {
 public:
  struct BlowingLetter {
    engine::Ref<Letter> letter;
    engine::Vector3 initPos;
  };

  engine::Ref<CrossController> crossController;
  // Rockets are made from this template under rocketParent, fly in rocketCanvas and aim first at
  // startTarget.
  std::string rocketTemplate = "Crossword/rocket";
  engine::Ref<engine::GameObject> rocketParent;
  engine::Ref<engine::GameObject> rocketCanvas;
  engine::Ref<engine::GameObject> startTarget;
  engine::Event<> onStart;
  engine::Event<> onTarget;
  engine::Event<> onBlowingLettersComplete;
  engine::Ref<Letter> targetLetter;
  float unit = 100;  // canvas units of a flight unit, for the rocket and the shake

  // At that cell's letter, or at a random closed cell when none is given; `paid` comes back when the
  // rocket cannot do its work.
  void RunRocket(Letter* letter, HintPaid paid = {});
  // Pushes the board's letters away from the centre letter and back, and sets it open.
  void Blow(Letter* center);

  // A closed cell is left that no rocket is flying or about to fly to.
  bool HasFreeCell() const;
  // Rockets of this launcher in the air.
  int inFlight() const { return inFlight_; }

  void OnEnable() override;

 private:
  // The closed cells no rocket is flying to, in the board's order.
  std::vector<Letter*> FreeClosedLetters() const;
  void Launch(engine::Ref<Letter> chosen, bool random, int level, HintPaid paid);
  void Landed(engine::Ref<Letter> letter, uint64_t flight, int level, HintPaid paid);
  void ApplyBlow(const std::vector<BlowingLetter>& letters, engine::Vector3 centre, float v) const;

  std::vector<engine::Subscription> levelSubs_;
  int inFlight_ = 0;
  int level_ = 0;  // counts level starts and ends: a launch lands only in the level it left
  int board_ = 0;  // counts boards built: a shake touches only the board it began on
};

// A launcher on `button`: rockets start from the button, fly over `flightLayer` and aim first at a point
// above the button.
RocketRunner* BuildRocketRunner(engine::GameObject* button, engine::GameObject* flightLayer,
                                CrossController* controller);

}  // namespace tg
