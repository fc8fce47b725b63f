/*
 * Takes a launch through three steps: RunRocket notes the request and waits 0.1 seconds, Launch
 * picks the cell and creates the rocket, and Landed opens the cell and starts the shake. The
 * flight record is shared by the launchers of one engine, so that a random launch avoids the cells
 * of the others. level_ and board_ belong to each runner, and delayed callbacks compare them with
 * the value they captured to learn whether their level or board is over.
 */
#include "crossword/rocket_runner.h"

#include <algorithm>
#include <memory>

#include "crossword/cross_controller.h"
#include "crossword/letter.h"
#include "crossword/rocket.h"
#include "engine/core/log.h"
#include "engine/random/random.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "ui/sound_manager.h"
#include "ui/ui_build.h"

namespace tg {
namespace {

// The cells rockets are flying to, across every launcher of the run.
struct RocketFlights {
  explicit RocketFlights(engine::Engine&) {}
  struct Flight {
    uint64_t id;
    engine::Ref<Letter> cell;
  };
  std::vector<Flight> flights;
  int pendingRandom = 0;  // random launches waiting to choose their cell
  uint64_t next = 1;

  bool Taken(const Letter* cell) const {
    return std::any_of(flights.begin(), flights.end(), [&](const Flight& f) { return f.cell.get() == cell; });
  }
};

RocketFlights& Flights() {
  return engine::Engine::Current().Service<RocketFlights>();
}

}  // namespace

void RocketRunner::OnEnable() {
  // Subscribes once: enabling again must not add a second set, which would count each level change
  // twice.
  if (!levelSubs_.empty()) return;
  CrossController* controller = crossController.get();
  if (!controller) return;
  // Kept while the runner lives (a disabled runner must still learn that its level has ended).
  // Board cells are pooled: a new board may reuse the letters that earlier rockets were flying to.
  levelSubs_.push_back(controller->onPreStart.Subscribe(this, [this] {
    ++level_;
    ++board_;
    Flights().flights.clear();
    Flights().pendingRandom = 0;
  }));
  // Only level_ moves here: rockets in the air are now late, but a shake already running on this
  // board may finish.
  levelSubs_.push_back(controller->onWinPanel.Subscribe(this, [this] { ++level_; }));
}

void RocketRunner::RunRocket(Letter* letter, HintPaid paid) {
  targetLetter = letter;
  if (SoundManager* sounds = SoundManager::instance()) sounds->PlaySound(Sounds::rocketStart);
  // Counted at the press, since the cell is chosen only in Launch; without it HasFreeCell would
  // offer the same last cell to a second press.
  if (!letter) ++Flights().pendingRandom;
  // `random` is kept apart from the letter because a chosen letter that is gone by launch also
  // reads as null and must not turn into a random shot.
  engine::Tween::DelayedCall(0.1, [self = engine::MakeRef(this), chosen = engine::MakeRef(letter),
                                   random = letter == nullptr, level = level_, paid] {
    if (RocketRunner* runner = self.get()) runner->Launch(chosen, random, level, paid);
  }).BindTo(this);
}

std::vector<Letter*> RocketRunner::FreeClosedLetters() const {
  std::vector<Letter*> closed;
  CrossController* controller = crossController.get();
  if (!controller) return closed;
  const RocketFlights& flights = Flights();
  for (Letter* letter : controller->GetAllLetters()) {
    if (letter->state == LetterState::close && !flights.Taken(letter)) closed.push_back(letter);
  }
  return closed;
}

// Random launches still waiting each need a cell: with 2 free closed cells and 2 waiting, 2 > 2 is
// false and a further press is refused.
bool RocketRunner::HasFreeCell() const {
  return static_cast<int>(FreeClosedLetters().size()) > Flights().pendingRandom;
}

void RocketRunner::Launch(engine::Ref<Letter> chosen, bool random, int level, HintPaid paid) {
  RocketFlights& flights = Flights();
  // A new board sets the count to 0 while earlier launches may still be waiting, so it is kept
  // from going negative.
  if (random) flights.pendingRandom = std::max(0, flights.pendingRandom - 1);
  if (level != level_) {
    RefundHint(paid);
    return;
  }
  onStart.Invoke();
  Letter* letter = chosen.get();
  if (random) {
    // Picked now and not at the press, so cells opened or targeted during the wait are left out.
    const std::vector<Letter*> closed = FreeClosedLetters();
    letter = closed.empty()
                 ? nullptr
                 : closed[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(closed.size())))];
  }
  if (!letter) {
    engine::Log::Warning("Ракете некуда лететь: закрытых букв нет");
    RefundHint(paid);
    return;
  }
  targetLetter = letter;
  engine::GameObject* go = engine::Resources::Instantiate(rocketTemplate, rocketParent.get());
  Rocket* rocket = go ? go->GetComponent<Rocket>() : nullptr;
  if (!rocket) {
    if (go) engine::Destroy(go);
    RefundHint(paid);
    return;
  }
  // The id marks the flight and not the cell, because two rockets may be sent to the same chosen
  // cell. `next` is not reset with a new board, so an old rocket cannot erase a newer flight.
  const uint64_t flight = flights.next++;
  flights.flights.push_back({flight, letter});
  ++inFlight_;
  go->SetActive(true);
  rocket->finalTargetPos = letter->transform().position();
  rocket->canvas = rocketCanvas;
  rocket->startTargetObject = startTarget;
  rocket->unit = unit;
  rocket->onTarget = [self = engine::MakeRef(this), target = engine::MakeRef(letter), flight, level, paid] {
    if (RocketRunner* runner = self.get()) runner->Landed(target, flight, level, paid);
  };
  rocket->StartRocket();
}

void RocketRunner::Landed(engine::Ref<Letter> target, uint64_t flight, int level, HintPaid paid) {
  // The count and the flight record are settled before the level check, so late rockets are taken
  // out too.
  --inFlight_;
  std::erase_if(Flights().flights, [flight](const RocketFlights::Flight& f) { return f.id == flight; });
  if (level != level_) {
    // The level this rocket was sent in is over; its cells may already belong to the next board.
    engine::Log::Info("Ракета прилетела после конца уровня: ничего не открываем");
    RefundHint(paid);
    return;
  }
  Letter* letter = target.get();
  CrossController* controller = crossController.get();
  // A cell opened while the rocket flew (by a word or another hint) is not opened twice.
  if (!letter || !controller || letter->state != LetterState::close) return;
  controller->OpenSpecificLetter(letter, 0, false);
  onTarget.Invoke();
  Blow(letter);
}

void RocketRunner::ApplyBlow(const std::vector<BlowingLetter>& letters, engine::Vector3 centre,
                             float v) const {
  const float scale = unit * (rocketCanvas ? rocketCanvas->transform().lossyScale().x : 1.f);
  for (const BlowingLetter& b : letters) {
    Letter* letter = b.letter.get();
    if (!letter) continue;
    const engine::Vector3 away = b.initPos - centre;
    const float distance = away.magnitude() / scale;
    // The landed letter has no direction to move in and would divide by zero, so it grows instead,
    // to double size at v = 1.
    if (distance <= 0) {
      letter->transform().SetLocalScale({1 + v, 1 + v, 1});
      continue;
    }
    const engine::Vector3 direction = away / away.magnitude();
    // Offsets start from initPos, so v = 0 puts the letter back. The push fades with distance: at
    // v = 1 and unit 100, a letter 1 flight unit away moves 10 canvas units, one 2 away moves 5.
    letter->transform().SetPosition(b.initPos + direction * (0.1f * v / distance * scale));
  }
}

void RocketRunner::Blow(Letter* center) {
  CrossController* controller = crossController.get();
  if (!controller || !center) return;
  // Shared by the outward and the return tween, and filled before the first one moves a letter.
  auto letters = std::make_shared<std::vector<BlowingLetter>>();
  for (Letter* letter : controller->GetAllLetters())
    letters->push_back({letter, letter->transform().position()});
  const engine::Vector3 centre = center->transform().position();
  const int board = board_;
  engine::Ref<RocketRunner> self(this);
  auto apply = [self, letters, centre, board](float v) {
    RocketRunner* runner = self.get();
    if (runner && runner->board_ == board) runner->ApplyBlow(*letters, centre, v);
  };
  engine::Tween::Value(0, 1, 0.1, apply)
      .SetEase(engine::Ease::outQuad)
      .BindTo(this)
      .OnComplete([self, apply, board, target = engine::MakeRef(center)] {
        RocketRunner* runner = self.get();
        if (!runner || runner->board_ != board) return;
        // Set open at the peak of the shake, after 0.1 seconds; the return then takes 1 second.
        if (Letter* letter = target.get()) letter->UpdateState(LetterState::open);
        engine::Tween::Value(1, 0, 1, apply)
            .SetEase(engine::Ease::outQuad)
            .BindTo(runner)
            .OnComplete([self, board] {
              RocketRunner* r = self.get();
              if (r && r->board_ == board) r->onBlowingLettersComplete.Invoke();
            });
      });
}

RocketRunner* BuildRocketRunner(engine::GameObject* button, engine::GameObject* flightLayer,
                                CrossController* controller) {
  RegisterRocketTemplate();
  engine::ConstructionScope scope(button);  // enabled once wired
  using ui_build::Place;
  auto* runner = button->AddComponent<RocketRunner>();
  runner->crossController = controller;
  runner->rocketTemplate = kRocketTemplatePath;
  runner->rocketParent = Place("RocketParent", button, {0.5f, 0.5f}, {0, 0}, {0, 0});
  runner->startTarget = Place("RocketStartTarget", button, {0.5f, 0.5f}, {0, 400}, {0, 0});
  runner->rocketCanvas = flightLayer;
  return runner;
}

}  // namespace tg
