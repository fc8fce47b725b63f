/*
 * Turns the board's events into a run counter: both kinds of found word raise it, a miss zeroes
 * it, and a level's pre-start clears the maximum as well. From the second word of a run on,
 * AddWord announces the new length through OnCombo and offers it to the player's statistics as a
 * maximum.
 */
#include "crossword/combo_controller.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/stat_controller.h"
#include "crossword/cross_controller.h"
#include "engine/core/log.h"
#include "engine/format/format.h"
#include "engine/scene/game_object.h"

namespace tg {

void ComboController::Awake() {
  if (!crossController) crossController = GetComponent<CrossController>();
  CrossController* cross = crossController.get();
  if (!cross) return;
  preStart_ = cross->onPreStart.Subscribe(this, [this] { ResetCombo(); });
  wordFound_ = cross->OnWordFound.Subscribe(this, [this](const auto&) { AddWord(); });
  secretFound_ = cross->onWordExistFound.Subscribe(this, [this](const auto&) { AddWord(); });
  miss_ = cross->OnMissInput.Subscribe(this, [this] { Miss(); });
}

void ComboController::ResetCombo() {
  currentCombo = 0;
  maxCombo = 0;
}

void ComboController::AddWord() {
  ++currentCombo;
  maxCombo = std::max(maxCombo, currentCombo);
  // One word is no combo yet: after a miss the next word brings the count to 1 and stays silent,
  // the one after it reports 2.
  if (currentCombo < 2) return;
  engine::Log::Info(engine::Format("Комбо X{0}", currentCombo));
  OnCombo(currentCombo);
  if (StatController* stats = GameManager::Instance().StatController())
    stats->SetMax(StatItemType::MAX_COMBO, currentCombo);
}

}  // namespace tg
